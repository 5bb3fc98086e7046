// Usage errors, --help and --version of kestrava-cli.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "CliTestSupport.h"

namespace kestrava::clitest {
namespace {

TEST(CliUsage, UsageErrorsGiveStatusTwoAndTouchNothing) {
  TempFolder folder;
  const std::string file = WriteFixture(folder, "Amy.d2s", {}).string();
  const FolderContents before = ContentsOf(folder.path());
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob"},
      {"info"},
      {"info", file, "--xml"},
      {"info", file, file},
      {"dump"},
      {"dump", file, "--json"},
      {"set", file},
      {"set", file, "strength"},
      {"set", file, "Strength=5"},
      {"set", file, "foo=1"},
      {"set", file, "skill.4.1=1"},
      {"set", file, "skill.0.1=1"},
      {"set", file, "skill.1.11=1"},
      {"set", file, "skill.1.0=1"},
      {"set", file, "skill.1=1"},
      {"set", file, "waypoint.1.31=1"},
      {"set", file, "waypoint.0.1=1"},
      {"set", file, "waypoint.1.1=2"},
      {"set", file, "waypoints.4=all"},
      {"set", file, "waypoints.1=act5"},
      {"set", file, "appearance.10=FF"},
      {"set", file, "appearance=naked"},
      {"set", file, "class=Druid"},
      {"set", file, "class=5"},
      {"set", file, "difficulty=4"},
      {"set", file, "difficulty=01"},
      {"set", file, "skills=min"},
      // Every edit is read before any is applied.
      {"set", file, "strength=abc", "foo=1"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += " " + arg;
    SCOPED_TRACE(shown);
    const CliRun run = RunInProcess(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "Usage:")) << run.err;
  }
  EXPECT_EQ(ContentsOf(folder.path()), before);
}

TEST(CliUsage, VersionNamesTheProgram) {
  const CliRun run = RunInProcess({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "kestrava-cli 1.0\n");
}

// The key an example edit uses, with the indices of indexed keys left out.
std::string KeyFamily(const std::string& edit) {
  const std::string key = edit.substr(0, edit.find('='));
  return key.substr(0, key.find('.')) + (key.find('.') == std::string::npos ? "" : ".");
}

TEST(CliUsage, HelpGivesAWorkingExampleOfEveryEdit) {
  const CliRun help = RunInProcess({"--help"});
  ASSERT_EQ(help.status, 0);
  std::istringstream lines(help.out);
  std::set<std::string> families;
  std::string line;
  int examples = 0;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find("e.g. ");
    if (at == std::string::npos) continue;
    const std::string example = line.substr(at + 5);
    families.insert(KeyFamily(example));
    ++examples;
    // Each example is an edit that set accepts.
    TempFolder folder;
    const auto file = WriteFixture(folder, "Amy.d2s", {});
    const CliRun run = RunInProcess({"set", file.string(), example});
    EXPECT_EQ(run.status, 0) << example << ": " << run.err;
  }
  const std::set<std::string> every_edit{
      "name",       "class",      "difficulty",  "hardcore",  "alive",      "strength", "energy",
      "dexterity",  "vitality",   "life",        "maxlife",   "mana",       "maxmana",  "stamina",
      "maxstamina", "newskills",  "newstats",    "level",     "experience", "skill.",   "skills",
      "waypoint.",  "waypoints.", "appearance.", "appearance"};
  EXPECT_EQ(families, every_edit);
  EXPECT_EQ(examples, static_cast<int>(every_edit.size()));
  EXPECT_EQ(RunInProcess({"-h"}).out, help.out);
}

}  // namespace
}  // namespace kestrava::clitest
