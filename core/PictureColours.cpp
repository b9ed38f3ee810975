#include "core/PictureColours.h"

#include "artwork/BoardColours.h"

namespace {

TRgb CoreRgb(artwork::Rgb c) { return {c.r, c.g, c.b}; }

}  // namespace

std::optional<TPictureColours> PictureColoursNamed(std::string_view mask, std::string_view finish) {
  const std::optional<artwork::MaskColour> maskColour = artwork::MaskColourNamed(mask);
  const std::optional<artwork::Finish> finishColour = artwork::FinishNamed(finish);
  if (!maskColour || !finishColour) return std::nullopt;
  const artwork::BoardColours c = artwork::ColoursOf(*maskColour, *finishColour);
  return TPictureColours{CoreRgb(c.background), CoreRgb(c.substrate), CoreRgb(c.maskOnSubstrate),
                         CoreRgb(c.maskOnCopper), CoreRgb(c.finish), CoreRgb(c.silk)};
}

std::string PictureMaskNames(std::string_view separator) { return artwork::MaskColourNames(separator); }
