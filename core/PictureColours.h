// The colour schemes a board picture is drawn in, by the names a front end takes: the mask
// ("green", "red", "blue", "black", "white", "purple", "yellow") and the finish ("gold" or "enig",
// "hasl"), each scheme with its colours as red, green and blue bytes, so that front ends
// and their tests speak of them without reaching into artwork/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TRgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const TRgb&) const = default;
};

struct TPictureColours {
  TRgb background;       // around the board and through its holes
  TRgb substrate;        // bare laminate where the mask is open and there is no copper
  TRgb maskOnSubstrate;
  TRgb maskOnCopper;
  TRgb finish;           // copper the mask leaves open
  TRgb silk;
};

// The scheme of that mask and finish; nothing for a name of neither. Green mask with a gold
// finish is the scheme pictures are drawn in when none is named.
std::optional<TPictureColours> PictureColoursNamed(std::string_view mask, std::string_view finish);

// The mask colours' names, green first, separated by separator: what a front end offers.
std::string PictureMaskNames(std::string_view separator);
