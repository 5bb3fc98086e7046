// What a save keeps of the file it replaces: its mode, its place behind a link, its name when
// the character takes that very name; and what it says truly when the system stops it.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "FixtureBuilder.h"
#include "SaveTestSupport.h"
#include "TempFolder.h"
#include "files/SaveFile.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using fixtures::Character;
using fixtures::Contains;
using fixtures::ContentsOf;
using fixtures::FolderContents;
using fixtures::ReadBytes;
using fixtures::RunInChild;
using fixtures::TempFolder;
using fixtures::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

mode_t ModeOf(const fs::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  return status.st_mode & 0777;
}

ino_t InodeOf(const fs::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  return status.st_ino;
}

TEST(SaveKeeps, TheModeOfThePreviousFile) {
  for (const mode_t mode : {0600, 0444, 0640, 0755, 0604}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const Bytes old_bytes = Character("Amy", 20);
    WriteBytes(folder / "Amy.d2s", old_bytes);
    ::chmod((folder / "Amy.d2s").c_str(), mode);

    const SaveOutcome same = SaveCharacter(folder / "Amy.d2s", "Amy", "Amy", Character("Amy"));
    const SaveOutcome renamed = SaveCharacter(folder / "Amy.d2s", "Amy", "Beth", Character("Beth"));

    ASSERT_TRUE(same.ok) << same.message;
    ASSERT_TRUE(renamed.ok) << renamed.message;
    EXPECT_EQ(ModeOf(folder / "Amy.d2s"), mode);
    EXPECT_EQ(ModeOf(folder / "Amy.old1"), mode);
    EXPECT_EQ(ModeOf(folder / "Beth.d2s"), mode);
    EXPECT_EQ(ReadBytes(folder / "Amy.old1"), old_bytes);
  }
}

TEST(SaveKeeps, ALinkAndSavesTheFileItNames) {
  TempFolder folder;
  fs::create_directory(folder / "saves");
  fs::create_directory(folder / "elsewhere");
  const Bytes old_bytes = Character("Amy", 20);
  const Bytes new_bytes = Character("Amy", 30);
  WriteBytes(folder / "elsewhere" / "Amy.d2s", old_bytes);
  // A relative link, as a user makes one with ln -s.
  fs::create_symlink("../elsewhere/Amy.d2s", folder / "saves" / "Amy.d2s");

  const SaveOutcome outcome = SaveCharacter(folder / "saves" / "Amy.d2s", "Amy", "Amy", new_bytes);

  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(outcome.written, folder / "saves" / "Amy.d2s");
  EXPECT_EQ(outcome.backup, folder / "elsewhere" / "Amy.old1");
  EXPECT_TRUE(fs::is_symlink(folder / "saves" / "Amy.d2s"));
  EXPECT_EQ(ContentsOf(folder / "saves"), (FolderContents{{"Amy.d2s", new_bytes}}));
  EXPECT_EQ(ContentsOf(folder / "elsewhere"),
            (FolderContents{{"Amy.d2s", new_bytes}, {"Amy.old1", old_bytes}}));
  EXPECT_FALSE(fs::is_symlink(folder / "elsewhere" / "Amy.old1"));
}

TEST(SaveKeeps, ACopyAsBackupWhereLinksAreImpossible) {
  TempFolder folder;
  const Bytes old_bytes = Character("Amy", 20);
  WriteBytes(folder / "Amy.d2s", old_bytes);
  ::chmod((folder / "Amy.d2s").c_str(), 0600);
  const ino_t old_inode = InodeOf(folder / "Amy.d2s");
  SaveProbe no_links;
  no_links.links_impossible = true;

  const SaveOutcome outcome =
      SaveCharacter(folder / "Amy.d2s", "Amy", "Amy", Character("Amy"), no_links);

  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(ContentsOf(folder.path()),
            (FolderContents{{"Amy.d2s", Character("Amy")}, {"Amy.old1", old_bytes}}));
  EXPECT_NE(InodeOf(folder / "Amy.old1"), old_inode);
  EXPECT_EQ(ModeOf(folder / "Amy.old1"), 0600u);
}

TEST(SaveKeeps, NothingOfTheTemporaryFilesOfKilledSaves) {
  TempFolder folder;
  WriteBytes(folder / "Amy.d2s", Character("Amy", 20));
  // Stale ones of this file, from this and from earlier versions of the program, and others'.
  const FolderContents others = {{".Beth.d2s.12.tmp", {1}},
                                 {".Amy.d2s.x.tmp", {2}},
                                 {".Amy.d2s.tmp", {3}},
                                 {"Amy.d2s.5.tmp", {4}}};
  for (const auto& [name, bytes] : others) WriteBytes(folder / name, bytes);
  for (const char* stale : {".Amy.d2s.123456.tmp", ".Amy.d2s.7.tmp"})
    WriteBytes(folder / stale, {9});

  const SaveOutcome outcome = SaveCharacter(folder / "Amy.d2s", "Amy", "Amy", Character("Amy"));

  ASSERT_TRUE(outcome.ok) << outcome.message;
  FolderContents expected = others;
  expected["Amy.d2s"] = Character("Amy");
  expected["Amy.old1"] = Character("Amy", 20);
  EXPECT_EQ(ContentsOf(folder.path()), expected);
}

