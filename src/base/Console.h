#pragma once

#include <string>
#include <vector>

namespace kestrava {

// A program's meeting with the system's console and command line, so that kestrava-cli and the
// editor give the same bytes everywhere. On Windows the arguments are read as UTF-16 and handed on
// as UTF-8 (file names outside the ANSI code page work), standard output and error are binary (a
// line ends in
// "\n" as on Linux, never "\r\n"), and a console shows UTF-8 while the program runs; the
// console's code page is restored when the session ends. Elsewhere the arguments are taken as
// they are.
class ConsoleSession {
 public:
  ConsoleSession(int argc, char** argv);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // The arguments without the program's name, in UTF-8.
  const std::vector<std::string>& Args() const { return args_; }

  // A window program has no console of its own on Windows: when it answers on the command line
  // (--help, --version), this sends its output to the console of the prompt that started it,
  // unless the output already goes somewhere (a pipe, a file). Nothing elsewhere.
  void AttachToParentConsole();

 private:
#ifdef _WIN32
  void SetUpOutput();
#endif

  std::vector<std::string> args_;
  unsigned int saved_code_page_ = 0;  // the console's output code page to restore, 0 for none
};

}  // namespace kestrava
