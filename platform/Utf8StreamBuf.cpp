#include "platform/Utf8StreamBuf.h"

namespace platform {

namespace {

// The number of bytes of the character a byte starts: 2 to 4 for a lead byte, 0 otherwise.
size_t LeadLength(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t CompleteUtf8Length(std::string_view text) {
  // A character is at most 4 bytes long: only the last 3 can be an unfinished one.
  const size_t earliest = text.size() > 3 ? text.size() - 3 : 0;
  for (size_t start = text.size(); start > earliest;) {
    --start;
    const unsigned char byte = static_cast<unsigned char>(text[start]);
    if (IsContinuation(byte)) continue;
    const size_t length = LeadLength(byte);
    return length > text.size() - start ? start : text.size();
  }
  return text.size();
}

Utf8StreamBuf::~Utf8StreamBuf() {
  if (!held_.empty()) sink_(held_);
}

Utf8StreamBuf::int_type Utf8StreamBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  held_ += traits_type::to_char_type(c);
  Pass();
  return c;
}

std::streamsize Utf8StreamBuf::xsputn(const char* s, std::streamsize n) {
  held_.append(s, static_cast<size_t>(n));
  Pass();
  return n;
}

void Utf8StreamBuf::Pass() {
  const size_t complete = CompleteUtf8Length(held_);
  if (complete == 0) return;
  sink_(std::string_view(held_).substr(0, complete));
  held_.erase(0, complete);
}

}  // namespace platform
