#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kestrava::fixtures {

// Runs body in a forked copy of this process and returns its exit status, or 128 + the signal
// that ended it. The child ends with _exit: no destructor, no atexit handler, as after a kill.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace kestrava::fixtures
