#include "artwork/ExcellonTools.h"

#include <string>
#include <vector>

#include "artwork/ExcellonFormat.h"
#include "artwork/GerberReader.h"
#include "platform/Ascii.h"
#include "platform/BlankWords.h"

namespace artwork {

namespace {

constexpr double kMillimetresPerMil = kMillimetresPerInch / 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The comment in upper case with blanks, "-" and "_" left out: "NON-PLATED", "Non Plated"
// and "NON_PLATED" read alike.
std::string Squeezed(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '_' && c != '-') result += platform::AsciiUpper(c);
  }
  return result;
}

// An unsigned decimal number such as "12.0" or "1."; nothing for any other text.
std::optional<double> UnsignedNumber(std::string_view text) {
  if (text.empty() || text.size() > kMaxExcellonNumberChars) return std::nullopt;
  double value = 0, fraction = 1;
  bool point = false, digit = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c)) {
      digit = true;
      value = value * 10 + (c - '0');
      if (point) fraction *= 10;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return value / fraction;
}

// "T01" as a tool number.
std::optional<int> ToolWord(std::string_view word) {
  if (word.size() < 2 || platform::AsciiUpper(word[0]) != 'T') return std::nullopt;
  int number = 0;
  for (const char c : word.substr(1)) {
    if (!IsDigit(c) || number > kMaxToolNumber) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// A comment that is the plating word itself, perhaps after "TYPE=".
std::optional<bool> PlatingWord(std::string_view comment) {
  std::string text = Squeezed(comment);
  if (text.starts_with("TYPE=")) text = text.substr(5);
  if (text == "PLATED" || text == "PTH") return true;
  if (text == "NONPLATED" || text == "NPTH" || text == "UNPLATED") return false;
  return std::nullopt;
}

// KiCad's attributes: "#@! TA.AperFunction,Plated,..." or "#@! TF.FileFunction,NonPlated,...".
std::optional<bool> AttributePlating(std::string_view comment, std::string_view attribute) {
  const std::string_view text = Trimmed(comment);
  if (!platform::StartsWithIgnoringAsciiCase(text, attribute)) return std::nullopt;
  const std::string_view value = text.substr(attribute.size());
  if (platform::StartsWithIgnoringAsciiCase(value, "Plated,")) return true;
  if (platform::StartsWithIgnoringAsciiCase(value, "NonPlated,")) return false;
  return std::nullopt;
}

}  // namespace

void ExcellonTools::ReadComment(std::string_view comment) {
  if (ReadHoleSize(comment)) return;
  if (std::optional<bool> word = PlatingWord(comment)) {
    nextPlating_ = word;
  } else if (std::optional<bool> tool = AttributePlating(comment, "#@! TA.AperFunction,")) {
    nextPlating_ = tool;
  } else if (std::optional<bool> file = AttributePlating(comment, "#@! TF.FileFunction,")) {
    filePlating_ = file;
  }
}

// Allegro's line: the tool, "Holesize", its index, "=", the size, and among the words that
// follow the plating and the unit of the size.
bool ExcellonTools::ReadHoleSize(std::string_view comment) {
  const std::vector<std::string_view> words = platform::BlankSeparatedWords(comment);
  size_t at = 0;
  std::optional<int> number = words.empty() ? std::nullopt : ToolWord(words[0]);
  if (number) at = 1;
  if (words.size() < at + 4 || !platform::EqualsIgnoringAsciiCase(words[at], "HOLESIZE")) return false;
  const std::optional<double> index = UnsignedNumber(words[at + 1]);
  const std::optional<double> size = UnsignedNumber(words[at + 3]);
  if (!index || !size || words[at + 2] != "=") return false;
  if (!number && *index >= 1 && *index <= kMaxToolNumber) number = static_cast<int>(*index);
  if (!number) return false;
  std::optional<bool> plated;
  bool inches = true;
  for (size_t i = at + 4; i < words.size(); ++i) {
    const std::string word = Squeezed(words[i]);
    if (word == "PLATED") plated = true;
    else if (word == "NONPLATED") plated = false;
    else if (word == "MM") inches = false;
  }
  const double diameterMm = *size * (inches ? kMillimetresPerMil : 1.0);
  if (diameterMm > kMaxCoordinateMm) return false;
  tableInInches_ = inches;
  tools_[*number] = ExcellonTool{diameterMm, plated};
  return true;
}

std::optional<bool> ExcellonTools::PlatingForNext() const { return nextPlating_ ? nextPlating_ : filePlating_; }

void ExcellonTools::Define(int number, std::optional<double> diameterMm) {
  const bool selectedOnly = !diameterMm && tools_.count(number) != 0;
  ExcellonTool& tool = tools_[number];
  if (diameterMm) tool.diameterMm = diameterMm;
  // A bare "T1" in the body selects a tool defined before: the plating stated for later
  // tools of the table is not its own.
  if (!tool.plated && !selectedOnly) tool.plated = PlatingForNext();
}

ExcellonTool ExcellonTools::Get(int number) const {
  const auto found = tools_.find(number);
  if (found == tools_.end()) return ExcellonTool{std::nullopt, PlatingForNext()};
  return found->second;
}

}  // namespace artwork
