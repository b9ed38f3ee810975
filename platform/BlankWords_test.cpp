// Focus: the words between spaces and tabs, blanks at either end and in runs included.
#include "platform/BlankWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BlankSeparatedWords, SplitsAtRunsOfSpacesAndTabs) {
  const struct {
    const char* text;
    std::vector<std::string_view> words;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"PLATED", {"PLATED"}},
      {";T01 Holesize 1. = 12.0", {";T01", "Holesize", "1.", "=", "12.0"}},
      {"\t NON PLATED\t\tMILS ", {"NON", "PLATED", "MILS"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::BlankSeparatedWords(c.text), c.words) << '"' << c.text << '"';
}

}  // namespace
