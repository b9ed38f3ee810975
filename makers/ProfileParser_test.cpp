// Focus: reading maker profiles: every shipped one reads, and a bad one is refused with the
// file and the line of its fault, within the bounds a profile may have.
#include <gtest/gtest.h>

#include "makers/ProfileParser.h"
#include "makers/ShippedProfiles.h"

namespace {

using makers::Disposal;
using makers::EProfileError;
using makers::ParseProfile;

std::string AllNames() {
  std::string names = "[names]\n";
  for (std::size_t i = 0; i < makers::kNamedFunctionCount; ++i) {
    const std::string key = makers::FunctionKey(i);
    names += key + " = " + (key == "inner-copper" ? "{board}.G{n}" : "{board}." + key) + "\n";
  }
  return names;
}

std::string ErrorOf(const std::string& text) {
  try {
    ParseProfile(text, "my.profile");
  } catch (const EProfileError& e) {
    return e.Message();
  }
  return "(read)";
}

TEST(ProfileParser, EveryShippedProfileReadsAndNamesEveryFunction) {
  ASSERT_EQ(makers::ShippedProfiles().size(), 7u);
  for (const auto& shipped : makers::ShippedProfiles()) {
    const makers::MakerProfile p = ParseProfile(shipped.text, std::string(shipped.fileName));
    EXPECT_FALSE(p.maker.empty()) << shipped.fileName;
    EXPECT_FALSE(p.title.empty()) << shipped.fileName;
    EXPECT_EQ(p.id + ".profile", shipped.fileName);
    EXPECT_EQ(p.rules[makers::RuleIndex(layers::FunctionKind::TopCopper)].disposal, Disposal::Name) << p.id;
  }
}

TEST(ProfileParser, ReadsEveryKey) {
  const makers::MakerProfile p = ParseProfile(
      "\xEF\xBB\xBF# a maker\r\nmaker = Acme\r\ntitle = 某厂\narchive = {board}_{hhnn}.zip\ncontact-sheet = yes\n"
      "[require]\n  outline = exactly-one\ndrill = no\ndrills = merged\ntool-table = yes\ninner-layers = 4\n" +
          AllNames() + "",
      "/home/u/.config/tavelo/makers/Acme.PROFILE");
  EXPECT_EQ(p.id, "acme");
  EXPECT_EQ(p.maker, "Acme");
  EXPECT_EQ(p.title, "某厂");
  EXPECT_EQ(p.archiveTemplate, "{board}_{hhnn}.zip");
  EXPECT_TRUE(p.contactSheet);
  EXPECT_EQ(p.outline, makers::OutlineRule::ExactlyOne);
  EXPECT_FALSE(p.drillRequired);
  EXPECT_EQ(p.drills, makers::DrillRule::Merged);
  EXPECT_TRUE(p.toolTableRequired);
  EXPECT_EQ(p.innerLimit, 4);
  const auto& inner = p.rules[makers::RuleIndex(layers::FunctionKind::InnerCopper)];
  EXPECT_EQ(inner.nameTemplate, "{board}.G{n}");
  EXPECT_EQ(inner.line, 15);
}

TEST(ProfileParser, ABadProfileIsNamedWithItsLine) {
  const std::string head = "maker = Acme\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {head + "bogus = 1\n" + AllNames(), "my.profile:2: 未知的键：bogus"},
      {head + "maker = Two\n" + AllNames(), "my.profile:2: 重复的键：maker"},
      {head + "just words\n" + AllNames(), "my.profile:2: 缺少等号：just words"},
      {head + "[options]\n" + AllNames(), "my.profile:2: 未知的节：[options]"},
      {head + "[require\n", "my.profile:2: 节名缺少 ]：[require"},
      {head + "[require]\noutline = twice\n", "my.profile:3: outline 的值应为 yes、no 或 exactly-one：twice"},
      {head + "[require]\ninner-layers = 4x\n", "my.profile:3: inner-layers 的值应为 0 到 99：4x"},
      {head + "[require]\ninner-layers = 100\n", "my.profile:3: inner-layers 的值应为 0 到 99：100"},
      {head + "contact-sheet = maybe\n", "my.profile:2: contact-sheet 的值应为 yes 或 no：maybe"},
      {head + "archive = {board}-{when}.zip\n", "my.profile:2: archive 的名称中有未知的字段 {when}"},
      {head + "archive = {board.zip\n", "my.profile:2: archive 的名称中 { 没有配对的 }：{board.zip"},
      {head + "archive = out/{board}.zip\n", "my.profile:2: archive 的名称含有文件名不允许的字符 /：out/{board}.zip"},
      {head + "[names]\ntop-copper = {board}/top.gtl\n", "my.profile:3: top-copper 的名称含有文件名不允许的字符 /：{board}/top.gtl"},
      {head + "[names]\ntop-copper = {board}.G{n}\n", "my.profile:3: top-copper 的名称中有未知的字段 {n}"},
      {head + "[names]\ninner-copper = {board}.GIN\n", "my.profile:3: inner-copper 的名称须含 {n} 或 {layer}：{board}.GIN"},
      {head + "[names]\nsolder-side = x\n", "my.profile:3: 未知的图层：solder-side"},
      {head + "[names]\ntop-copper = \n", "my.profile:3: top-copper 的名称不能为空"},
      {head + "title = a\tb\x01\n", "my.profile:2: 含有控制字符"},
      {head + "[names]\ntop-copper = x\n", "my.profile:2: [names] 缺少 bottom-copper"},
      {head, "my.profile:2: [names] 缺少 top-copper"},
      {AllNames(), "my.profile:18: 缺少 maker"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(ProfileParser, RefusesWhatIsTooLongToBeAProfile) {
  EXPECT_EQ(ErrorOf(std::string(makers::kMaxProfileBytes + 1, '#')), "my.profile:0: 文件太大（最多 65536 字节）");
  EXPECT_EQ(ErrorOf(std::string(makers::kMaxProfileLines, '\n')), "my.profile:1001: 行数太多（最多 1000 行）");
}

}  // namespace
