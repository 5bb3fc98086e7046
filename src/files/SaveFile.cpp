#include "files/SaveFile.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#include "files/Backups.h"
#include "files/PathText.h"
#include "image/SaveImage.h"
#include "record/Header.h"
#include "record/Record.h"

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace kestrava {

namespace fs = std::filesystem;

namespace {

constexpr int kTemporaryNameAttempts = 16;
constexpr std::string_view kForbiddenInNames = "/\\:*?\"<>|";

std::string Quoted(const fs::path& file) { return "\"" + PathToUtf8(file.filename()) + "\""; }

ReadResult ReadFailed(std::string message) { return ReadResult{{}, std::move(message)}; }

SaveOutcome Refused(std::string message) {
  SaveOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

// True when anything (a file, a folder, even a dangling link) carries the name, or when the
// name cannot be looked up; such a name is never taken for writing.
bool Occupied(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

std::error_code LastError() {
#ifdef _WIN32
  return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
  return std::error_code(errno, std::generic_category());
#endif
}

// Creates file, which must not exist yet, writes bytes into it and flushes them to the disk. On
// failure a file it created is removed again.
std::error_code WriteNewFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
#ifdef _WIN32
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  DWORD written = 0;
  if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    ec = LastError();
  } else if (written != bytes.size()) {
    ec = std::make_error_code(std::errc::io_error);
  } else if (!FlushFileBuffers(handle)) {
    ec = LastError();
  }
  if (!CloseHandle(handle) && !ec) ec = LastError();
  if (ec) DeleteFileW(file.c_str());
#else
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return LastError();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ec = count < 0 ? LastError() : std::make_error_code(std::errc::io_error);
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  if (!ec && ::fsync(fd) != 0) ec = LastError();
  if (::close(fd) != 0 && !ec) ec = LastError();
  if (ec) ::unlink(file.c_str());
#endif
  return ec;
}

struct Temporary {
  fs::path file;
  std::error_code error;
};

// Writes bytes to a fresh file beside target whose name no save-file list shows.
Temporary WriteTemporary(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  std::random_device seed;
  std::mt19937 random(seed());
  Temporary temporary;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string name =
        "." + PathToUtf8(target.filename()) + "." + std::to_string(random() % 1000000) + ".tmp";
    temporary.file = target.parent_path() / PathFromUtf8(name);
    temporary.error = WriteNewFile(temporary.file, bytes);
    if (temporary.error != std::errc::file_exists) break;
  }
  if (temporary.error) temporary.file.clear();
  return temporary;
}

// Renames from to to, refusing (with file_exists) when to is taken: a backup or another
// character's file is never replaced, not even by one created a moment ago.
std::error_code MoveNoReplace(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const std::error_code ec = LastError();
  if (const auto code = static_cast<DWORD>(ec.value());
      code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
    return std::make_error_code(std::errc::file_exists);
  }
  return ec;
#else
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // Some file systems cannot rename without replacing; they get the look-up below.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return LastError();
#endif
  if (Occupied(to)) return std::make_error_code(std::errc::file_exists);
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
#endif
}

// Makes the renames in folder durable; a failure here loses nothing already renamed.
void SyncFolder([[maybe_unused]] const fs::path& folder) {
#ifndef _WIN32
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

std::string ExistsMessage(const fs::path& target) {
  return "A file named " + Quoted(target) +
         " already exists in this folder. Nothing was saved; please choose another name.";
}

// Writes bytes under target, which holds no file now; no backup is involved.
SaveOutcome WriteFresh(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  const Temporary temporary = WriteTemporary(target, bytes);
  if (temporary.error) {
    return Refused("Could not save " + Quoted(target) + ": " + temporary.error.message() +
                   ". Nothing was written.");
  }
  if (const std::error_code ec = MoveNoReplace(temporary.file, target)) {
    std::error_code ignored;
    fs::remove(temporary.file, ignored);
    if (ec == std::errc::file_exists) return Refused(ExistsMessage(target));
    return Refused("Could not save " + Quoted(target) + ": " + ec.message() +
                   ". Nothing was written.");
  }
  SyncFolder(target.parent_path());
  SaveOutcome outcome;
  outcome.ok = true;
  outcome.written = target;
  return outcome;
}

SaveOutcome SaveOverPrevious(const fs::path& current_file, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  const fs::file_status link_status = fs::symlink_status(current_file, ec);
  if (link_status.type() == fs::file_type::not_found) {
    SaveOutcome outcome = WriteFresh(current_file, bytes);
    if (outcome.ok) {
      outcome.message = Quoted(current_file) +
                        " was no longer in its folder, so it was written again without a backup.";
    }
    return outcome;
  }
  if (ec) {
    return Refused("Could not save " + Quoted(current_file) + ": " + ec.message() +
                   ". Nothing was saved.");
  }
  if (!fs::is_regular_file(fs::status(current_file, ec))) {
    return Refused(Quoted(current_file) + " is not a file. Nothing was saved.");
  }

  const fs::path backup = NextBackupFile(current_file);
  if (backup.empty()) {
    return Refused("There is no free backup name left for " + Quoted(current_file) +
                   ". Nothing was saved; please remove some of its old backups.");
  }
  const Temporary temporary = WriteTemporary(current_file, bytes);
  if (temporary.error) {
    return Refused("Could not save " + Quoted(current_file) + ": " + temporary.error.message() +
                   ". The file is unchanged.");
  }
  std::error_code ignored;
  if (const std::error_code moved = MoveNoReplace(current_file, backup)) {
    fs::remove(temporary.file, ignored);
    return Refused("Could not make the backup " + Quoted(backup) + ": " + moved.message() +
                   ". Nothing was saved; " + Quoted(current_file) + " is unchanged.");
  }
  if (const std::error_code placed = MoveNoReplace(temporary.file, current_file)) {
    fs::remove(temporary.file, ignored);
    const bool restored = !MoveNoReplace(backup, current_file);
    return Refused("Could not save " + Quoted(current_file) + ": " + placed.message() +
                   (restored ? ". The file is unchanged."
                             : ". Its previous content is kept in " + Quoted(backup) + "."));
  }
  SyncFolder(current_file.parent_path());
  SaveOutcome outcome;
  outcome.ok = true;
  outcome.written = current_file;
  outcome.backup = backup;
  return outcome;
}

SaveOutcome SaveUnderNewName(const fs::path& current_file, std::string_view new_name,
                             const std::vector<std::uint8_t>& bytes) {
  if (const std::optional<std::string> problem = NewNameProblem(new_name)) {
    return Refused(*problem + " Nothing was saved.");
  }
  const fs::path target = RenamedSaveFile(current_file, new_name);
  if (Occupied(target)) return Refused(ExistsMessage(target));
  return WriteFresh(target, bytes);
}

}  // namespace

ReadResult ReadSaveFile(const fs::path& file) {
  if (file.empty()) return ReadFailed("No file is selected. Please select a character first.");
  const std::string shown = "\"" + PathToUtf8(file) + "\"";
  const std::string missing =
      "The file " + shown + " was not found. It may have been moved or deleted.";
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return ReadFailed(missing);
  if (ec) return ReadFailed("The file " + shown + " could not be read: " + ec.message() + ".");
  if (!fs::is_regular_file(status)) {
    return ReadFailed(shown + " is not a file that can be loaded.");
  }
  const auto too_large = [&shown](std::uintmax_t size) {
    return ReadFailed("The file " + shown + " is too large for a save file (" +
                      std::to_string(size) + " bytes; at most " +
                      std::to_string(SaveImage::kMaxBytes) + ").");
  };
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > static_cast<std::uintmax_t>(SaveImage::kMaxBytes)) return too_large(size);

  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (!fs::exists(file, ec)) return ReadFailed(missing);
    const std::string reason =
        errno != 0 ? std::error_code(errno, std::generic_category()).message() : "access denied";
    return ReadFailed("The file " + shown + " could not be opened: " + reason + ".");
  }
  // One byte more than allowed tells a file that grew since its size was taken.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(SaveImage::kMaxBytes) + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return ReadFailed("The file " + shown + " could not be read.");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > static_cast<std::size_t>(SaveImage::kMaxBytes)) {
    return too_large(bytes.size());
  }
  return ReadResult{std::move(bytes), {}};
}

