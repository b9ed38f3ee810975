// The focus of this file is splitting names into words and matching table patterns on
// whole words: every spelling of a layer name reads the same, and no pattern matches part
// of a word.
#include "layers/NameWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layers {
namespace {

std::string Joined(const std::vector<NameWord>& words) {
  std::string text;
  for (const NameWord& word : words) text += (text.empty() ? "" : word.joined ? "+" : " ") + word.text;
  return text;
}

TEST(NameWords, SplitsAtSeparatorsDigitsAndCamelCase) {
  const struct {
    const char* name;
    const char* words;  // "+" joins words without a separator between them
  } cases[] = {
      {"SolderPasteTop", "SOLDER+PASTE+TOP"},
      {"copper_top_l1", "COPPER TOP L+1"},
      {"board-In12_Cu", "BOARD IN+12 CU"},
      {"PCBOutline", "PCB+OUTLINE"},
      {"TOPSOLDERMASKLAYER", "TOPSOLDERMASKLAYER"},
      {"Conductive-1", "CONDUCTIVE 1"},
      {"21=Placementprinttop(X.PosiTop)", "21 PLACEMENTPRINTTOP X POSI+TOP"},
      {"  --__..", ""},
      {"L\xC3\xB6tstopp_oben", "L\xC3\xB6TSTOPP OBEN"},  // bytes outside ASCII are letters, kept as written
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(NameWords(c.name)), c.words) << c.name;
  // A name is cut long before it could cost anything.
  EXPECT_LE(NameWords(std::string(100000, 'a') + "_top").size(), 1u);
}

TEST(NamePattern, MatchesWholeWordsWhateverTheSpelling) {
  const NamePattern paste("solderpaste_top");
  int number = -1;
  for (const char* name : {"solderpaste_top", "SolderPasteTop", "SOLDER-PASTE-TOP", "solder paste top"}) {
    EXPECT_EQ(paste.MatchAt(NameWords(name), 0, number), NameWords(name).size()) << name;
    EXPECT_EQ(number, 0);
  }
  for (const char* name : {"solderpaste_topside", "xsolderpaste_top", "solderpaste"})
    EXPECT_EQ(paste.MatchAt(NameWords(name), 0, number), 0u) << name;
  EXPECT_EQ(paste.MatchAt(NameWords("solderpastetop2"), 0, number), 1u);  // the number is a word of its own

  const NamePattern inner("In#_Cu");
  EXPECT_EQ(inner.MatchAt(NameWords("board-In12_Cu"), 1, number), 3u);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(inner.MatchAt(NameWords("board-In_Cu"), 1, number), 0u);
  EXPECT_EQ(inner.MatchAt(NameWords("board-In12345_Cu"), 1, number), 0u);  // no layer has such a number
  EXPECT_EQ(NamePattern("copper_inner_l#").MatchAt(NameWords("copper_inner_l3"), 0, number), 4u);
  EXPECT_EQ(number, 3);
  // The quick test before a match passes every word a match could end with.
  EXPECT_TRUE(paste.MayEndWith({"TOP"}));
  EXPECT_TRUE(paste.MayEndWith({"PASTETOP"}));
  EXPECT_FALSE(paste.MayEndWith({"PASTE"}));
  EXPECT_TRUE(inner.MayEndWith({"CU"}));
  EXPECT_TRUE(NamePattern("lyr#").MayEndWith({"10"}));
  EXPECT_FALSE(NamePattern("lyr#").MayEndWith({"LYR"}));
  // Past the end of the words, or on no words at all, nothing matches.
  EXPECT_EQ(inner.MatchAt(NameWords("In"), 0, number), 0u);
  EXPECT_EQ(inner.MatchAt({}, 0, number), 0u);
}

}  // namespace
}  // namespace layers
