#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "files/SavePlatform.h"

namespace kestrava::save_platform {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 16;

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

unsigned RandomNumber() {
  static std::mt19937 random{std::random_device{}()};
  return static_cast<unsigned>(random() % 1000000);
}

// An unnamed file can only be given a name through /proc (or by a privileged process).
bool CanNameUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0 || ::geteuid() == 0; }

// Gives an unnamed file the name link. Without privilege AT_EMPTY_PATH is refused, and the
// /proc path of the descriptor does the same.
int LinkUnnamed(int fd, const fs::path& link) {
#ifdef O_TMPFILE
  if (::linkat(fd, "", AT_FDCWD, link.c_str(), AT_EMPTY_PATH) == 0) return 0;
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, link.c_str(), AT_SYMLINK_FOLLOW);
#else
  (void)fd;
  (void)link;
  errno = ENOTSUP;
  return -1;
#endif
}

// Gives the file a fresh hidden name beside its target.
std::error_code NameTemporary(int fd, const fs::path& folder, const std::string& stem,
                              fs::path& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path candidate = folder / TemporaryName(stem, RandomNumber());
    if (LinkUnnamed(fd, candidate) == 0) {
      name = candidate;
      return {};
    }
    if (errno != EEXIST) return LastError();
  }
  return std::make_error_code(std::errc::file_exists);
}

// Renames from to to unless to is taken.
std::error_code RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return LastError();
#endif
  // A link refuses a taken name by itself; the hidden name is dropped once the file has both.
  if (::link(from.c_str(), to.c_str()) != 0) return LastError();
  ::unlink(from.c_str());
  return {};
}

}  // namespace

TemporaryFile::~TemporaryFile() {
  if (handle_ < 0) return;
  ::close(Descriptor(handle_));
  if (!name_.empty()) ::unlink(name_.c_str());
}

void PrepareForWriting() { std::signal(SIGXFSZ, SIG_IGN); }

std::error_code CreateTemporary(const fs::path& folder, const std::string& stem,
                                TemporaryFile& file) {
  file.folder_ = folder;
  file.stem_ = stem;
  const fs::path where = folder.empty() ? fs::path(".") : folder;
#ifdef O_TMPFILE
  if (CanNameUnnamedFiles()) {
    const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.handle_ = fd;
      return {};
    }
    // Not every file system has unnamed files; the others get a hidden name.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
      return LastError();
    }
  }
#endif
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path candidate = folder / TemporaryName(stem, RandomNumber());
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.handle_ = fd;
      file.name_ = candidate;
      return {};
    }
    if (errno != EEXIST) return LastError();
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code WriteTemporary(TemporaryFile& file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        ::write(Descriptor(file.handle_), bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return LastError();
    if (count == 0) return std::make_error_code(std::errc::io_error);
    done += static_cast<std::size_t>(count);
  }
  return {};
}

std::error_code FlushTemporary(TemporaryFile& file) {
  if (::fsync(Descriptor(file.handle_)) != 0) return LastError();
  return {};
}

std::error_code MatchOwnerAndMode(TemporaryFile& file, const fs::path& model) {
  struct stat status {};
  if (::stat(model.c_str(), &status) != 0) return LastError();
  const int fd = Descriptor(file.handle_);
  // The owner first: changing it may clear permission bits. Only a privileged process may give a
  // file away; the group is kept where the user belongs to it.
  if (::fchown(fd, status.st_uid, status.st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), status.st_gid);
  }
  if (::fchmod(fd, status.st_mode & 0777) != 0) return LastError();
  return {};
}

std::error_code HardLink(const fs::path& file, const fs::path& link) {
  if (::link(file.c_str(), link.c_str()) == 0) return {};
  return LastError();
}

std::error_code Place(TemporaryFile& file, const fs::path& target, bool replace) {
  const int fd = Descriptor(file.handle_);
  if (file.name_.empty()) {
    // An unnamed file can take a free name directly; replacing needs a name to rename from.
    if (!replace) return LinkUnnamed(fd, target) == 0 ? std::error_code{} : LastError();
    if (const std::error_code ec = NameTemporary(fd, file.folder_, file.stem_, file.name_)) {
      return ec;
    }
  }
  if (replace) {
    if (::rename(file.name_.c_str(), target.c_str()) != 0) return LastError();
  } else if (const std::error_code ec = RenameNoReplace(file.name_, target)) {
    return ec;
  }
  file.name_.clear();
  return {};
}

std::error_code SyncFolder(const fs::path& folder) {
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code ec;
  if (::fsync(fd) != 0) ec = LastError();
  ::close(fd);
  return ec;
}

bool LinksImpossible(const std::error_code& error) {
  return error == std::errc::operation_not_permitted || error == std::errc::not_supported ||
         error == std::errc::operation_not_supported || error == std::errc::too_many_links ||
         error == std::errc::function_not_supported || error == std::errc::cross_device_link;
}

bool NameTooLong(const std::error_code& error) { return error == std::errc::filename_too_long; }

}  // namespace kestrava::save_platform
