// The focus of this file is the stream buffer that hands UTF-8 on in whole characters:
// where an unfinished character ends a write, and text written a byte at a time.
#include "platform/Utf8StreamBuf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/CharBytes.h"

namespace platform {
namespace {

TEST(CompleteUtf8Length, HoldsBackOnlyTheStartOfACharacterStillToCome) {
  const struct {
    const char* text;
    size_t complete;
  } cases[] = {
      {"", 0},
      {"GTL", 3},
      {"a\xE6", 1},              // the first of 3 bytes of 文
      {"a\xE6\x96", 1},          // two of them
      {"a\xE6\x96\x87", 4},      // 文 whole
      {"\xF0\x9F\x98", 0},       // three of 4 bytes
      {"\xF0\x9F\x98\x80", 4},
      {"a\x96", 2},              // a stray continuation byte never completes
      {"\xE6" "A", 2},           // nor a lead byte followed by ASCII
      {"a\xFF", 2},              // nor a byte that is never UTF-8
      {"\x96\x96\x96\x96", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(CompleteUtf8Length(c.text), c.complete) << c.text;
}

TEST(Utf8StreamBuf, HandsOnWholeCharactersHoweverTheTextIsCutUp) {
  const std::string text = "识别模式将取：board-F_Cu.gbr\n打包  37%\xF0\x9F\x98\x80\n";
  std::vector<std::string> pieces;
  {
    Utf8StreamBuf buffer([&](std::string_view piece) { pieces.emplace_back(piece); });
    std::ostream out(&buffer);
    for (char c : text) out << c;  // one byte at a time
    out << std::flush;
  }
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_TRUE(IsValidUtf8(piece)) << piece;
    joined += piece;
  }
  EXPECT_EQ(joined, text);
}

TEST(Utf8StreamBuf, AnUnfinishedCharacterAtTheEndIsHandedOnAtLast) {
  std::string seen;
  {
    Utf8StreamBuf buffer([&](std::string_view piece) { seen += piece; });
    std::ostream out(&buffer);
    out.write("ok\xE6\x96", 4);
    EXPECT_EQ(seen, "ok");
  }
  EXPECT_EQ(seen, "ok\xE6\x96");
}

}  // namespace
}  // namespace platform
