// Two kestrava-cli saves of one character started together, round after round: the second waits
// for the first, so both edits reach the file, and each file the character had is kept as a
// backup of its own.
#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "FixtureBuilder.h"
#include "TempFolder.h"
#include "files/Backups.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using fixtures::ReadBytes;
using fixtures::TempFolder;
using fixtures::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

constexpr int kRounds = 100;

Bytes Version(std::uint32_t strength, std::uint32_t dexterity) {
  fixtures::FixtureSpec spec;
  spec.name = "Amy";
  spec.strength = strength;
  spec.dexterity = dexterity;
  return fixtures::BuildFixture(spec);
}

pid_t StartSet(const fs::path& file, const std::string& edit) {
  return fixtures::StartQuietly({KESTRAVA_CLI, "set", file.string(), edit});
}

TEST(SaveConcurrency, TwoSavesAtOnceKeepBothEditsAndEveryVersion) {
  TempFolder folder;
  const fs::path amy = folder / "Amy.d2s";
  std::uint32_t strength = 30;
  std::uint32_t dexterity = 20;
  WriteBytes(amy, Version(strength, dexterity));
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Bytes before = ReadBytes(amy);
    const std::uint32_t new_strength = 100 + static_cast<std::uint32_t>(round);
    const std::uint32_t new_dexterity = 200 + static_cast<std::uint32_t>(round);
    const pid_t first = StartSet(amy, "strength=" + std::to_string(new_strength));
    const pid_t second = StartSet(amy, "dexterity=" + std::to_string(new_dexterity));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(fixtures::FinishedWell(first));
    ASSERT_TRUE(fixtures::FinishedWell(second));

    ASSERT_EQ(ReadBytes(amy), Version(new_strength, new_dexterity));
    // The older of this round's two backups is the file as the round found it, the newer one the
    // file with exactly one of the two edits: whichever save came first.
    const Bytes older = ReadBytes(BackupFileName(amy, 2 * round + 1));
    const Bytes newer = ReadBytes(BackupFileName(amy, 2 * round + 2));
    EXPECT_EQ(older, before);
    EXPECT_TRUE(newer == Version(new_strength, dexterity) ||
                newer == Version(strength, new_dexterity));
    EXPECT_FALSE(fs::exists(BackupFileName(amy, 2 * round + 3)));
    strength = new_strength;
    dexterity = new_dexterity;
  }
}

}  // namespace
}  // namespace kestrava
