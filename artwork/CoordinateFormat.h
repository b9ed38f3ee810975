// The coordinate format of a Gerber file (%FS...%): how many integer and decimal digits a
// coordinate has, which zeros are left out, and whether coordinates are absolute or
// relative to the point before. Turns the digits of one coordinate into a number in the
// file's unit.
#pragma once

#include <string_view>

namespace artwork {

constexpr int kMaxFormatDigits = 8;
// More digits than any coordinate can need; a longer number is no coordinate.
constexpr size_t kMaxCoordinateChars = 24;

struct CoordinateFormat {
  bool omitsTrailingZeros = false;  // 'T': digits on the right may be missing
  bool incremental = false;         // 'I'
  int integerDigits = 2;
  int decimalDigits = 4;

  // The value of a signed digit string in the file's unit; a number with a decimal point
  // (some old files write them) is read as written. Raises GerberFault on a text that is no
  // number.
  double Value(std::string_view number) const;
};

// Reads the body of an FS command ("LAX24Y24", "TIX34Y34", "LAN2X25Y25D2M2"). Raises
// GerberFault on one it cannot read.
CoordinateFormat ParseFormatSpecification(std::string_view body);

}  // namespace artwork
