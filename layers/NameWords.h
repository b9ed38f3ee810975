// The words of a file name or a layer name, and the patterns that name tables match
// against them. Names are split at separators, between letters and digits and at camelCase
// humps, so "SolderPasteTop", "solder_paste_top" and "SOLDERPASTE-TOP" all read as the
// same words; a pattern matches whole words only, never part of one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct NameWord {
  std::string text;     // upper case
  bool joined = false;  // no separator before it ("Plated" in "NonPlated")
};

// The words of text's first 160 bytes (no layer name is longer); bytes outside ASCII count
// as letters. Any bytes.
std::vector<NameWord> NameWords(std::string_view text);

// A layer name as a table writes it ("SolderPasteTop", "In#_Cu", "lyr#"), '#' standing for
// a number: its letters squeezed into literal runs between the numbers.
class NamePattern {
 public:
  explicit NamePattern(std::string_view written);

  // The number of words from words[start] on that the pattern matches, or 0 when it does
  // not match there; number receives the number the pattern holds (0 without one).
  size_t MatchAt(const std::vector<NameWord>& words, size_t start, int& number) const;

  // Whether the pattern could end with word: a quick test that passes over most patterns
  // before MatchAt is tried.
  bool MayEndWith(const NameWord& word) const;

 private:
  std::vector<std::string> parts_;  // literal runs; an empty part is the number
};

}  // namespace layers
