// The command line and the console of a console program: its arguments as UTF-8 (the
// program's text everywhere) and a standard output and error that take UTF-8 text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The arguments after the program's name. On Linux they are argv as given; on Windows the
// UTF-16 command line converted to UTF-8, since argv holds only the ANSI code page.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]);

// While it lives, std::cout and std::cerr take UTF-8 text and show it right. On Windows a
// stream that is a console gets it as UTF-16 (WriteConsoleW), whatever the console's code
// page (936 on a Chinese system); a stream redirected to a file or a pipe gets the UTF-8
// bytes unchanged, with no CR put before LF. Nothing to do on Linux.
class Utf8Console {
 public:
  Utf8Console();
  // Hands on what is still held and gives the streams back their own buffers.
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

  struct Streams;  // the buffers put in place, per system

 private:
  std::unique_ptr<Streams> streams_;
};

}  // namespace platform
