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

std::wstring Utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

// Never fails: a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

// %VARIABLES% of a REG_EXPAND_SZ replaced by their values.
std::wstring Expanded(const std::wstring& text) {
  const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring expanded(size, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
  if (written == 0 || written > size) return text;
  expanded.resize(written - 1);
  return expanded;
}

// One value of an opened key: REG_SZ (and REG_EXPAND_SZ, expanded) as its text up to the first
// zero, REG_DWORD as its signed decimal text; empty for a missing value or any other type.
std::optional<std::string> ReadKeyValue(HKEY key, const std::wstring& value_name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, value_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    // Room for a terminating zero that the stored value may lack.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, value_name.c_str(), nullptr, &type,
                         reinterpret_cast<LPBYTE>(text.data()), &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    text.resize(std::min<std::size_t>(bytes / sizeof(wchar_t), text.size()));
    text.resize(std::min(text.find(L'\0'), text.size()));
    return Utf8(type == REG_EXPAND_SZ ? Expanded(text) : text);
  }
  if (type == REG_DWORD) {
    DWORD number = 0;
    size = sizeof number;
    if (RegQueryValueExW(key, value_name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&number),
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
  const std::wstring key_text = Utf16(key_path);
  const std::wstring value_text = Utf16(value_name);
  // The program's own view first, then the 32-bit one, where a 32-bit game's installer writes
  // and which a 64-bit program must ask for.
  for (const REGSAM view : std::array<REGSAM, 2>{0, KEY_WOW64_32KEY}) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, key_text.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) {
      continue;
    }
    std::optional<std::string> value = ReadKeyValue(key, value_text);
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
