// Focus: the makers a user can choose: the shipped profiles, a user's profile replacing the
// shipped one of its name, and a bad user profile reported while the others still work.
#include <gtest/gtest.h>

#include "makers/ProfileCatalog.h"
#include "makers/ProfileParser.h"
#include "makers/ShippedProfiles.h"
#include "platform/testing/TempDir.h"

namespace {

std::string Shipped(std::string_view fileName) {
  for (const auto& p : makers::ShippedProfiles())
    if (p.fileName == fileName) return std::string(p.text);
  return {};
}

std::vector<std::string> Ids(const makers::ProfileCatalog& c) {
  std::vector<std::string> ids;
  for (const auto& p : c.profiles) ids.push_back(p.id);
  return ids;
}

TEST(ProfileCatalog, ShipsTheSevenMakers) {
  const makers::ProfileCatalog c = makers::LoadProfiles("");
  EXPECT_EQ(Ids(c), (std::vector<std::string>{"aisler", "elecrow", "eurocircuits", "jlcpcb", "oshpark", "pcbway",
                                              "seeed"}));
  EXPECT_TRUE(c.errors.empty());
  ASSERT_NE(c.Find("JLCPCB"), nullptr);
  EXPECT_EQ(c.Find("jlcpcb")->title, "嘉立创");
  EXPECT_EQ(c.Find("seeedfusion")->id, "seeed");  // by its maker name too
  EXPECT_EQ(c.Find("nobody"), nullptr);
}

TEST(ProfileCatalog, AUserProfileReplacesTheShippedOneAndABadOneIsReported) {
  platform::testing::TempDir dir;
  std::string corrected = Shipped("jlcpcb.profile");
  corrected.replace(corrected.find("{board}.GKO"), 11, "{board}.GM1");
  dir.Write("makers/JLCPCB.profile", corrected);
  dir.Write("makers/acme.profile", "maker = Acme\n[names]\ntop-copper = {board}.top\n");
  dir.Write("makers/notes.txt", "not a profile");
  dir.Write("makers/big.profile", std::string(makers::kMaxProfileBytes + 10, '#'));
  const makers::ProfileCatalog c = makers::LoadProfiles(dir / "makers");
  EXPECT_EQ(Ids(c).size(), 7u);
  EXPECT_EQ(c.Find("jlcpcb")->rules[makers::RuleIndex(layers::FunctionKind::Outline)].nameTemplate, "{board}.GM1");
  EXPECT_EQ(c.Find("jlcpcb")->source, dir / "makers/JLCPCB.profile");
  EXPECT_EQ(c.errors, (std::vector<std::string>{
                          dir / "makers/acme.profile" + ":2: [names] 缺少 bottom-copper",
                          dir / "makers/big.profile" + ":0: 文件太大（最多 65536 字节）",
                      }));
}

TEST(ProfileCatalog, AMissingUserFolderAddsNothing) {
  platform::testing::TempDir dir;
  const makers::ProfileCatalog c = makers::LoadProfiles(dir / "none");
  EXPECT_EQ(c.profiles.size(), 7u);
  EXPECT_TRUE(c.errors.empty());
}

}  // namespace
