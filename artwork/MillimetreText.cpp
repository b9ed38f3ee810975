#include "artwork/MillimetreText.h"

#include <charconv>
#include <cmath>

namespace artwork {

std::string MillimetreText(double mm, int decimals) {
  if (!std::isfinite(mm)) return "?";
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, mm, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "?";
  std::string s(text, result.ptr);
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string PointText(Point p) {
  std::string text = "(";
  text.append(MillimetreText(p.x, kSizeDecimals)).append(", ").append(MillimetreText(p.y, kSizeDecimals)).append(")");
  return text;
}

}  // namespace artwork
