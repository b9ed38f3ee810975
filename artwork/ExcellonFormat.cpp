#include "artwork/ExcellonFormat.h"

#include <cmath>

#include "artwork/ExcellonError.h"

namespace artwork {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void BadNumber(std::string_view number) {
  throw ExcellonFault("数字无法识别：" + std::string(number.substr(0, kMaxExcellonNumberChars)));
}

// Digits with at most one decimal point, read by hand so that no locale changes the point.
double DecimalValue(std::string_view digits) {
  double value = 0, fraction = 1;
  bool point = false;
  for (const char c : digits) {
    if (c == '.') {
      point = true;
      continue;
    }
    value = value * 10 + (c - '0');
    if (point) fraction *= 10;
  }
  return value / fraction;
}

}  // namespace

double ExcellonFormat::Millimetres(std::string_view number) const {
  if (number.empty() || number.size() > kMaxExcellonNumberChars) BadNumber(number);
  const bool negative = number[0] == '-';
  const std::string_view digits = (number[0] == '-' || number[0] == '+') ? number.substr(1) : number;
  if (digits.empty() || digits == ".") BadNumber(number);
  bool point = false;
  for (const char c : digits) {
    if (c == '.' && !point) point = true;
    else if (!IsDigit(c)) BadNumber(number);
  }
  double value = DecimalValue(digits);
  if (!point) {
    // Without a point the digits are scaled: from the left when trailing zeros may be
    // missing, from the right otherwise.
    const int shift = keepsLeadingZeros ? static_cast<int>(digits.size()) - integerDigits : decimalDigits;
    value /= std::pow(10.0, shift);
  }
  value *= Scale();
  return negative ? -value : value;
}

std::string InferenceNote(const ExcellonFormat& format) {
  std::string unstated;
  auto add = [&](const char* what) { unstated += (unstated.empty() ? "" : "、") + std::string(what); };
  if (!format.unitStated) add("单位");
  if (!format.digitsStated) add("坐标格式");
  if (!format.zerosStated) add("省略的零");
  if (unstated.empty()) return {};
  const bool inch = format.unit == ExcellonUnit::Inch;
  return "没有写明" + unstated + "，按 " + std::to_string(format.integerDigits) + ":" +
         std::to_string(format.decimalDigits) + (inch ? " 英寸" : " 毫米") + "、" +
         (format.keepsLeadingZeros ? "省略后导零" : "省略前导零") + "读取";
}

}  // namespace artwork
