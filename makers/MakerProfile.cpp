#include "makers/MakerProfile.h"

namespace makers {

namespace {

using layers::FunctionKind;

struct NamedFunction {
  FunctionKind kind;
  const char* key;
};

constexpr std::array<NamedFunction, kNamedFunctionCount> kNamedFunctions{{
    {FunctionKind::TopCopper, "top-copper"},
    {FunctionKind::BottomCopper, "bottom-copper"},
    {FunctionKind::InnerCopper, "inner-copper"},
    {FunctionKind::TopMask, "top-mask"},
    {FunctionKind::BottomMask, "bottom-mask"},
    {FunctionKind::TopSilk, "top-silk"},
    {FunctionKind::BottomSilk, "bottom-silk"},
    {FunctionKind::TopPaste, "top-paste"},
    {FunctionKind::BottomPaste, "bottom-paste"},
    {FunctionKind::Outline, "outline"},
    {FunctionKind::Mechanical, "mechanical"},
    {FunctionKind::Drill, "drill"},
    {FunctionKind::DrillPlated, "drill-plated"},
    {FunctionKind::DrillNonPlated, "drill-non-plated"},
    {FunctionKind::TopPadMaster, "top-pad-master"},
    {FunctionKind::BottomPadMaster, "bottom-pad-master"},
}};

}  // namespace

const char* FunctionKey(std::size_t index) { return kNamedFunctions.at(index).key; }

std::size_t RuleIndex(FunctionKind kind) {
  for (std::size_t i = 0; i < kNamedFunctions.size(); ++i)
    if (kNamedFunctions[i].kind == kind) return i;
  return kNamedFunctionCount;
}

}  // namespace makers
