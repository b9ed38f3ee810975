#include "artwork/ExcellonStatement.h"

#include <cstdio>
#include <string>

#include "artwork/ExcellonError.h"
#include "platform/Ascii.h"

namespace artwork {

namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

std::string ByteText(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

void CheckStatementBytes(std::string_view statement) {
  if (statement.size() > kMaxStatementChars) {
    throw ExcellonFault("一行过长（超过 " + std::to_string(kMaxStatementChars) + " 个字符），不是钻孔文件的语句");
  }
  for (const char c : statement) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte > 0x7E) throw ExcellonFault("无法识别的字节 " + ByteText(byte));
  }
}

std::vector<Word> StatementWords(std::string_view statement) {
  std::vector<Word> words;
  size_t at = 0;
  while (at < statement.size()) {
    const char letter = platform::AsciiUpper(statement[at]);
    if (letter == ' ' || letter == '\t') {
      ++at;
      continue;
    }
    if (letter < 'A' || letter > 'Z') {
      throw ExcellonFault("无法识别的语句：" + std::string(statement.substr(0, 40)));
    }
    size_t end = at + 1;
    while (end < statement.size() && IsNumberChar(statement[end])) ++end;
    words.push_back(Word{letter, statement.substr(at + 1, end - at - 1)});
    at = end;
  }
  return words;
}

}  // namespace artwork
