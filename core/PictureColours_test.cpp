// Focus: the colour schemes by name carry artwork's colours, each in its own place, and a
// name of no scheme gives none.
#include "core/PictureColours.h"

#include <gtest/gtest.h>

#include "artwork/BoardColours.h"

namespace {

TRgb CoreRgb(artwork::Rgb c) { return {c.r, c.g, c.b}; }

TEST(PictureColoursNamed, EachNamedSchemeCarriesArtworksColours) {
  const struct {
    const char *mask, *finish;
    artwork::MaskColour maskColour;
    artwork::Finish finishColour;
  } cases[] = {
      {"green", "gold", artwork::MaskColour::Green, artwork::Finish::Gold},
      {"purple", "enig", artwork::MaskColour::Purple, artwork::Finish::Gold},
      {"white", "hasl", artwork::MaskColour::White, artwork::Finish::Hasl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.finish);
    const std::optional<TPictureColours> named = PictureColoursNamed(c.mask, c.finish);
    ASSERT_TRUE(named);
    const artwork::BoardColours drawn = artwork::ColoursOf(c.maskColour, c.finishColour);
    EXPECT_EQ(named->background, CoreRgb(drawn.background));
    EXPECT_EQ(named->substrate, CoreRgb(drawn.substrate));
    EXPECT_EQ(named->maskOnSubstrate, CoreRgb(drawn.maskOnSubstrate));
    EXPECT_EQ(named->maskOnCopper, CoreRgb(drawn.maskOnCopper));
    EXPECT_EQ(named->finish, CoreRgb(drawn.finish));
    EXPECT_EQ(named->silk, CoreRgb(drawn.silk));
  }
  // The scheme pictures are drawn in when none is named.
  const artwork::BoardColours byDefault = artwork::ColoursOf();
  EXPECT_EQ(PictureColoursNamed("green", "gold")->finish, CoreRgb(byDefault.finish));
  EXPECT_EQ(PictureColoursNamed("green", "gold")->maskOnSubstrate, CoreRgb(byDefault.maskOnSubstrate));
}

TEST(PictureColoursNamed, UnknownNamesGiveNone) {
  EXPECT_FALSE(PictureColoursNamed("pink", "gold"));
  EXPECT_FALSE(PictureColoursNamed("green", "silver"));
  EXPECT_FALSE(PictureColoursNamed("", ""));
}

}  // namespace
