#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

// Where the game keeps its save folder in the registry (HKLM, also HKCU).
inline constexpr std::string_view kSaveFolderKey = "Software\\Blizzard Entertainment\\Diablo II";
inline constexpr std::string_view kSaveFolderValue = "Save Path";

// What the save-folder look-up may use; the environment is passed in so that nothing else
// decides the outcome.
struct SaveFolderOptions {
  std::filesystem::path save_dir;      // the --save-dir option; empty when not given
  std::filesystem::path wine_prefix;   // $WINEPREFIX; empty when unset
  std::filesystem::path home;          // $HOME, for the default prefix ~/.wine
  std::filesystem::path remembered{};  // the folder the user last chose; empty when none
};

// The options with save_dir and the values of the process environment.
SaveFolderOptions SaveFolderOptionsFromEnvironment(std::filesystem::path save_dir);

enum class SaveFolderSource { kNone, kOption, kRemembered, kMachineRegistry, kUserRegistry };

struct SaveFolder {
  std::filesystem::path folder;  // empty when no source gave an existing folder
  SaveFolderSource source = SaveFolderSource::kNone;
};

// The first of these that names an existing folder: the --save-dir option; the folder the user
// chose last time; the registry value
// under HKLM (on Windows the real registry, elsewhere the Wine prefix $WINEPREFIX or ~/.wine,
// with its Windows path mapped into the Unix file system); the same value under HKCU.
SaveFolder FindSaveFolder(const SaveFolderOptions& options);

// The names (no folder) of the regular files in folder whose extension is .d2s in any case,
// sorted without regard to case. Empty when the folder cannot be read; never throws for a file
// system error.
// A folder as the load page shows it: in full, with the home folder written as "~"
// ("~/Saves" for /home/amy/Saves when home is /home/amy) where that is the custom, not on Windows.
std::string FolderText(const std::filesystem::path& folder, const std::filesystem::path& home);

std::vector<std::string> ListSaveFiles(const std::filesystem::path& folder);

// Whether a file name ends in .d2s, in any case: the names ListSaveFiles lists.
bool HasSaveExtension(std::string_view name);

}  // namespace kestrava
