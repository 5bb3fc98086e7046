// Reads arbitrary Wine registry files of a scratch prefix and maps arbitrary Windows paths into
// it, as the save-folder look-up does. Nothing may crash, the files are only ever read, and a
// save folder found is an existing folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "files/SaveFolder.h"
#include "files/WineRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrava;
  fuzz::Input input(data, size);
  const int selector = input.Byte();
  const std::string key = input.UpToZero();
  const std::string value = input.UpToZero();
  const std::string windows_path = input.UpToZero();
  const std::string registry = input.Rest();

  // A prefix with drive C: and the game's save folder on it.
  const std::filesystem::path prefix = fuzz::ScratchFolder::Fresh();
  std::filesystem::create_directories(prefix / "drive_c" / "Program Files" / "Diablo II" / "save");
  std::filesystem::create_directory(prefix / "dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  const Hive hive = (selector & 1) != 0 ? Hive::kCurrentUser : Hive::kLocalMachine;
  fuzz::WriteFile(prefix / (hive == Hive::kCurrentUser ? "user.reg" : "system.reg"),
                  std::vector<std::uint8_t>(registry.begin(), registry.end()));
  const auto before = fuzz::Snapshot(prefix);

  (void)ReadWineRegistryValue(prefix, hive, key, value);
  (void)WindowsPathToUnix(prefix, windows_path);
  SaveFolderOptions options;
  options.wine_prefix = prefix;
  const SaveFolder found = FindSaveFolder(options);
  if (!found.folder.empty()) fuzz::Check(std::filesystem::is_directory(found.folder));

  fuzz::Check(fuzz::Snapshot(prefix) == before);
  return 0;
}
