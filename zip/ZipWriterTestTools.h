// Helpers for the tests of the zip run, new archives and updates alike: a writer whose
// record limits a test may shrink, the message of a failed run, random bytes that do not
// compress, and a child process for limits that must not outlive one test.
#pragma once

#include <stdio.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <random>
#include <string>

#include "zip/ZipWriter.h"

namespace ziptest {

// Gives the protected parts to the tests: the record limits, a small enough reach.
class TestWriter : public TZipWriter {
 public:
  using TZipWriter::entryLimit_;
  using TZipWriter::offsetLimit_;
};

// The message of the exception that ends the run, or "" when it succeeds.
inline std::string ErrorOf(TZipWriter& writer) {
  try {
    writer.BuildArchive();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

inline std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

#ifndef _WIN32
// Runs body in a child process (so limits set there stay there) and returns its exit code.
template <class Body>
int InChild(Body body) {
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}
#endif

}  // namespace ziptest
