#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

enum class Hive { kLocalMachine, kCurrentUser };

// The one seam to the registry. On Windows it reads the real registry (wine_prefix is not used);
// elsewhere the registry files of the Wine prefix wine_prefix (see ReadWineRegistryValue). On
// Windows both registry views are read, the program's own first. Gives a string value's text in
// UTF-8 (on Windows a REG_EXPAND_SZ with its variables expanded), a REG_DWORD as its signed
// decimal text, and empty for a missing key or value or a value of another type.
std::optional<std::string> ReadRegistryValue(Hive hive, std::string_view key_path,
                                             std::string_view value_name,
                                             const std::filesystem::path& wine_prefix);

}  // namespace kestrava
