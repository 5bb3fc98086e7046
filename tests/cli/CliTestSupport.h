#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "FixtureBuilder.h"
#include "TempFolder.h"
#include "cli/Cli.h"

namespace kestrava::clitest {

using fixtures::ContentsOf;
using fixtures::FolderContents;
using fixtures::TempFolder;
using fixtures::WriteFixture;
using Bytes = std::vector<std::uint8_t>;

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs kestrava-cli's commands in this process, as its main() does, and keeps what they print.
// Starting the program is left to the few tests about the program itself (CliProgramTest.cpp):
// under Wine every start costs a second or more.
inline CliRun RunInProcess(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunCli(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace kestrava::clitest
