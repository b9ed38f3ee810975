// Focus: the remembered choices as the request every front end runs, the command line's memo
// stored as a window stores it, and folders stored without their trailing delimiter.
#include "core/SettingsRequest.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"

namespace {

TEST(SettingsRequest, EveryChoiceReachesTheRequest) {
  TSettings s;
  s.layers[1] = s.layers[12] = true;
  s.name = "张三";
  s.tel = "123";
  s.qq = "456";
  s.postcode = "100000";
  s.address = "北京";
  s.memo = "not taken: the front end gives the displayed lines";
  s.zip = true;
  s.path = "/home/u/board";
  const TExecuteRequest r = RequestOf(s, {"one", "two"});
  EXPECT_EQ(r.folder, "/home/u/board");
  EXPECT_EQ(r.ticked, s.layers);
  EXPECT_EQ(r.contact.person, "张三");
  EXPECT_EQ(r.contact.tel, "123");
  EXPECT_EQ(r.contact.qq, "456");
  EXPECT_EQ(r.contact.postcode, "100000");
  EXPECT_EQ(r.contact.address, "北京");
  EXPECT_EQ(r.contact.memoLines, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(r.pack);
  EXPECT_FALSE(r.recognise);  // never chosen
  EXPECT_FALSE(r.progress);

  for (bool saved : {false, true}) {
    s.recognise = saved;
    EXPECT_EQ(RequestOf(s, {}).recognise, saved);
  }
}

TEST(SettingsRequest, MemoTextGivesBackItsLines) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"one"}, {"one", "two"}, {"", "after an empty line"}, {"a", "", "", "b"}};
  for (const std::vector<std::string>& lines : cases) EXPECT_EQ(MemoLinesOf(MemoTextOf(lines)), lines);
  EXPECT_EQ(MemoTextOf({"a", "b"}), "a\r\nb");
}

TEST(SettingsRequest, StoredFolderHasNoTrailingDelimiterButTheRoot) {
  const std::string d(1, platform::kPathDelim);
  const struct {
    std::string given, stored;
  } cases[] = {
      {d + "home" + d + "u" + d, d + "home" + d + "u"},
      {d + "home" + d + "u" + d + d, d + "home" + d + "u"},
      {d + "home" + d + "u", d + "home" + d + "u"},
      {d, d},
      {d + d, d},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredFolder(c.given), c.stored) << c.given;
}

}  // namespace
