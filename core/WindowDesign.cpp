#include "core/WindowDesign.h"

#include <algorithm>
#include <stdexcept>

#include "core/LayerCodes.h"

namespace {

constexpr unsigned kLT = kAnchorLeft | kAnchorTop;
constexpr int kLayerTops[kLayerCount] = {24, 48, 72, 96, 136, 160, 184, 208, 244, 268, 292, 316, 340};

std::vector<TDesignedControl> MakeDesign() {
  using K = TControlKind;
  std::vector<TDesignedControl> c = {
      {"cxGroupBox3", K::GroupBox, "", "文件目录", 12, 8, 577, 77, kLT, 4},
      {"Label8", K::Label, "cxGroupBox3", "目录：", 16, 32, 36, 17, kLT, kNoTabStop},
      {"edtPath", K::FolderBox, "cxGroupBox3", "", 56, 28, 425, kNaturalHeight, kLT, 0},
      {"chkZIP", K::CheckBox, "cxGroupBox3", "压缩包", 492, 30, 65, kNaturalHeight, kLT, 1},
      {"cxGroupBox1", K::GroupBox, "", "操作选项", 12, 92, 205, 381, kLT | kAnchorBottom, 0},
  };
  for (size_t i = 0; i < kLayerCount; ++i)
    c.push_back({std::string("chk") + kLayerCodes[i].code, K::CheckBox, "cxGroupBox1", kLayerCodes[i].caption, 16,
                 kLayerTops[i], 180, kNaturalHeight, kLT, static_cast<int>(i)});
  const std::vector<TDesignedControl> rest = {
      {"cxGroupBox2", K::GroupBox, "", "联系信息", 228, 92, 360, 381, kLT | kAnchorRight | kAnchorBottom, 2},
      {"Label1", K::Label, "cxGroupBox2", "姓名：", 16, 32, 36, 17, kLT, kNoTabStop},
      {"edtPerson", K::Edit, "cxGroupBox2", "", 72, 28, 121, kNaturalHeight, kLT, 0},
      {"Label2", K::Label, "cxGroupBox2", "电话：", 16, 64, 36, 17, kLT, kNoTabStop},
      {"edtTel", K::Edit, "cxGroupBox2", "", 72, 60, 121, kNaturalHeight, kLT, 1},
      {"Label4", K::Label, "cxGroupBox2", "QQ：", 16, 96, 32, 17, kLT, kNoTabStop},
      {"edtQQ", K::Edit, "cxGroupBox2", "", 72, 92, 121, kNaturalHeight, kLT, 3},
      {"Label5", K::Label, "cxGroupBox2", "邮编：", 16, 128, 36, 17, kLT, kNoTabStop},
      {"edtPostcode", K::Edit, "cxGroupBox2", "", 72, 124, 121, kNaturalHeight, kLT, 4},
      {"Label3", K::Label, "cxGroupBox2", "地址：", 16, 160, 36, 17, kLT, kNoTabStop},
      {"edtAddress", K::Edit, "cxGroupBox2", "", 72, 156, 276, kNaturalHeight, kLT | kAnchorRight, 2},
      {"Label7", K::Label, "cxGroupBox2", "备注：", 16, 192, 36, 17, kLT, kNoTabStop},
      {"edtMemo", K::Memo, "cxGroupBox2", "", 72, 188, 276, 161, kLT | kAnchorRight | kAnchorBottom, 5},
      {"Label6", K::Label, "", "Tavelo v1.0 / Program by dovan.ke", 14, 490, 210, 17, kAnchorLeft | kAnchorBottom,
       kNoTabStop, false},
      // The line runs along the bottom edge of this box; a run's progress bar fills it.
      {"Bevel1", K::Bevel, "", "", 226, 491, 197, 10, kAnchorLeft | kAnchorRight | kAnchorBottom, kNoTabStop},
      {"edtGenerate", K::Button, "", "执行", 431, 484, 75, 25, kAnchorRight | kAnchorBottom, 3},
      {"edtClose", K::Button, "", "关闭", 515, 484, 75, 25, kAnchorRight | kAnchorBottom, 1},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

// The tab stops among parent's children, in their tab order.
std::vector<const TDesignedControl*> TabStopsOf(const std::string& parent) {
  std::vector<const TDesignedControl*> stops;
  for (const TDesignedControl& c : DesignedControls())
    if (c.parent == parent && c.tab != kNoTabStop) stops.push_back(&c);
  std::stable_sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
  return stops;
}

}  // namespace

const std::vector<TDesignedControl>& DesignedControls() {
  static const std::vector<TDesignedControl> design = MakeDesign();
  return design;
}

std::vector<const TDesignedControl*> TabChain() {
  std::vector<const TDesignedControl*> chain;
  for (const TDesignedControl* c : TabStopsOf("")) {
    if (c->kind != TControlKind::GroupBox) {
      chain.push_back(c);
      continue;
    }
    const std::vector<const TDesignedControl*> inside = TabStopsOf(c->name);
    chain.insert(chain.end(), inside.begin(), inside.end());
  }
  return chain;
}

const TDesignedControl& DesignedControl(const std::string& name) {
  for (const TDesignedControl& c : DesignedControls())
    if (c.name == name) return c;
  throw std::out_of_range("no designed control " + name);
}
