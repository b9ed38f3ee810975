#include "artwork/CoordinateFormat.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "artwork/GerberError.h"

namespace artwork {

namespace {

// 10^0 to 10^22: every power of ten up to 10^22 is a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

[[noreturn]] void BadNumber(std::string_view number) {
  throw GerberFault("坐标数字无法识别：" + std::string(number.substr(0, 30)));
}

}  // namespace

double CoordinateFormat::Value(std::string_view number) const {
  if (number.empty() || number.size() > kMaxCoordinateChars) BadNumber(number);
  const bool negative = number[0] == '-';
  std::string_view digits = (number[0] == '-' || number[0] == '+') ? number.substr(1) : number;
  if (digits.empty()) BadNumber(number);
  bool point = false;
  for (const char c : digits) {
    if (c == '.' && !point) point = true;
    else if (!IsDigit(c)) BadNumber(number);
  }
  if (point) {
    const std::string text(number);
    return std::strtod(text.c_str(), nullptr);
  }
  double value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  int shift = decimalDigits;
  if (omitsTrailingZeros) shift -= integerDigits + decimalDigits - static_cast<int>(digits.size());
  // The powers of ten a double holds exactly come from a table: std::pow gives the same
  // values, at the cost of a call that took a twentieth of reading a KiCad ground pour.
  value /= 0 <= shift && shift < int(std::size(kExactPowersOfTen)) ? kExactPowersOfTen[shift]
                                                                   : std::pow(10.0, shift);
  return negative ? -value : value;
}

CoordinateFormat ParseFormatSpecification(std::string_view body) {
  CoordinateFormat format;
  bool sawX = false;
  size_t at = 0;
  auto digitAt = [&](size_t i) -> int {
    if (i >= body.size() || !IsDigit(body[i])) throw GerberFault("坐标格式（FS）无法识别：" + std::string(body.substr(0, 30)));
    return body[i] - '0';
  };
  while (at < body.size()) {
    const char c = body[at];
    switch (c) {
      case 'L': case 'D': format.omitsTrailingZeros = false; ++at; break;
      case 'T': format.omitsTrailingZeros = true; ++at; break;
      case 'A': format.incremental = false; ++at; break;
      case 'I': format.incremental = true; ++at; break;
      case 'X': case 'Y': {
        const int integer = digitAt(at + 1), decimals = digitAt(at + 2);
        if (integer > kMaxFormatDigits || decimals > kMaxFormatDigits) {
          throw GerberFault("坐标格式（FS）的位数过多");
        }
        if (c == 'X' || !sawX) {
          format.integerDigits = integer;
          format.decimalDigits = decimals;
        }
        sawX = sawX || c == 'X';
        at += 3;
        break;
      }
      case 'N': case 'G': case 'M':  // sequence, preparatory and misc. code digits: of no use here
        digitAt(at + 1);
        at += 2;
        break;
      default:
        throw GerberFault("坐标格式（FS）无法识别：" + std::string(body.substr(0, 30)));
    }
  }
  return format;
}

}  // namespace artwork
