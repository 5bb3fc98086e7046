#include "files/Registry.h"

#ifdef _WIN32
#include <algorithm>
#include <array>
#include <cstdint>

#include <windows.h>
#else
#include "files/WineRegistry.h"
#endif

namespace kestrava {

#ifdef _WIN32

namespace {

// One value of an opened key: REG_SZ as its text up to the first zero, REG_DWORD as its signed
// decimal text; empty for a missing value or any other type.
std::optional<std::string> ReadKeyValue(HKEY key, const std::string& value_name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, value_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type == REG_SZ) {
    std::string text(size, '\0');
    if (size > 0 &&
        RegQueryValueExA(key, value_name.c_str(), nullptr, &type,
                         reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    text.resize(std::min<std::size_t>(size, text.size()));
    return text.substr(0, text.find('\0'));
  }
  if (type == REG_DWORD) {
    DWORD number = 0;
    size = sizeof number;
    if (RegQueryValueExA(key, value_name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&number),
                         &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::to_string(static_cast<std::int32_t>(number));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRegistryValue(Hive hive, std::string_view key_path,
                                             std::string_view value_name,
                                             const std::filesystem::path&) {
  const HKEY root = hive == Hive::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const std::string key_text(key_path);
  // A 32-bit game's installer writes into the 32-bit view, which a 64-bit build must ask for.
  for (const REGSAM view : std::array<REGSAM, 2>{0, KEY_WOW64_32KEY}) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, key_text.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) {
      continue;
    }
    std::optional<std::string> value = ReadKeyValue(key, std::string(value_name));
    RegCloseKey(key);
    if (value) return value;
  }
  return std::nullopt;
}

#else

std::optional<std::string> ReadRegistryValue(Hive hive, std::string_view key_path,
                                             std::string_view value_name,
                                             const std::filesystem::path& wine_prefix) {
  return ReadWineRegistryValue(wine_prefix, hive, key_path, value_name);
}

#endif

}  // namespace kestrava
