#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/Registry.h"

namespace kestrava {

// Reads one value from the registry files of the Wine prefix `prefix`, which are only ever read:
// HKLM from system.reg, where a key under Software\ is also looked for under
// Software\Wow6432Node\ (a 64-bit prefix keeps a 32-bit program's keys there), HKCU from user.reg.
// Key and value names match case-insensitively; an empty value_name is the key's default value.
// A string value gives its text in UTF-8, a dword its signed decimal text. Empty for any other
// type, a missing file, key or value, or a file that is no Wine registry.
std::optional<std::string> ReadWineRegistryValue(const std::filesystem::path& prefix, Hive hive,
                                                 std::string_view key_path,
                                                 std::string_view value_name);

// Where a Windows path of the prefix lies in the Unix file system: the drive letter through the
// link prefix/dosdevices/<letter>:, the rest matched component by component without regard to
// case, as Wine does (a component that does not exist is kept as written). A value that is a
// Unix path already (it starts with '/') is taken as it is. Empty when the path has no drive
// letter or the prefix has no such drive.
std::filesystem::path WindowsPathToUnix(const std::filesystem::path& prefix,
                                        std::string_view windows_path);

}  // namespace kestrava
