// RunKestravaCli on Windows: the program started with CreateProcessW, its output read from pipes.
#include <windows.h>

#include <array>
#include <stdexcept>
#include <string>
#include <thread>

#include "CliProcess.h"

namespace kestrava::clitest {
namespace {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) throw std::runtime_error("an argument is not UTF-8: " + utf8);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), size);
  return wide;
}

// One argument as the C runtime's command-line parser gives it back unchanged: quoted when it
// holds white space or quotes, with the backslashes before a quote doubled.
std::wstring QuoteArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

// Both ends of a pipe whose write end the child inherits; closed when done with.
class Pipe {
 public:
  Pipe() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read_, &write_, &inherit, 0) ||
        !SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0)) {
      throw std::runtime_error("cannot make a pipe");
    }
  }
  ~Pipe() {
    CloseHandle(read_);
    CloseWriteEnd();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  HANDLE ReadEnd() const { return read_; }
  HANDLE WriteEnd() const { return write_; }
  void CloseWriteEnd() {
    if (write_ != nullptr) CloseHandle(write_);
    write_ = nullptr;
  }

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

std::string ReadAll(HANDLE pipe) {
  std::string text;
  std::array<char, 4096> buffer;
  DWORD count = 0;
  while (ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) &&
         count > 0) {
    text.append(buffer.data(), count);
  }
  return text;
}

}  // namespace

CliRun RunKestravaCli(const std::vector<std::string>& args) {
  const std::wstring program = Widen(KESTRAVA_CLI);
  std::wstring command_line = QuoteArgument(program);
  for (const std::string& arg : args) command_line += L" " + QuoteArgument(Widen(arg));

  Pipe out;
  Pipe err;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out.WriteEnd();
  startup.hStdError = err.WriteEnd();
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    throw std::runtime_error("cannot start " + std::string(KESTRAVA_CLI));
  }
  CloseHandle(process.hThread);
  out.CloseWriteEnd();
  err.CloseWriteEnd();

  CliRun run;
  // Either pipe may fill while the other is read, so each has its own reader.
  std::thread err_reader([&run, &err] { run.err = ReadAll(err.ReadEnd()); });
  run.out = ReadAll(out.ReadEnd());
  err_reader.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace kestrava::clitest
