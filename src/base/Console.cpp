/*
 * Hands on the program's arguments and readies its output streams, with one implementation for
 * Windows and a nearly empty one for other systems. On Windows the constructor sets up the output,
 * attaching to a parent console sets it up again, and the destructor puts the code page back.
 */
#include "base/Console.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>
#endif

namespace kestrava {

#ifdef _WIN32

namespace {

std::string Utf8(const wchar_t* wide) {
  // With -1 as the length the count includes the terminating zero, so 1 means an empty text and 0
  // a failure.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the terminating zero
  return text;
}

}  // namespace

ConsoleSession::ConsoleSession(int, char**) {
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args_.push_back(Utf8(wide[i]));
    LocalFree(wide);
  }
  SetUpOutput();
}

void ConsoleSession::SetUpOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // GetConsoleOutputCP gives 0 when the process has no console, as with output to a pipe.
  if (saved_code_page_ == 0) saved_code_page_ = GetConsoleOutputCP();
  if (saved_code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
}

void ConsoleSession::AttachToParentConsole() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  // A valid handle means the output already goes somewhere, and reopening would take it away from
  // there.
  if (output != nullptr && output != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) return;
  if (std::freopen("CONOUT$", "w", stderr) == nullptr) return;
  // Writes made without a console may have left the streams in a failed state, in which they drop
  // all output.
  std::cout.clear();
  std::cerr.clear();
  // The reopened streams are in text mode and the console is a new one, so both settings are made
  // again.
  SetUpOutput();
}

ConsoleSession::~ConsoleSession() {
  // Everything written must reach the console while it still reads UTF-8.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (saved_code_page_ != 0) SetConsoleOutputCP(saved_code_page_);
}

#else

ConsoleSession::ConsoleSession(int argc, char** argv) : args_(argv + 1, argv + argc) {}

ConsoleSession::~ConsoleSession() = default;

void ConsoleSession::AttachToParentConsole() {}

#endif

}  // namespace kestrava
