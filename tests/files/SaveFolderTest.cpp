#include <gtest/gtest.h>

#include "TempFolder.h"
#include "files/SaveFolder.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;
using fixtures::WriteBytes;
using fixtures::WriteText;

TEST(ListSaveFiles, ListsSaveFilesByNameWithoutRegardToCase) {
  TempFolder folder;
  for (const char* name : {"b.d2s", "A.D2S", "c.d2S", ".d2s", "x.txt", "Amy.old1", "x.d2s.tmp",
                           ".Amy.d2s.123.tmp", "d2s"}) {
    WriteBytes(folder / name, {1});
  }
  fs::create_directory(folder / "dir.d2s");
  std::vector<std::string> expected{".d2s", "A.D2S", "b.d2s", "c.d2S"};
  // Where a.d2s can stand beside A.D2S, the two keep their order by case.
  if (fixtures::HasCaseSensitiveNames(folder.path())) {
    WriteBytes(folder / "a.d2s", {1});
    expected.insert(expected.begin() + 2, "a.d2s");
  }

  EXPECT_EQ(ListSaveFiles(folder.path()), expected);
}

TEST(ListSaveFiles, AFolderThatCannotBeReadGivesNothing) {
  TempFolder folder;
  WriteBytes(folder / "Amy.d2s", {1});

  EXPECT_TRUE(ListSaveFiles(folder / "missing").empty());
  EXPECT_TRUE(ListSaveFiles(folder / "Amy.d2s").empty());
  EXPECT_TRUE(ListSaveFiles({}).empty());
}

TEST(FindSaveFolder, TheSaveDirOptionNeedsNoRegistry) {
  TempFolder folder;
  const SaveFolder found =
      FindSaveFolder({.save_dir = folder.path(), .wine_prefix = {}, .home = {}});

  EXPECT_EQ(found.folder, folder.path());
  EXPECT_EQ(found.source, SaveFolderSource::kOption);
}

TEST(FindSaveFolder, TheRememberedFolderComesAfterTheOption) {
  TempFolder folder;
  fs::create_directory(folder / "option");
  fs::create_directory(folder / "chosen");
  const struct {
    const char* label;
    fs::path save_dir;
    fs::path remembered;
    fs::path found;
    SaveFolderSource source;
  } kCases[] = {
      {"both", folder / "option", folder / "chosen", folder / "option", SaveFolderSource::kOption},
      {"no option", {}, folder / "chosen", folder / "chosen", SaveFolderSource::kRemembered},
      {"an option that is gone", folder / "gone", folder / "chosen", folder / "chosen",
       SaveFolderSource::kRemembered},
      {"a remembered folder that is gone", {}, folder / "gone", {}, SaveFolderSource::kNone},
  };
  for (const auto& c : kCases) {
    const SaveFolder found = FindSaveFolder(
        {.save_dir = c.save_dir, .wine_prefix = {}, .home = {}, .remembered = c.remembered});
    EXPECT_EQ(found.folder, c.found) << c.label;
    EXPECT_EQ(found.source, c.source) << c.label;
  }
}

