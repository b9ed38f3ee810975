// Focus: the designed window: Tab's way through the controls, and a table that stays
// drawable (every parent made before its children, every child inside its parent, no two
// siblings overlapping, one name per control).
#include "core/WindowDesign.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(WindowDesign, TabGoesThroughTheLayersCloseTheContactFieldsExecuteAndTheFolder) {
  std::vector<std::string> names;
  for (const TDesignedControl* c : TabChain()) names.push_back(c->name);
  const std::vector<std::string> expected = {
      "chkGTO", "chkGTP", "chkGTS", "chkGTL", "chkGBO", "chkGBP", "chkGBS", "chkGBL", "chkGKO", "chkGM1",
      "chkGPT", "chkGPB", "chkTXT", "edtClose", "edtPerson", "edtTel", "edtAddress", "edtQQ", "edtPostcode",
      "edtMemo", "edtGenerate", "edtPath", "chkZIP"};
  EXPECT_EQ(names, expected);
}

TEST(WindowDesign, TableIsDrawable) {
  // A natural height as tall as either toolkit makes one.
  constexpr int kTallestNatural = 24;
  const auto height = [](const TDesignedControl& c) { return c.height == kNaturalHeight ? kTallestNatural : c.height; };
  std::set<std::string> made;
  for (const TDesignedControl& c : DesignedControls()) {
    EXPECT_TRUE(made.insert(c.name).second) << "two controls named " << c.name;
    int parentWidth = kWindowDesign.clientWidth, parentHeight = kWindowDesign.clientHeight;
    if (!c.parent.empty()) {
      EXPECT_TRUE(made.count(c.parent)) << c.name << " before its parent";
      const TDesignedControl& p = DesignedControl(c.parent);
      parentWidth = p.width;
      parentHeight = p.height;
    }
    EXPECT_GE(c.left, 0) << c.name;
    EXPECT_LE(c.left + c.width, parentWidth) << c.name;
    EXPECT_LE(c.top + height(c), parentHeight) << c.name;
    for (const TDesignedControl& o : DesignedControls()) {
      if (&o == &c || o.parent != c.parent) continue;
      const bool apart = o.left >= c.left + c.width || c.left >= o.left + o.width ||
                         o.top >= c.top + height(c) || c.top >= o.top + height(o);
      EXPECT_TRUE(apart) << c.name << " overlaps " << o.name;
    }
  }
  EXPECT_EQ(DesignedControl(kWindowDesign.focus).kind, TControlKind::Button);
  EXPECT_THROW(DesignedControl("edtNothing"), std::out_of_range);
}

}  // namespace
