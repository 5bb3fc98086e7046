// The kestrava-cli program itself, started as a script starts it: its exit status, which stream
// takes what, and output bytes that are those of its commands run in this process (on Windows:
// binary streams, no "\r\n"). The other tests run the commands in this process.
#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace kestrava::clitest {
namespace {

TEST(CliProgram, ExitStatusAndStreamsAreThoseOfItsCommands) {
  TempFolder folder;
  const std::string file = WriteFixture(folder, "Amy.d2s", {}).string();
  const std::string missing = (folder / "Gone.d2s").string();
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--version"}, kExitDone},
      {{"info", file}, kExitDone},
      {{"info", file, "--json"}, kExitDone},
      {{"dump", file}, kExitDone},
      {{"diff", file, file}, kExitDone},
      {{"backups", file, "--json"}, kExitDone},
      {{"info", missing}, kExitRefused},
      {{"set", file, "strength=abc"}, kExitRefused},
      {{}, kExitUsage},
      {{"set", file, "foo=1"}, kExitUsage},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += " " + arg;
    SCOPED_TRACE(shown);
    const CliRun program = RunKestravaCli(c.args);
    const CliRun here = RunInProcess(c.args);
    EXPECT_EQ(program.status, c.status);
    EXPECT_EQ(here.status, c.status);
    EXPECT_EQ(program.out, here.out);
    EXPECT_EQ(program.err, here.err);
  }
}

TEST(CliProgram, SetSavesTheFile) {
  TempFolder folder;
  const auto file = WriteFixture(folder, "Amy.d2s", {});
  fixtures::FixtureSpec saved;
  saved.strength = 61;

  const CliRun run = RunKestravaCli({"set", file.string(), "strength=61"});
  EXPECT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ContentsOf(folder.path()), (FolderContents{{"Amy.d2s", fixtures::BuildFixture(saved)},
                                                       {"Amy.old1", fixtures::BuildFixture({})}}));
}

}  // namespace
}  // namespace kestrava::clitest
