// A stream buffer that hands the UTF-8 text written to it to a sink in whole characters:
// a character split across two writes is held back until its last byte arrives. This is
// what a sink that converts to another encoding (the Windows console's UTF-16) needs.
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace platform {

// The length of text without the start of a UTF-8 character at its end whose remaining
// bytes are still to come; bytes that can never become a valid character are not held.
size_t CompleteUtf8Length(std::string_view text);

class Utf8StreamBuf : public std::streambuf {
 public:
  using Sink = std::function<void(std::string_view text)>;
  explicit Utf8StreamBuf(Sink sink) : sink_(std::move(sink)) {}
  // Hands on what is held back, whole or not: nothing more will follow.
  ~Utf8StreamBuf() override;
  Utf8StreamBuf(const Utf8StreamBuf&) = delete;
  Utf8StreamBuf& operator=(const Utf8StreamBuf&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  void Pass();

  Sink sink_;
  std::string held_;  // bytes not yet handed on: at most the start of one character
};

}  // namespace platform
