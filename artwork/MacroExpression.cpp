#include "artwork/MacroExpression.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "artwork/GerberError.h"

namespace artwork {

namespace {

class ExpressionParser {
 public:
  ExpressionParser(std::string_view text, const MacroVariables& variables)
      : text_(text), variables_(variables) {}

  double Whole() {
    const double value = Sum(0);
    SkipSpaces();
    if (at_ != text_.size()) Fail("表达式中有多余的字符");
    if (!std::isfinite(value)) Fail("表达式的值不是有限数（除以零或溢出）");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw GerberFault(why + "：" + std::string(text_.substr(0, 60)));
  }

  void SkipSpaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  bool Take(char c) {
    SkipSpaces();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  double Sum(int depth) {
    double value = Product(depth);
    for (;;) {
      if (Take('+')) value += Product(depth);
      else if (Take('-')) value -= Product(depth);
      else return value;
    }
  }

  double Product(int depth) {
    double value = Factor(depth);
    for (;;) {
      if (Take('x') || Take('X')) value *= Factor(depth);
      else if (Take('/')) value /= Factor(depth);
      else return value;
    }
  }

  double Factor(int depth) {
    if (depth > kMaxExpressionDepth) Fail("表达式嵌套过深");
    if (Take('-')) return -Factor(depth + 1);
    if (Take('+')) return Factor(depth + 1);
    if (Take('(')) {
      const double value = Sum(depth + 1);
      if (!Take(')')) Fail("表达式缺少右括号");
      return value;
    }
    SkipSpaces();
    if (at_ < text_.size() && text_[at_] == '$') return Variable();
    return Number();
  }

  double Variable() {
    const size_t begin = at_++;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    const auto found = variables_.find(MacroVariableNumber(text_.substr(begin, at_ - begin)));
    return found == variables_.end() ? 0.0 : found->second;
  }

  double Number() {
    const size_t begin = at_;
    bool digits = false;
    while (at_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
      digits = digits || text_[at_] != '.';
      ++at_;
    }
    if (!digits) Fail("表达式中缺少数字");
    // from_chars rounds as strtod does (to the nearest double) without its locale and
    // copy into a terminated string: a tenth of the instructions a number, where strtod
    // took 6% of reading KiCad's custom pads, whose macros are written out in decimals.
    // Numbers out of a double's range leave from_chars and go on to strtod as before.
    const char* first = text_.data() + begin;
    const char* last = text_.data() + at_;
    double value = 0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec == std::errc() && read.ptr == last) return value;
    const std::string number(first, last);
    char* end = nullptr;
    value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size()) Fail("表达式中的数字无法识别");
    return value;
  }

  std::string_view text_;
  const MacroVariables& variables_;
  size_t at_ = 0;
};

}  // namespace

int MacroVariableNumber(std::string_view name) {
  if (name.size() < 2 || name[0] != '$') throw GerberFault("宏变量应写作 $ 加编号");
  int number = 0;
  for (const char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) throw GerberFault("宏变量应写作 $ 加编号");
    number = number * 10 + (c - '0');
    if (number > kMaxMacroVariable) {
      throw GerberFault("宏变量编号超过 " + std::to_string(kMaxMacroVariable));
    }
  }
  if (number == 0) throw GerberFault("宏变量编号从 1 开始");
  return number;
}

double EvaluateMacroExpression(std::string_view text, const MacroVariables& variables) {
  return ExpressionParser(text, variables).Whole();
}

}  // namespace artwork