#ifdef _WIN32
TEST(FolderText, WritesEveryFolderInFull) {
  const fs::path home = "C:\\Users\\amy";
  const struct {
    fs::path folder;
    std::string text;
  } kCases[] = {
      {home / "Saves", "C:\\Users\\amy\\Saves"},
      {home, "C:\\Users\\amy"},
      {home / "x" / ".." / "Saves", "C:\\Users\\amy\\Saves"},
      {fs::path("D:/Games/Diablo II/save"), "D:\\Games\\Diablo II\\save"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FolderText(c.folder, home), c.text) << c.folder;
}
#else
TEST(FolderText, WritesTheHomeFolderAsATilde) {
  const fs::path home = "/home/amy";
  const struct {
    fs::path folder;
    fs::path home;
    std::string text;
  } kCases[] = {
      {home / "Saves", home, "~/Saves"},
      {home / "Saved Games" / "Diablo II", home, "~/Saved Games/Diablo II"},
      {home, home, "~"},
      {home / "", home, "~"},
      {home / "Saves", home / "", "~/Saves"},
      {home / "x" / ".." / "Saves", home, "~/Saves"},
      // A sibling whose name starts like the home folder's is not inside it.
      {"/home/amyx/Saves", home, "/home/amyx/Saves"},
      {"/home", home, "/home"},
      {home / "Saves", {}, "/home/amy/Saves"},
      {home / "Saves", "amy", "/home/amy/Saves"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FolderText(c.folder, c.home), c.text) << c.folder << " in " << c.home;
  }
}
#endif

#ifndef _WIN32
// Two Wine prefixes whose registries name different save folders, and a folder of their own.
class FindSaveFolderTest : public ::testing::Test {
 protected:
  FindSaveFolderTest() {
    fs::create_directories(root_ / "mine");
    MakePrefix(root_ / "prefix", "Games/D2/save", "\"C:\\\\Games\\\\D2\\\\save\\\\\"");
    MakePrefix(root_ / "home" / ".wine", "Home Save", "\"C:\\\\Home Save\\\\\"");
    prefix_save_ = fs::canonical(root_ / "prefix" / "drive_c" / "Games" / "D2" / "save");
    home_save_ = fs::canonical(root_ / "home" / ".wine" / "drive_c" / "Home Save");
  }

  // A prefix with drive C:, the folder in_drive_c on it, and a system.reg whose save path value
  // is reg_data as it stands in the file.
  static void MakePrefix(const fs::path& prefix, const fs::path& in_drive_c,
                         const std::string& reg_data) {
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    fs::create_directories(prefix / "drive_c" / in_drive_c);
    WriteRegistry(prefix / "system.reg", reg_data);
  }

  static void WriteRegistry(const fs::path& file, const std::string& data) {
    WriteText(file,
              "WINE REGISTRY Version 2\n\n[Software\\\\Blizzard Entertainment\\\\Diablo II] 1\n"
              "\"Save Path\"=" +
                  data + "\n");
  }

  TempFolder root_;
  fs::path prefix_save_;
  fs::path home_save_;
};

TEST_F(FindSaveFolderTest, TakesTheFirstSourceThatNamesAnExistingFolder) {
  const fs::path prefix = root_ / "prefix";
  const fs::path home = root_ / "home";
  const fs::path mine = root_ / "mine";
  const struct {
    const char* label;
    SaveFolderOptions options;
    fs::path folder;
    SaveFolderSource source;
  } kCases[] = {
      {"option wins", {mine, prefix, home}, mine, SaveFolderSource::kOption},
      {"missing option",
       {root_ / "nope", prefix, home},
       prefix_save_,
       SaveFolderSource::kMachineRegistry},
      {"WINEPREFIX before HOME",
       {{}, prefix, home},
       prefix_save_,
       SaveFolderSource::kMachineRegistry},
      {"default prefix in HOME", {{}, {}, home}, home_save_, SaveFolderSource::kMachineRegistry},
      {"prefix without registry", {{}, root_ / "mine", home}, {}, SaveFolderSource::kNone},
      {"nothing known", {{}, {}, {}}, {}, SaveFolderSource::kNone},
  };
  for (const auto& c : kCases) {
    const SaveFolder found = FindSaveFolder(c.options);
    EXPECT_EQ(found.folder, c.folder) << c.label;
    EXPECT_EQ(found.source, c.source) << c.label;
  }
}

TEST_F(FindSaveFolderTest, AMissingMachineFolderFallsBackToTheUserRegistry) {
  const fs::path prefix = root_ / "prefix";
  WriteRegistry(prefix / "system.reg", "\"C:\\\\Gone\\\\\"");
  WriteRegistry(prefix / "user.reg", "\"C:\\\\games\\\\d2\\\\SAVE\"");

  const SaveFolder found = FindSaveFolder({.save_dir = {}, .wine_prefix = prefix, .home = {}});

  EXPECT_EQ(found.folder, prefix_save_);
  EXPECT_EQ(found.source, SaveFolderSource::kUserRegistry);
}

TEST_F(FindSaveFolderTest, AValueThatIsAUnixPathIsTakenAsItIs) {
  const fs::path prefix = root_ / "prefix";
  const fs::path mine = root_ / "mine";
  WriteRegistry(prefix / "system.reg", "\"" + mine.string() + "\"");

  const SaveFolder found = FindSaveFolder({.save_dir = {}, .wine_prefix = prefix, .home = {}});

  EXPECT_EQ(found.folder, mine);
  EXPECT_EQ(found.source, SaveFolderSource::kMachineRegistry);
}

TEST_F(FindSaveFolderTest, AMissingFolderEverywhereGivesNothing) {
  const fs::path prefix = root_ / "prefix";
  WriteRegistry(prefix / "system.reg", "\"C:\\\\Gone\\\\\"");
  WriteRegistry(prefix / "user.reg", "dword:00000001");

  const SaveFolder found = FindSaveFolder({.save_dir = {}, .wine_prefix = prefix, .home = {}});

  EXPECT_TRUE(found.folder.empty());
  EXPECT_EQ(found.source, SaveFolderSource::kNone);
}
#endif

}  // namespace
}  // namespace kestrava
