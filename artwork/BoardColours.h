// The colours a board is drawn in: its solder mask over bare substrate and over copper,
// the surface finish of the copper the mask leaves open, the silk screen, the substrate
// itself, and the background seen around the board and through its holes. The common
// schemes of board makers are a table; green mask, white silk and gold finish is the
// default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace artwork {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class MaskColour : uint8_t { Green, Red, Blue, Black, White, Purple, Yellow };
// ENIG (immersion gold) or HASL (hot-air solder levelling, silver grey).
enum class Finish : uint8_t { Gold, Hasl };

struct BoardColours {
  Rgb background;
  Rgb substrate;          // bare laminate where the mask is open and there is no copper
  Rgb maskOnSubstrate;
  Rgb maskOnCopper;       // copper under the mask shows through it, lighter
  Rgb finish;             // copper the mask leaves open
  Rgb silk;
};

BoardColours ColoursOf(MaskColour mask = MaskColour::Green, Finish finish = Finish::Gold);

// The scheme named "green", "red", "blue", "black", "white", "purple" or "yellow";
// nothing for any other name.
std::optional<MaskColour> MaskColourNamed(std::string_view name);
// Those names, green first, separated by `separator`.
std::string MaskColourNames(std::string_view separator);
// "gold" (or "enig") and "hasl".
std::optional<Finish> FinishNamed(std::string_view name);

}  // namespace artwork
