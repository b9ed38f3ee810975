// A shell command run from a test on Linux: the quoting that makes any text one word of
// such a command, and what the command printed on standard output and how it exited. The
// Windows tests, run under Wine, have no POSIX shell to run it.
#pragma once

#include <stdio.h>

#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace platform::testing {

// text in single quotes, each of its own single quotes closed, escaped and reopened.
inline std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

#ifndef _WIN32

struct ShellRun {
  int status = -1;  // the exit status; -1 when the command could not start or did not exit
  std::string out;  // standard output
};

inline ShellRun RunShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

#endif

}  // namespace platform::testing