std::optional<std::string> NewNameProblem(std::string_view utf8_name) {
  const std::string prefix = "The name cannot be used for a file: it holds ";
  for (std::size_t i = 0; i < utf8_name.size(); ++i) {
    const char c = utf8_name[i];
    const auto code = static_cast<unsigned char>(c);
    // U+0080..U+009F, the C1 controls, are 0xC2 0x80..0x9F in UTF-8.
    const bool c1_control = code == 0xC2 && i + 1 < utf8_name.size() &&
                            static_cast<unsigned char>(utf8_name[i + 1]) <= 0x9F;
    if (code < 0x20 || code == 0x7F || c1_control) return prefix + "a control character.";
    if (kForbiddenInNames.find(c) != std::string_view::npos) {
      return prefix + "the character " + std::string(1, c) + ".";
    }
  }
  return std::nullopt;
}

fs::path RenamedSaveFile(const fs::path& current_file, std::string_view utf8_name) {
  return current_file.parent_path() / PathFromUtf8(std::string(utf8_name) + ".d2s");
}

fs::path NextBackupFile(const fs::path& current_file) {
  for (int number = 1; number <= kMaxBackupNumber; ++number) {
    fs::path candidate = BackupFileName(current_file, number);
    if (!Occupied(candidate)) return candidate;
  }
  return {};
}

SaveOutcome SaveCharacter(const fs::path& current_file, std::string_view old_name,
                          std::string_view new_name, const std::vector<std::uint8_t>& bytes) {
  if (!current_file.has_filename()) {
    return Refused("No character file is loaded. Nothing was saved.");
  }
  if (new_name == old_name) return SaveOverPrevious(current_file, bytes);
  return SaveUnderNewName(current_file, new_name, bytes);
}

SaveOutcome SaveRecord(Record& record, std::string_view old_name, std::string_view new_name) {
  SaveImage written = record.image;
  if (new_name != old_name && !written.ContainsRun(kNamePos, kNameLength - 1)) {
    return Refused("This file is too short to hold a character name, so it cannot be renamed.");
  }
  if (new_name != old_name && !SetCharacterName(written, new_name)) {
    return Refused("The name \"" + std::string(new_name) +
                   "\" cannot be saved: it must have at most 15 characters, each one a "
                   "Windows-1252 character.");
  }
  SaveOutcome outcome =
      SaveCharacter(PathFromUtf8(record.current_file), old_name, new_name, written.Bytes());
  if (outcome.ok) {
    record.image = std::move(written);
    record.current_file = PathToUtf8(outcome.written);
  }
  return outcome;
}

}  // namespace kestrava
