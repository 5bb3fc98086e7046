#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrava {

// Exit statuses of kestrava-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // a message: a file that cannot be loaded, an edit refused
inline constexpr int kExitUsage = 2;

// Runs kestrava-cli with its arguments (the program's name left out): results to out, the
// editor's messages and usage errors to err. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrava
