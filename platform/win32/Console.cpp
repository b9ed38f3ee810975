// The Windows console program's arguments (GetCommandLineW, CommandLineToArgvW) and its
// output: UTF-16 to a console (WriteConsoleW), the UTF-8 bytes to a file or a pipe.
#include "platform/Console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/Utf8StreamBuf.h"
#include "platform/win32/WinApi.h"
// After windows.h, which it builds on.
#include <shellapi.h>

namespace platform {

std::vector<std::string> CommandLineArguments(int, char*[]) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(win32::Narrow(wide[i]));
  LocalFree(wide);
  return args;
}

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

// One standard stream turned to the console: its text goes out as UTF-16, so that the
// console's code page never garbles it. A failed write has nowhere to be reported.
class ConsoleStream {
 public:
  ConsoleStream(std::ostream& stream, HANDLE console)
      : stream_(stream), buffer_([console](std::string_view text) { Write(console, text); }),
        own_(stream.rdbuf(&buffer_)) {}
  ~ConsoleStream() {
    stream_.flush();
    stream_.rdbuf(own_);
  }
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;

 private:
  static void Write(HANDLE console, std::string_view text) {
    const std::wstring wide = win32::Widen(text);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }

  std::ostream& stream_;
  Utf8StreamBuf buffer_;
  std::streambuf* own_;
};

}  // namespace

struct Utf8Console::Streams {
  std::optional<ConsoleStream> out, err;
};

Utf8Console::Utf8Console() : streams_(std::make_unique<Streams>()) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  // Text mode would turn each LF into CR LF: redirected output has the bytes of Linux.
  if (IsConsole(out)) streams_->out.emplace(std::cout, out);
  else _setmode(_fileno(stdout), _O_BINARY);
  if (IsConsole(err)) streams_->err.emplace(std::cerr, err);
  else _setmode(_fileno(stderr), _O_BINARY);
}

Utf8Console::~Utf8Console() = default;

}  // namespace platform
