#include "layers/NameWords.h"

#include "layers/Text.h"
#include "platform/Ascii.h"

namespace layers {

namespace {

// Names longer than this are cut: no board tool's layer name comes near it.
constexpr size_t kMaxNameBytes = 160;

using platform::AsciiUpper;
using platform::IsAsciiLower;
using platform::IsAsciiUpper;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordByte(char c) {
  return IsDigit(c) || IsAsciiUpper(c) || IsAsciiLower(c) || static_cast<unsigned char>(c) >= 0x80;
}

// A new word begins at text[i], although no separator stands before it: between a letter
// and a digit, before the capital of "pasteTop", before the last capital of "PCBOutline".
bool StartsJoinedWord(std::string_view text, size_t i) {
  const char before = text[i - 1], c = text[i];
  if (IsDigit(before) != IsDigit(c)) return true;
  if (IsAsciiLower(before) && IsAsciiUpper(c)) return true;
  return IsAsciiUpper(before) && IsAsciiUpper(c) && i + 1 < text.size() && IsAsciiLower(text[i + 1]);
}

}  // namespace

std::vector<NameWord> NameWords(std::string_view text) {
  text = text.substr(0, kMaxNameBytes);
  std::vector<NameWord> words;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsWordByte(c)) {
      inWord = false;
      continue;
    }
    if (!inWord || StartsJoinedWord(text, i)) words.push_back({"", inWord});
    words.back().text += AsciiUpper(c);
    inWord = true;
  }
  return words;
}

NamePattern::NamePattern(std::string_view written) {
  std::string literal;
  for (size_t i = 0; i <= written.size(); ++i) {
    if (i == written.size() || written[i] == '#') {
      if (!literal.empty()) parts_.push_back(literal);
      if (i < written.size()) parts_.emplace_back();
      literal.clear();
    } else if (IsWordByte(written[i])) {
      literal += AsciiUpper(written[i]);
    }
  }
}

bool NamePattern::MayEndWith(const NameWord& word) const {
  if (parts_.empty()) return false;
  const std::string& last = parts_.back();
  if (last.empty()) return SmallNumber(word.text) >= 0;
  return last.size() >= word.text.size() && last.compare(last.size() - word.text.size(), word.text.size(), word.text) == 0;
}

size_t NamePattern::MatchAt(const std::vector<NameWord>& words, size_t start, int& number) const {
  number = 0;
  size_t at = start;
  for (const std::string& part : parts_) {
    if (at >= words.size()) return 0;
    if (part.empty()) {
      const int value = SmallNumber(words[at].text);
      if (value < 0) return 0;
      number = value;
      ++at;
      continue;
    }
    std::string joined;
    while (at < words.size() && joined.size() < part.size()) joined += words[at++].text;
    if (joined != part) return 0;
  }
  return at - start;
}

}  // namespace layers
