// diff through kestrava-cli's commands, on built characters in a temporary folder.
#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace kestrava::clitest {
namespace {

using fixtures::FixtureSpec;
using fixtures::WriteBytes;

// Builds pairs of saves with WriteFixture, runs diff on them through RunInProcess, and checks the
// exit status together with both output streams. Status 0 stands for equal files, 1 for files that
// differ and 2 for trouble, which covers an unreadable file or a wrong command line. Text and
// --json output are checked as two forms of the same result, and --json is accepted before or
// after the file names. Every test works in a TempFolder of its own.
TEST(CliDiff, TwoEqualFilesAreTheSame) {
  TempFolder folder;
  FixtureSpec spec = fixtures::DemoCharacters()[0];
  const std::string a = WriteFixture(folder, "Amelia.d2s", spec).string();
  const std::string b = WriteFixture(folder, "Amelia.old1", spec).string();

  const CliRun text = RunInProcess({"diff", a, b});
  const CliRun json = RunInProcess({"diff", "--json", a, b});

  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "The files are the same.\n");
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, "{\"equal\":true,\"fields\":[],\"otherBytes\":0}\n");
}

// A save and its backup: the fields that differ, each once, in page order, and the bytes no
// field accounts for; an optional field stored in one of them moves nothing else.
TEST(CliDiff, NamesEachDifferingFieldThenCountsTheRest) {
  TempFolder folder;
  FixtureSpec before;
  before.tail_bytes = 0;
  FixtureSpec after = before;
  after.name = "Beth";
  after.char_class = 1;
  // 0x0C is 0x04 plus 0x08: the first bit turns Hardcore on and the second turns Alive off, so one
  // changed byte gives two field lines.
  after.status = 0x0C;
  after.strength = 50;
  after.new_skills = 3;
  // Difficulty 1, byte 1, bit 1 is waypoint 1 * 8 + 1 = 9 counting from 0, which is reported as
  // Nightmare: Lut Gholein.
  after.waypoints[1][1] = 0x02;
  after.appearance[0] = 0x03;
  // The one changed member with no field line expected below, so it is left to the count of other
  // differing bytes.
  after.low_byte = 0x01;
  // Set after the copy was taken, so the block has to be copied across again to keep both files'
  // skills equal. The byte holds 5 on both sides, yet a line for Jab is expected, because a skill
  // is compared by its name within the class and the classes differ.
  before.skills[4] = 5;  // Jab for an Amazon, Frozen Armor for a Sorceress
  after.skills = before.skills;
  const std::string a = WriteFixture(folder, "Amy.d2s", before).string();
  const std::string b = WriteFixture(folder, "Beth.d2s", after).string();

  const CliRun text = RunInProcess({"diff", a, b});
  const CliRun json = RunInProcess({"diff", a, b, "--json"});

  EXPECT_EQ(text.status, 1) << text.err;
  EXPECT_EQ(text.err, "");
  for (const char* line : {"Name: \"Amy\" -> \"Beth\"\n", "Class: 0 (Amazon) -> 1 (Sorceress)\n",
                           "Hardcore: no -> yes\n", "Alive: yes -> no\n", "Strength: 30 -> 50\n",
                           "New Skills: (none) -> 3\n", "Skill Jab: 5 -> (none)\n",
                           "Waypoint Nightmare: Lut Gholein: no -> yes\n",
                           "Appearance Head: FF -> 03\n", "Other differing bytes: 6\n"}) {
    EXPECT_TRUE(Contains(text.out, line)) << line << " missing in\n" << text.out;
  }
  // An unchanged field gets no line at all.
  EXPECT_FALSE(Contains(text.out, "Difficulty")) << text.out;
  // The loop above finds lines anywhere, so these two checks pin the order: fields start with the
  // name and the byte count comes last.
  EXPECT_TRUE(text.out.starts_with("Name: ")) << text.out;
  EXPECT_TRUE(text.out.ends_with("Other differing bytes: 6\n")) << text.out;

  EXPECT_EQ(json.status, 1) << json.err;
  // Values keep their JSON types: numbers for the class and attributes, booleans for the two
  // status bits, and null where the text form prints (none). The closing comma shows that more
  // entries follow.
  EXPECT_TRUE(json.out.starts_with(
      "{\"equal\":false,\"fields\":[{\"group\":\"name\",\"field\":\"Name\",\"first\":\"Amy\","
      "\"second\":\"Beth\"},{\"group\":\"class\",\"field\":\"Class\",\"first\":0,\"second\":1},"
      "{\"group\":\"hardcore\",\"field\":\"Hardcore\",\"first\":false,\"second\":true},"
      "{\"group\":\"alive\",\"field\":\"Alive\",\"first\":true,\"second\":false},"
      "{\"group\":\"attribute\",\"field\":\"Strength\",\"first\":30,\"second\":50},"
      "{\"group\":\"attribute\",\"field\":\"New Skills\",\"first\":null,\"second\":3},"))
      << json.out;
  EXPECT_TRUE(Contains(json.out,
                       "{\"group\":\"skill\",\"field\":\"Jab\",\"first\":5,"
                       "\"second\":null}"))
      << json.out;
  // Appearance bytes are two-digit hex strings, not numbers, and they close the list before
  // otherBytes.
  EXPECT_TRUE(json.out.ends_with(
      "{\"group\":\"appearance\",\"field\":\"Head\",\"first\":\"FF\",\"second\":\"03\"}],"
      "\"otherBytes\":6}\n"))
      << json.out;
}

TEST(CliDiff, FilesOfDifferentLengthsDiffer) {
  TempFolder folder;
  FixtureSpec longer;
  // The two characters match and just the tail is longer, so the surplus bytes have no counterpart
  // and no field, and they go into the other-bytes count.
  longer.tail_bytes = 130;
  const std::string a = WriteFixture(folder, "Amy.d2s", {}).string();
  const std::string b = WriteFixture(folder, "Amy.old1", longer).string();
  WriteBytes(folder / "empty", {});

  const CliRun run = RunInProcess({"diff", a, b});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "Other differing bytes: 10\n");

  // An empty file is still readable input for diff: its fields count as absent and the status is
  // 1, not the 2 of a file that cannot be read.
  const CliRun empty = RunInProcess({"diff", a, (folder / "empty").string()});
  EXPECT_EQ(empty.status, 1) << empty.err;
  EXPECT_TRUE(Contains(empty.out, "Name: \"Amy\" -> (none)\n")) << empty.out;
}

TEST(CliDiff, AFileThatCannotBeReadIsTroubleAndUsageErrorsToo) {
  TempFolder folder;
  const std::string a = WriteFixture(folder, "Amy.d2s", {}).string();
  const std::string missing = (folder / "Gone.d2s").string();

  const CliRun run = RunInProcess({"diff", a, missing});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Contains(run.err, "Gone.d2s")) << run.err;
  EXPECT_TRUE(Contains(run.err, "was not found")) << run.err;

  // No file, one file, three files and an unknown option: each must give the usage text and the
  // trouble status, never the 1 that means a difference.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"diff"}, {"diff", a}, {"diff", a, a, a}, {"diff", a, a, "--xml"}}) {
    const CliRun usage = RunInProcess(args);
    EXPECT_EQ(usage.status, 2) << args.size();
    EXPECT_TRUE(Contains(usage.err, "Usage:")) << usage.err;
  }
}

}  // namespace
}  // namespace kestrava::clitest
