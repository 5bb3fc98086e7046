// The save folder from the real Windows registry: the game's value set through the registry API
// in either view of HKLM or in HKCU, and the folder the load page would list. The test writes
// the registry, so it runs only under Wine, whose registry belongs to the build's own prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "files/PathText.h"
#include "files/SaveFolder.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;
using fixtures::WriteBytes;

constexpr wchar_t kKey[] = L"Software\\Blizzard Entertainment\\Diablo II";

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Where a value is set: a hive and one of its views.
enum class Place { kMachine32, kMachine64, kUser };

HKEY Root(Place place) { return place == Place::kUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
REGSAM View(Place place) { return place == Place::kMachine32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }

void SetValue(Place place, DWORD type, const std::vector<BYTE>& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(Root(place), kKey, 0, nullptr, 0, KEY_SET_VALUE | View(place), nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(
      RegSetValueExW(key, L"Save Path", 0, type, data.data(), static_cast<DWORD>(data.size())),
      ERROR_SUCCESS);
  RegCloseKey(key);
}

void SetText(Place place, DWORD type, const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  SetValue(place, type, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t)));
}

void ClearValues() {
  for (const Place place : {Place::kMachine32, Place::kMachine64, Place::kUser}) {
    RegDeleteKeyExW(Root(place), kKey, View(place), 0);
  }
}

struct Setting {
  Place place;
  const char* folder;  // a folder of the test's own; empty for one that does not exist
  DWORD type = REG_SZ;
};

struct RegistryCase {
  const char* what;
  std::vector<Setting> settings;
  const char* found;  // the folder found; empty for none
  SaveFolderSource source;
};

// One folder per place, each holding a save of its own name, and one named outside the ANSI
// code page.
const char* const kFolders[] = {"machine32", "machine64", "user",
                                "\xD0\xA1\xD0\xB5\xD0\xB9\xD0\xB2 \xE5\xAD\x98"};

const RegistryCase kCases[] = {
    {"the game's own place, HKLM's 32-bit view",
     {{Place::kMachine32, "machine32"}},
     "machine32",
     SaveFolderSource::kMachineRegistry},
    {"HKLM's 64-bit view",
     {{Place::kMachine64, "machine64"}},
     "machine64",
     SaveFolderSource::kMachineRegistry},
    {"the program's own view first",
     {{Place::kMachine32, "machine32"}, {Place::kMachine64, "machine64"}},
     "machine64",
     SaveFolderSource::kMachineRegistry},
    {"HKCU alone", {{Place::kUser, "user"}}, "user", SaveFolderSource::kUserRegistry},
    {"HKLM before HKCU",
     {{Place::kUser, "user"}, {Place::kMachine32, "machine32"}},
     "machine32",
     SaveFolderSource::kMachineRegistry},
    {"HKCU when HKLM's folder is gone",
     {{Place::kMachine32, ""}, {Place::kUser, "user"}},
     "user",
     SaveFolderSource::kUserRegistry},
    {"a folder name outside the ANSI code page",
     {{Place::kMachine32, kFolders[3]}},
     kFolders[3],
     SaveFolderSource::kMachineRegistry},
    {"REG_EXPAND_SZ with %TEMP%",
     {{Place::kMachine32, "machine32", REG_EXPAND_SZ}},
     "machine32",
     SaveFolderSource::kMachineRegistry},
    {"a number is no folder",
     {{Place::kMachine32, "machine32", REG_DWORD}},
     "",
     SaveFolderSource::kNone},
    {"nothing set", {}, "", SaveFolderSource::kNone},
};

TEST(WindowsRegistry, FindsTheSaveFolderInEitherViewOfEitherHive) {
  if (!UnderWine()) GTEST_SKIP() << "writes the registry; runs only in Wine's throw-away prefix";
  TempFolder temp;
  for (const char* name : kFolders) {
    const fs::path folder = temp.path() / PathFromUtf8(name);
    fs::create_directory(folder);
    WriteBytes(folder / PathFromUtf8(std::string("In ") + name + ".d2s"), {1});
  }
  // The temporary folder as REG_EXPAND_SZ writes it, through the variable.
  wchar_t temp_variable[MAX_PATH];
  const DWORD temp_length = GetEnvironmentVariableW(L"TEMP", temp_variable, MAX_PATH);
  ASSERT_GT(temp_length, 0u);
  const std::wstring temp_text = temp.path().wstring();
  ASSERT_EQ(temp_text.rfind(std::wstring(temp_variable, temp_length), 0), 0u)
      << "TEMP is elsewhere";

  for (const RegistryCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ClearValues();
    for (const Setting& setting : c.settings) {
      const std::wstring folder =
          (temp.path() / PathFromUtf8(*setting.folder ? setting.folder : "gone")).wstring() + L"\\";
      if (setting.type == REG_DWORD) {
        SetValue(setting.place, REG_DWORD, {0x2A, 0, 0, 0});
      } else if (setting.type == REG_EXPAND_SZ) {
        SetText(setting.place, REG_EXPAND_SZ, L"%TEMP%" + folder.substr(temp_length));
      } else {
        SetText(setting.place, REG_SZ, folder);
      }
    }

    const SaveFolder found = FindSaveFolder({});

    EXPECT_EQ(found.source, c.source);
    if (*c.found) {
      EXPECT_EQ(ListSaveFiles(found.folder),
                std::vector<std::string>{std::string("In ") + c.found + ".d2s"});
    } else {
      EXPECT_TRUE(found.folder.empty()) << found.folder;
    }
  }
  ClearValues();
}

}  // namespace
}  // namespace kestrava
