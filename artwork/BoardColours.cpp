#include "artwork/BoardColours.h"

namespace artwork {
namespace {

struct MaskScheme {
  MaskColour colour;
  std::string_view name;
  Rgb onSubstrate, onCopper, silk;
};

constexpr Rgb kWhiteSilk{245, 245, 240};
constexpr Rgb kBlackSilk{25, 25, 25};

// As boards of these colours look under daylight; silk is white except on white mask.
constexpr MaskScheme kMaskSchemes[] = {
    {MaskColour::Green, "green", {20, 90, 45}, {55, 135, 65}, kWhiteSilk},
    {MaskColour::Red, "red", {145, 20, 25}, {195, 55, 50}, kWhiteSilk},
    {MaskColour::Blue, "blue", {20, 45, 130}, {50, 90, 175}, kWhiteSilk},
    {MaskColour::Black, "black", {22, 22, 24}, {60, 60, 62}, kWhiteSilk},
    {MaskColour::White, "white", {225, 225, 220}, {240, 240, 236}, kBlackSilk},
    {MaskColour::Purple, "purple", {75, 30, 105}, {115, 65, 145}, kWhiteSilk},
    {MaskColour::Yellow, "yellow", {205, 170, 25}, {230, 200, 70}, kWhiteSilk},
};

constexpr Rgb kGold{215, 175, 75};
constexpr Rgb kHasl{200, 200, 205};
constexpr Rgb kLaminate{195, 175, 115};
constexpr Rgb kBackground{48, 48, 48};

}  // namespace

BoardColours ColoursOf(MaskColour mask, Finish finish) {
  const MaskScheme* scheme = &kMaskSchemes[0];
  for (const MaskScheme& s : kMaskSchemes) {
    if (s.colour == mask) scheme = &s;
  }
  BoardColours c;
  c.background = kBackground;
  c.substrate = kLaminate;
  c.maskOnSubstrate = scheme->onSubstrate;
  c.maskOnCopper = scheme->onCopper;
  c.finish = finish == Finish::Gold ? kGold : kHasl;
  c.silk = scheme->silk;
  return c;
}

std::optional<MaskColour> MaskColourNamed(std::string_view name) {
  for (const MaskScheme& s : kMaskSchemes) {
    if (s.name == name) return s.colour;
  }
  return std::nullopt;
}

std::string MaskColourNames(std::string_view separator) {
  std::string names;
  for (const MaskScheme& s : kMaskSchemes) {
    if (!names.empty()) names += separator;
    names += s.name;
  }
  return names;
}

std::optional<Finish> FinishNamed(std::string_view name) {
  if (name == "gold" || name == "enig") return Finish::Gold;
  if (name == "hasl") return Finish::Hasl;
  return std::nullopt;
}

}  // namespace artwork
