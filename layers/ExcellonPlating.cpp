#include "layers/ExcellonPlating.h"

#include <algorithm>
#include <string>

#include "kztools/kzStrTools.h"
#include "layers/Text.h"
#include "platform/BlankWords.h"

namespace layers {

namespace {

enum class Plating { None, Plated, NonPlated, Optional };

// The comment's text in upper case with blanks, "-" and "_" left out, so that
// "NON-PLATED", "Non Plated" and "NON_PLATED" read alike.
std::string Squeezed(std::string_view text) {
  std::string result;
  for (char c : StrUpperAscii(text)) {
    if (c != ' ' && c != '\t' && c != '_' && c != '-') result += c;
  }
  return result;
}

// A comment that is the plating word itself, perhaps after "TYPE=".
Plating PlatingWord(std::string_view comment) {
  std::string text = Squeezed(comment);
  if (text.rfind("TYPE=", 0) == 0) text = text.substr(5);
  static const char* const kPlated[] = {"PLATED", "PTH", "PLATEDHOLES", "PLATEDTHROUGHHOLES"};
  static const char* const kNonPlated[] = {"NONPLATED", "NPTH", "UNPLATED", "NONPLATEDHOLES",
                                           "NONPLATEDTHROUGHHOLES", "UNPLATEDHOLES"};
  for (const char* word : kPlated) {
    if (text == word) return Plating::Plated;
  }
  for (const char* word : kNonPlated) {
    if (text == word) return Plating::NonPlated;
  }
  return Plating::None;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Allegro's tool table: ";T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity
// = 40", or without the tool number; the plating is one word of the line.
Plating HoleSizePlating(std::string_view comment) {
  const std::vector<std::string_view> words = platform::BlankSeparatedWords(comment);
  size_t first = 0;
  if (!words.empty() && words[0].size() >= 2 && words[0][0] == 'T' && IsDigit(words[0][1])) first = 1;
  if (words.size() <= first || !EqualsIgnoringAsciiCase(words[first], "HOLESIZE")) return Plating::None;
  for (size_t i = first + 1; i < words.size(); ++i) {
    const std::string word = Squeezed(words[i]);
    if (word == "PLATED") return Plating::Plated;
    if (word == "NONPLATED") return Plating::NonPlated;
    if (word == "OPTIONAL") return Plating::Optional;
  }
  return Plating::None;
}

// KiCad's attribute of each tool: "#@! TA.AperFunction,Plated,PTH,ComponentDrill".
Plating ToolAttributePlating(std::string_view comment) {
  constexpr std::string_view kAperFunction = "#@! TA.AperFunction,";
  const std::string_view text = TrimBlanks(comment);
  if (!StartsWithIgnoringAsciiCase(text, kAperFunction)) return Plating::None;
  const std::string_view value = text.substr(kAperFunction.size());
  if (StartsWithIgnoringAsciiCase(value, "Plated,")) return Plating::Plated;
  if (StartsWithIgnoringAsciiCase(value, "NonPlated,")) return Plating::NonPlated;
  return Plating::None;
}

Plating PlatingOf(std::string_view comment) {
  if (Plating word = PlatingWord(comment); word != Plating::None) return word;
  if (Plating tool = HoleSizePlating(comment); tool != Plating::None) return tool;
  return ToolAttributePlating(comment);
}

}  // namespace

MaybeFinding FindingFromPlatingComments(const std::vector<std::string_view>& headLines) {
  std::string plated, nonPlated, optional;  // the first comment of each kind, as written
  for (std::string_view line : headLines) {
    std::string_view text = TrimBlanks(line);
    if (text.empty() || text[0] != ';') continue;
    switch (PlatingOf(text.substr(1))) {
      case Plating::Plated: if (plated.empty()) plated = Quotable(text); break;
      case Plating::NonPlated: if (nonPlated.empty()) nonPlated = Quotable(text); break;
      case Plating::Optional: if (optional.empty()) optional = Quotable(text); break;
      case Plating::None: break;
    }
  }
  // A tool whose plating the maker may choose leaves the file's plating open.
  if (!optional.empty()) return Finding{{FunctionKind::Drill}, {EvidenceKind::PlatingComment, {optional}}};
  if (!plated.empty() && !nonPlated.empty()) {
    return Finding{{FunctionKind::Drill}, {EvidenceKind::PlatingComments, {plated, nonPlated}}};
  }
  if (!plated.empty()) return Finding{{FunctionKind::DrillPlated}, {EvidenceKind::PlatingComment, {plated}}};
  if (!nonPlated.empty()) return Finding{{FunctionKind::DrillNonPlated}, {EvidenceKind::PlatingComment, {nonPlated}}};
  return std::nullopt;
}

}  // namespace layers
