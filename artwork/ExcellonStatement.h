// The statements of an Excellon file, one a line: blanks and a carriage return trimmed,
// ";" comments told apart, and a statement cut into its words ("X1.5Y2G85X3Y2" into X, Y,
// G, X, Y, each with its number).
#pragma once

#include <string_view>
#include <vector>

namespace artwork {

// No statement a board tool writes is longer; a longer line is not Excellon.
constexpr size_t kMaxStatementChars = 256;
// A comment longer than this is read as no tool or format comment.
constexpr size_t kMaxReadCommentChars = 512;

// Calls visit(text, lineNumber) for each line of bytes, trimmed; lines are numbered from 1.
template <class Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  int lineNumber = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    const size_t first = line.find_first_not_of(" \t\r");
    line = first == std::string_view::npos ? std::string_view{} : line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    visit(line, ++lineNumber);
    at = end + 1;
  }
}

struct Word {
  char letter = 0;          // upper case
  std::string_view number;  // sign, digits and point as written; may be empty
};

// Raises ExcellonFault on a byte that is no printable ASCII or on a statement too long.
void CheckStatementBytes(std::string_view statement);
// The words of a statement: each a letter and the number after it. Raises ExcellonFault
// on a statement that is not of that form.
std::vector<Word> StatementWords(std::string_view statement);

}  // namespace artwork
