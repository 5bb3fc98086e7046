#include "shell/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace kestrava {

SingleInstance::SingleInstance(const QString& lock_path)
    : lock_(std::make_unique<QLockFile>(lock_path)) {
  // The lock lives as long as the editor; only a dead owner makes it stale, never its age.
  lock_->setStaleLockTime(0);
}

bool SingleInstance::Acquire() { return lock_->tryLock(0); }

QString SingleInstance::DefaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder + QStringLiteral("/kestrava.lock");
}

}  // namespace kestrava
