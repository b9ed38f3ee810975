#include "artwork/GerberJobSpecs.h"

#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

// No number in a job file is longer.
constexpr size_t kMaxNumberChars = 32;

// Reads JSON just deep enough to walk the members of objects and take strings and numbers;
// every other value is skipped by its brackets. Fails by returning false, never beyond the
// text's end.
class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : text_(text) {}

  bool Consume(char c) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Peek(char c) {
    SkipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }

  bool String(std::string& out) {
    out.clear();
    if (!Consume('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      if (e == 'u') {
        if (!Unicode(out)) return false;
      } else {
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e;
      }
    }
    return false;
  }

  std::optional<double> Number() {
    SkipBlanks();
    const size_t start = at_;
    while (at_ < text_.size() && std::string_view("+-.0123456789eE").find(text_[at_]) != std::string_view::npos) ++at_;
    const std::string_view number = text_.substr(start, at_ - start);
    if (number.empty() || number.size() > kMaxNumberChars) return std::nullopt;
    return Decimal(number);
  }

  // Skips one value of any kind.
  bool SkipValue() {
    SkipBlanks();
    if (at_ >= text_.size()) return false;
    std::string ignored;
    if (text_[at_] == '"') return String(ignored);
    if (text_[at_] != '{' && text_[at_] != '[') {
      while (at_ < text_.size() && std::string_view(",}] \t\r\n").find(text_[at_]) == std::string_view::npos) ++at_;
      return true;
    }
    size_t depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        if (!String(ignored)) return false;
        continue;
      }
      ++at_;
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return true;
    }
    return false;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
  }

  // "\uXXXX" as UTF-8; a surrogate half becomes U+FFFD.
  bool Unicode(std::string& out) {
    if (at_ + 4 > text_.size()) return false;
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[at_++];
      const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (digit < 0) return false;
      code = code * 16 + static_cast<unsigned>(digit);
    }
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // A plain decimal with an optional exponent, read without the locale.
  static std::optional<double> Decimal(std::string_view n) {
    size_t i = 0;
    const bool negative = n[i] == '-';
    if (n[i] == '-' || n[i] == '+') ++i;
    double value = 0, scale = 1;
    bool digits = false, point = false;
    for (; i < n.size() && n[i] != 'e' && n[i] != 'E'; ++i) {
      if (n[i] == '.' && !point) {
        point = true;
      } else if (n[i] >= '0' && n[i] <= '9') {
        digits = true;
        value = value * 10 + (n[i] - '0');
        if (point) scale *= 10;
      } else {
        return std::nullopt;
      }
    }
    if (!digits) return std::nullopt;
    value /= scale;
    if (i < n.size()) {
      int exponent = 0;
      bool negativeExponent = false;
      ++i;
      if (i < n.size() && (n[i] == '-' || n[i] == '+')) negativeExponent = n[i++] == '-';
      if (i == n.size()) return std::nullopt;
      for (; i < n.size(); ++i) {
        if (n[i] < '0' || n[i] > '9') return std::nullopt;
        exponent = std::min(exponent * 10 + (n[i] - '0'), 400);
      }
      value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Calls member(name) for each member of the object at the cursor; member reads the value.
template <class Member>
bool ForEachMember(JsonCursor& cursor, Member member) {
  if (!cursor.Consume('{')) return false;
  if (cursor.Consume('}')) return true;
  std::string name;
  do {
    if (!cursor.String(name) || !cursor.Consume(':') || !member(name)) return false;
  } while (cursor.Consume(','));
  return cursor.Consume('}');
}

bool ReadSize(JsonCursor& cursor, JobSpecs& specs) {
  return ForEachMember(cursor, [&](const std::string& name) {
    if (name == "X") return (specs.widthMm = cursor.Number()).has_value();
    if (name == "Y") return (specs.heightMm = cursor.Number()).has_value();
    return cursor.SkipValue();
  });
}

bool ReadGeneralSpecs(JsonCursor& cursor, JobSpecs& specs) {
  return ForEachMember(cursor, [&](const std::string& name) {
    if (name == "BoardThickness") return (specs.thicknessMm = cursor.Number()).has_value();
    if (name == "Size" && cursor.Peek('{')) return ReadSize(cursor, specs);
    if (name == "Finish" && cursor.Peek('"')) {
      std::string finish;
      if (!cursor.String(finish)) return false;
      if (finish != "None") specs.finish = finish;
      return true;
    }
    return cursor.SkipValue();
  });
}

}  // namespace

JobSpecs ReadJobSpecs(std::string_view json, const std::string& jobFileName) {
  JobSpecs specs;
  specs.jobFileName = jobFileName;
  JsonCursor cursor(json);
  ForEachMember(cursor, [&](const std::string& name) {
    if (name == "GeneralSpecs" && cursor.Peek('{')) return ReadGeneralSpecs(cursor, specs);
    return cursor.SkipValue();
  });
  return specs;
}

}  // namespace artwork
