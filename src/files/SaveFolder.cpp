/*
 * Settles which folder holds the saves, lists the save files in a folder and words a folder for
 * display. FindSaveFolder tries its candidates in a fixed order and returns at the first that is
 * an existing directory, together with the source that gave it. The registry is read only when
 * neither folder in the options exists; its text then passes through RegistryFolder before the
 * same test. File system errors here count as "no folder" or end a listing instead of throwing.
 */
#include "files/SaveFolder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "files/AsciiCase.h"
#include "files/PathText.h"
#include "files/Registry.h"
#include "files/WineRegistry.h"

namespace kestrava {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSaveExtension = ".d2s";

// An explicit prefix wins over the one under home. With both empty the result is an empty path,
// which FindSaveFolder still hands to the registry look-up.
fs::path WinePrefix(const SaveFolderOptions& options) {
  if (!options.wine_prefix.empty()) return options.wine_prefix;
  if (!options.home.empty()) return options.home / ".wine";
  return {};
}

// The folder a registry value names: a Windows path as it is on Windows, elsewhere mapped
// through the prefix.
fs::path RegistryFolder([[maybe_unused]] const fs::path& prefix, const std::string& value) {
#ifdef _WIN32
  return PathFromUtf8(value);
#else
  return WindowsPathToUnix(prefix, value);
#endif
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

// The size test must come first: for a shorter name the subtraction would wrap and substr would
// throw.
bool HasSaveExtension(std::string_view name) {
  return name.size() >= kSaveExtension.size() &&
         EqualsIgnoreCase(name.substr(name.size() - kSaveExtension.size()), kSaveExtension);
}

SaveFolderOptions SaveFolderOptionsFromEnvironment(fs::path save_dir) {
  SaveFolderOptions options;
  options.save_dir = std::move(save_dir);
  // getenv gives null for an unset variable, and a path must not be built from null; the field
  // then stays empty.
  if (const char* prefix = std::getenv("WINEPREFIX")) options.wine_prefix = prefix;
  if (const char* home = std::getenv("HOME")) options.home = home;
  return options;
}

SaveFolder FindSaveFolder(const SaveFolderOptions& options) {
  if (IsFolder(options.save_dir)) return {options.save_dir, SaveFolderSource::kOption};
  if (IsFolder(options.remembered)) return {options.remembered, SaveFolderSource::kRemembered};
  const fs::path prefix = WinePrefix(options);
  constexpr std::array<std::pair<Hive, SaveFolderSource>, 2> kLookups{{
      {Hive::kLocalMachine, SaveFolderSource::kMachineRegistry},
      {Hive::kCurrentUser, SaveFolderSource::kUserRegistry},
  }};
  for (const auto& [hive, source] : kLookups) {
    const std::optional<std::string> value =
        ReadRegistryValue(hive, kSaveFolderKey, kSaveFolderValue, prefix);
    if (!value) continue;
    fs::path folder = RegistryFolder(prefix, *value);
    // A value naming a folder that does not exist does not end the search: the next hive still
    // gets its turn.
    if (IsFolder(folder)) return {std::move(folder), source};
  }
  return {};
}

std::string FolderText(const fs::path& folder, [[maybe_unused]] const fs::path& home) {
  const fs::path full = folder.lexically_normal();
#ifdef _WIN32
  // "~" means nothing to a Windows user; Explorer shows folders in full.
  return PathToUtf8(full);
#else
  const fs::path base = home.lexically_normal();
  if (home.empty() || !home.is_absolute()) return PathToUtf8(full);
  // Component by component, so that /home/amyx is not taken for a folder in /home/amy.
  auto inside = full.begin();
  for (auto part = base.begin(); part != base.end(); ++part) {
    if (part->empty()) continue;  // the empty last part of a folder written with a separator
    if (inside == full.end() || *inside != *part) return PathToUtf8(full);
    ++inside;
  }
  // What is left of full after the home parts: /home/amy/Saves/ leaves "Saves" and an empty last
  // part, which is dropped, giving "~/Saves". The home folder itself leaves nothing and becomes
  // "~".
  fs::path rest;
  for (; inside != full.end(); ++inside) {
    if (!inside->empty()) rest /= *inside;
  }
  return rest.empty() ? "~" : PathToUtf8(fs::path("~") / rest);
#endif
}

std::vector<std::string> ListSaveFiles(const fs::path& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    std::error_code type_error;
    if (!entry->is_regular_file(type_error)) continue;
    std::string name = PathToUtf8(entry->path().filename());
    if (HasSaveExtension(name)) names.push_back(std::move(name));
  }
  // Names equal but for case fall back to byte order, so "Amy.d2s" comes before "amy.d2s" whatever
  // order the directory gave them in.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    if (LessIgnoreCase(a, b)) return true;
    return !LessIgnoreCase(b, a) && a < b;
  });
  return names;
}

}  // namespace kestrava
