#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef _WIN32
#include <QLockFile>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kestrava {

SingleInstance::SingleInstance(const QString& lock_path) : path_(lock_path) {}

#ifdef _WIN32

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire() {
  lock_ = std::make_unique<QLockFile>(path_);
  // The lock lives as long as the editor; only a dead owner makes it stale, never its age.
  lock_->setStaleLockTime(0);
  return lock_->tryLock(0);
}

#else

SingleInstance::~SingleInstance() {
  if (descriptor_ >= 0) close(descriptor_);
}

// An flock() lock rather than QLockFile: the kernel drops it with its owner, and taking it writes
// nothing, where QLockFile syncs a file to disk before the window may open.
bool SingleInstance::Acquire() {
  if (descriptor_ >= 0) return true;
  const int descriptor =
      open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A lock that cannot be made at all (a folder without write access, a file system without
  // locks) must not keep the editor from starting: only another editor holding it does.
  if (descriptor < 0) return true;
  int locked;
  do {
    locked = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool held_by_another = errno == EWOULDBLOCK;
    close(descriptor);
    return !held_by_another;
  }
  descriptor_ = descriptor;
  return true;
}

#endif

QString SingleInstance::DefaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder + QStringLiteral("/kestrava.lock");
}

}  // namespace kestrava
