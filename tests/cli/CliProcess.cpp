/*
 * Starts the kestrava-cli executable with its standard output and error led into two pipes, and
 * gives back both texts with the exit status. The parent first closes its own write ends, then
 * drains both pipes to their ends, and only then waits for the child. Waiting first could hang, as
 * a child with more output than a pipe holds blocks until someone reads.
 */
#include "CliProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace kestrava::clitest {
namespace {

// Both ends of a pipe, closed when done with. Pipes, unlike files, take the output even while a
// test limits the size of the files this process and its children may write.
class Pipe {
 public:
  Pipe() {
    if (::pipe(ends_.data()) != 0) throw std::runtime_error("cannot make a pipe");
  }
  ~Pipe() {
    for (const int end : ends_) {
      if (end >= 0) ::close(end);
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }
  void CloseWriteEnd() {
    ::close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  std::array<int, 2> ends_{-1, -1};
};

// Reads both pipes to their ends, whichever the child writes first.
void Drain(Pipe& out, Pipe& err, std::string& out_text, std::string& err_text) {
  std::array<pollfd, 2> watched{{{out.ReadEnd(), POLLIN, 0}, {err.ReadEnd(), POLLIN, 0}}};
  std::array<std::string*, 2> texts{&out_text, &err_text};
  int open = 2;
  while (open > 0) {
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot wait for the child's output");
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      std::array<char, 4096> buffer;
      const ssize_t count = ::read(watched[i].fd, buffer.data(), buffer.size());
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        // poll skips an entry whose descriptor is negative, so a pipe at its end no longer wakes
        // the loop. The descriptor itself stays open until the Pipe is destroyed.
        watched[i].fd = -1;
        --open;
      } else {
        texts[i]->append(buffer.data(), static_cast<std::size_t>(count));
      }
    }
  }
}

}  // namespace

CliRun RunKestravaCli(const std::vector<std::string>& args) {
  const std::string program = KESTRAVA_CLI;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into words, so words must keep its size and outlive the posix_spawn call.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  Pipe out;
  Pipe err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out.WriteEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.WriteEnd(), STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out.ReadEnd());
  posix_spawn_file_actions_addclose(&actions, err.ReadEnd());
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  // As long as this process holds a write end, its pipe has no end of file and Drain would wait
  // for ever.
  out.CloseWriteEnd();
  err.CloseWriteEnd();

  CliRun run;
  Drain(out, err, run.out, run.err);
  int wait_status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(child, &wait_status, 0);
  } while (waited < 0 && errno == EINTR);
  // A child killed by a signal has no exit status, so run.status keeps its -1.
  if (waited >= 0 && WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  return run;
}

}  // namespace kestrava::clitest
