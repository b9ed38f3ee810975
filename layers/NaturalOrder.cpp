#include "layers/NaturalOrder.h"

#include "platform/Ascii.h"

namespace layers {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at pos, without its leading zeros (so its length orders it).
std::string_view DigitRun(std::string_view s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  size_t first = start;
  while (first + 1 < pos && s[first] == '0') ++first;
  return s.substr(first, pos - first);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = DigitRun(a, i), y = DigitRun(b, j);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      continue;
    }
    const unsigned char x = static_cast<unsigned char>(platform::AsciiUpper(a[i])),
                        y = static_cast<unsigned char>(platform::AsciiUpper(b[j]));
    if (x != y) return x < y;
    ++i, ++j;
  }
  return a.size() - i < b.size() - j;
}

}  // namespace layers
