// kestrava-cli: the scripting companion of the editor, over the same core.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return kestrava::RunCli(args, std::cout, std::cerr);
}
