#pragma once

#include <string>
#include <vector>

namespace kestrava::clitest {

// What one run of the real kestrava-cli gave.
struct CliRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs the kestrava-cli executable of this build with args and waits for it.
CliRun RunKestravaCli(const std::vector<std::string>& args);

}  // namespace kestrava::clitest
