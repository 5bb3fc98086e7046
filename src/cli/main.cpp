// kestrava-cli: the scripting companion of the editor, over the same core.
#include <iostream>

#include "base/Console.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
  const kestrava::ConsoleSession console(argc, argv);
  return kestrava::RunCli(console.Args(), std::cout, std::cerr);
}