TEST(SaveSays, FileTooLargeUnderAFileSizeLimit) {
  TempFolder folder;
  WriteBytes(folder / "Amy.d2s", Character("Amy", 20));
  const FolderContents before = ContentsOf(folder.path());
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);

  // As after "ulimit -f 0": the signal that would end the process keeps its default action.
  const int status = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit zero{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &zero);
    const SaveOutcome outcome =
        SaveCharacter(folder / "Amy.d2s", "Amy", "Amy", Character("Amy", 30));
    (void)!::write(pipe_ends[1], outcome.message.data(), outcome.message.size());
    return outcome.ok ? 0 : 1;
  });
  ::close(pipe_ends[1]);
  std::string message(512, '\0');
  message.resize(static_cast<std::size_t>(
      std::max<ssize_t>(0, ::read(pipe_ends[0], message.data(), message.size()))));
  ::close(pipe_ends[0]);

  EXPECT_EQ(status, 1);
  EXPECT_TRUE(Contains(message, "File too large")) << message;
  EXPECT_TRUE(Contains(message, "unchanged")) << message;
  EXPECT_EQ(ContentsOf(folder.path()), before);
}

TEST(SaveSays, WhenAFileNameLeavesNoRoomForItsBackupName) {
  // 255 bytes is the most a name may have here; Name.old1 is one byte longer than Name.d2s.
  const struct {
    std::size_t name_bytes;
    bool saves;
  } kCases[] = {{246, true}, {250, true}, {251, false}, {240, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name_bytes);
    TempFolder folder;
    const fs::path file = folder / (std::string(c.name_bytes, 'a') + ".d2s");
    WriteBytes(file, Character("Amy", 20));
    const FolderContents before = ContentsOf(folder.path());

    const SaveOutcome outcome = SaveCharacter(file, "Amy", "Amy", Character("Amy"));

    EXPECT_EQ(outcome.ok, c.saves) << outcome.message;
    if (c.saves) {
      EXPECT_EQ(ContentsOf(folder.path()).size(), 2u);
    } else {
      EXPECT_TRUE(Contains(outcome.message, "too long")) << outcome.message;
      EXPECT_FALSE(Contains(outcome.message, "no free backup")) << outcome.message;
      EXPECT_EQ(ContentsOf(folder.path()), before);
    }
  }
}

TEST(SaveNewName, TheLoadedFilesOwnNameSavesWithABackup) {
  TempFolder folder;
  // Beth.d2s holds a character named Amy, who takes the name Beth.
  const Bytes loaded = Character("Amy", 20);
  WriteBytes(folder / "Beth.d2s", loaded);

  const SaveOutcome outcome = SaveCharacter(folder / "Beth.d2s", "Amy", "Beth", Character("Beth"));

  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(outcome.written, folder / "Beth.d2s");
  EXPECT_EQ(outcome.backup, folder / "Beth.old1");
  EXPECT_EQ(ContentsOf(folder.path()),
            (FolderContents{{"Beth.d2s", Character("Beth")}, {"Beth.old1", loaded}}));
}

TEST(SaveNewName, ASecondNameOfTheSameFileIsStillAnotherFile) {
  TempFolder folder;
  WriteBytes(folder / "Amy.d2s", Character("Amy", 20));
  fs::create_hard_link(folder / "Amy.d2s", folder / "amy.d2s");
  const FolderContents before = ContentsOf(folder.path());

  const SaveOutcome outcome = SaveCharacter(folder / "Amy.d2s", "Amy", "amy", Character("amy"));

  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(Contains(outcome.message, "amy.d2s")) << outcome.message;
  EXPECT_EQ(ContentsOf(folder.path()), before);
}

// On a file system blind to case, amy.d2s is Amy.d2s: the save keeps a backup and renames.
// Linux has such folders on tmpfs mounted with casefold; the test needs the right to mount one
// in a mount namespace of its own and is skipped where that is not given.
TEST(SaveNewName, ACaseOnlyChangeRenamesOnAFileSystemBlindToCase) {
  TempFolder folder;
  const Bytes loaded = Character("Amy", 20);
  const Bytes saved = Character("amy");
  constexpr int kCannotMount = 77;
  const int status = RunInChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("kestrava", folder.path().c_str(), "tmpfs", 0, "casefold") != 0) {
      return kCannotMount;
    }
    const fs::path saves = folder / "saves";
    fs::create_directory(saves);
    WriteBytes(saves / "Amy.d2s", loaded);
    if (!fs::exists(saves / "AMY.D2S")) return kCannotMount;
    const SaveOutcome outcome = SaveCharacter(saves / "Amy.d2s", "Amy", "amy", saved);
    const bool right =
        outcome.ok && outcome.written == saves / "amy.d2s" &&
        outcome.backup == saves / "Amy.old1" &&
        ContentsOf(saves) == FolderContents{{"amy.d2s", saved}, {"Amy.old1", loaded}};
    return right ? 0 : 1;
  });
  if (status == kCannotMount) GTEST_SKIP() << "no tmpfs with casefold can be mounted here";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace kestrava
