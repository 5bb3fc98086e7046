#include <gtest/gtest.h>

#include "TempFolder.h"
#include "files/DemoSaves.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using fixtures::ContentsOf;
using fixtures::ReadBytes;
using fixtures::TempFolder;
using fixtures::WriteBytes;

// The installed demo folder: two characters and a file that is none.
void InstallDemo(const TempFolder& root) {
  fs::create_directory(root / "installed");
  WriteBytes(root / "installed/Amelia.d2s", {1, 2, 3});
  WriteBytes(root / "installed/Bargo.d2s", {4, 5});
  WriteBytes(root / "installed/notes.txt", {9});
}

TEST(CopyDemoSaves, CopiesWhatTheUsersFolderLacksAndKeepsWhatItHolds) {
  const struct {
    const char* label;
    bool folder_exists;
    bool user_edited_amelia;
  } kCases[] = {
      {"first use, no folder yet", false, false},
      {"folder there, empty", true, false},
      {"Amelia edited by the user", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    TempFolder root;
    InstallDemo(root);
    const fs::path copy = root / "data" / "kestrava" / "demo-saves";
    if (c.folder_exists) fs::create_directories(copy);
    if (c.user_edited_amelia) WriteBytes(copy / "Amelia.d2s", {7, 7, 7, 7});

    EXPECT_EQ(CopyDemoSaves(root / "installed", copy), "");

    const fixtures::FolderContents expected{
        {"Amelia.d2s", c.user_edited_amelia ? std::vector<std::uint8_t>{7, 7, 7, 7}
                                            : std::vector<std::uint8_t>{1, 2, 3}},
        {"Bargo.d2s", {4, 5}}};
    EXPECT_EQ(ContentsOf(copy), expected);
    // The installed files are only read.
    EXPECT_EQ(ReadBytes(root / "installed/Amelia.d2s"), (std::vector<std::uint8_t>{1, 2, 3}));
  }
}

TEST(CopyDemoSaves, AFolderThatCannotBeMadeOrAMissingDemoSaysSo) {
  TempFolder root;
  InstallDemo(root);
  WriteBytes(root / "in-the-way", {1});
  const struct {
    const char* label;
    fs::path from;
    fs::path to;
    const char* message_start;
  } kCases[] = {
      {"a file where the folder goes", root / "installed", root / "in-the-way",
       "Could not make the folder "},
      {"a file above the folder", root / "installed", root / "in-the-way/demo-saves",
       "Could not make the folder "},
      {"no demo installed", root / "missing", root / "copy", "The demo characters are missing "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const std::string message = CopyDemoSaves(c.from, c.to);
    EXPECT_EQ(message.rfind(c.message_start, 0), 0u) << message;
  }
  EXPECT_EQ(ReadBytes(root / "in-the-way"), std::vector<std::uint8_t>{1});
  EXPECT_FALSE(fs::exists(root / "copy"));
}

}  // namespace
}  // namespace kestrava
