#include "layers/ExcellonShape.h"

#include "layers/Text.h"

namespace layers {

namespace {

// Statements whose shape is checked; a drill program's opening lines show what it is, and
// past them only the end of the program is looked for.
constexpr int kStatementsChecked = 64;
// No NC statement of a drill program is longer than this.
constexpr size_t kLongestStatement = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
using platform::IsAsciiUpper;

bool IsComment(std::string_view text) { return !text.empty() && text[0] == ';'; }

// Empty, or NUL bytes only (the leader and trailer of a punched tape, a file's padding), or
// the end-of-file byte (0x1A) that DOS-era tools append.
bool IsBlank(std::string_view text) {
  constexpr std::string_view kPadding("\0\x1A", 2);
  return text.find_first_not_of(kPadding) == std::string_view::npos;
}

// "M47,Top side first": a message for the operator, which may say anything.
bool IsOperatorMessage(std::string_view text) { return text.substr(0, 3) == "M47"; }

// Upper-case words, numbers and the punctuation of NC codes ("T01C0.035F200S65",
// "METRIC,TZ,000.000", "G00X001000Y002000"); no blank, no lower case, no Gerber "*".
bool IsNcStatement(std::string_view text) {
  if (IsOperatorMessage(text)) return true;
  if (text.size() > kLongestStatement || !(IsAsciiUpper(text[0]) || text[0] == '%')) return false;
  for (char c : text) {
    const bool allowed = IsAsciiUpper(c) || IsDigit(c) || c == '.' || c == ',' || c == '+' || c == '-' || c == '%' ||
                         c == '/' || c == ':' || c == '=';
    if (!allowed) return false;
  }
  return true;
}

// text after a leading "G00", "G01", ... (route moves carry their coordinates after them).
std::string_view WithoutGCode(std::string_view text) {
  if (text.size() < 2 || text[0] != 'G' || !IsDigit(text[1])) return text;
  size_t at = 1;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(at);
}

bool IsCoordinate(std::string_view text) {
  text = WithoutGCode(text);
  return text.size() >= 2 && (text[0] == 'X' || text[0] == 'Y') &&
         (IsDigit(text[1]) || text[1] == '-' || text[1] == '+' || text[1] == '.');
}

// "T01" selects a tool, "T01C0.8" (perhaps with feeds and speeds) defines one.
bool IsTool(std::string_view text) { return text.size() >= 2 && text[0] == 'T' && IsDigit(text[1]); }

bool IsEndOfProgram(std::string_view text) { return text == "M30" || text == "M00"; }

// A route program cuts with the tool down ("M15") along linear moves ("G01X...Y...").
bool IsToolDown(std::string_view text) { return text == "M15"; }
bool IsLinearMove(std::string_view text) { return text.substr(0, 3) == "G01" && IsCoordinate(text); }

bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word &&
         (text.size() == word.size() || text[word.size()] == ',' || text[word.size()] == ' ');
}

bool IsHeaderMark(std::string_view text) {
  return text == "%" || text == "G90" || text == "G05" || text == "M71" || text == "M72" ||
         StartsWithWord(text, "METRIC") || StartsWithWord(text, "INCH") || StartsWithWord(text, "FMAT");
}

// text after a leading tool number: "Holesize 1. = ..." of "T01 Holesize 1. = ...".
std::string_view AfterToolNumber(std::string_view text) {
  if (!IsTool(text)) return text;
  size_t at = 1;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return TrimBlanks(text.substr(at));
}

// ";Holesize 1. = 12.0 PLATED MILS" or ";T01 Holesize 1. = ...": Allegro's tool table.
bool IsHoleSizeComment(std::string_view comment) {
  return StartsWithIgnoringAsciiCase(AfterToolNumber(TrimBlanks(comment.substr(1))), "HOLESIZE");
}

bool IsHeaderComment(std::string_view comment) {
  const std::string_view text = TrimBlanks(comment.substr(1));
  return StartsWithIgnoringAsciiCase(text, "LEADER:") || StartsWithIgnoringAsciiCase(text, "FILE_FORMAT=") ||
         StartsWithIgnoringAsciiCase(text, "TYPE=");
}

// What the lines of a program without a header have shown so far.
struct Shape {
  bool coordinate = false;
  bool tool = false;
  bool toolDown = false;
  bool linearMove = false;
  bool mark = false;
  bool end = false;

  void ReadComment(std::string_view comment) {
    tool = tool || IsHoleSizeComment(comment);
    mark = mark || IsHeaderComment(comment);
  }

  void ReadStatement(std::string_view statement) {
    coordinate = coordinate || IsCoordinate(statement);
    tool = tool || IsTool(statement);
    toolDown = toolDown || IsToolDown(statement);
    linearMove = linearMove || IsLinearMove(statement);
    mark = mark || IsHeaderMark(statement);
    end = end || IsEndOfProgram(statement);
  }

  bool IsProgram() const {
    const bool cuts = tool || (toolDown && linearMove);
    return coordinate && cuts && (end || mark);
  }
};

bool HasEndOfProgram(std::string_view text) {
  for (std::string_view line : SplitLines(text)) {
    if (IsEndOfProgram(TrimBlanks(line))) return true;
  }
  return false;
}

}  // namespace

bool OpensWithM48(const std::vector<std::string_view>& headLines) {
  auto line = headLines.begin();
  for (; line != headLines.end(); ++line) {
    const std::string_view text = TrimBlanks(*line);
    // Comments, and the "%" with which some tools (Eagle) open the header, may come first.
    if (IsBlank(text) || IsComment(text) || text == "%") continue;
    if (text != "M48") return false;
    break;
  }
  if (line == headLines.end()) return false;
  // A line "M48" alone is no program: the header goes on with units, tools or its end.
  int statements = 0;
  for (++line; line != headLines.end() && statements < kStatementsChecked; ++line) {
    const std::string_view text = TrimBlanks(*line);
    if (IsBlank(text) || IsComment(text)) continue;
    ++statements;
    if (IsTool(text) || IsHeaderMark(text) || IsCoordinate(text) || IsEndOfProgram(text)) return true;
  }
  return false;
}

bool IsHeaderlessExcellon(const std::vector<std::string_view>& headLines, std::string_view tail) {
  Shape shape;
  int statements = 0;
  for (std::string_view line : headLines) {
    const std::string_view text = TrimBlanks(line);
    if (IsBlank(text)) continue;
    if (statements >= kStatementsChecked) {
      shape.end = shape.end || IsEndOfProgram(text);
      continue;
    }
    if (IsComment(text)) {
      shape.ReadComment(text);
      continue;
    }
    if (!IsNcStatement(text)) return false;  // prose, a Gerber command, bytes of another file
    ++statements;
    shape.ReadStatement(text);
  }
  if (!tail.empty()) shape.end = shape.end || HasEndOfProgram(tail);
  return shape.IsProgram();
}

}  // namespace layers
