// How the numbers of an Excellon file are written: the unit, which zeros are left out and
// how many integer and decimal digits a coordinate has. Each is stated by the file (a
// "METRIC,LZ" or "INCH,TZ" line, ";FILE_FORMAT=2:5", "M71"/"M72") or inferred from what the
// file writes, and the reader says in a note which were inferred.
#pragma once

#include <string>
#include <string_view>

namespace artwork {

// A coordinate longer than this is no coordinate.
constexpr size_t kMaxExcellonNumberChars = 20;
constexpr double kMillimetresPerInch = 25.4;

enum class ExcellonUnit { Inch, Millimetre };

struct ExcellonFormat {
  ExcellonUnit unit = ExcellonUnit::Inch;
  // "LZ": leading zeros are written and trailing ones may be left out, so a number is read
  // from its left; "TZ" (and Excellon's default) the other way round.
  bool keepsLeadingZeros = false;
  int integerDigits = 2;
  int decimalDigits = 4;

  bool unitStated = false;
  bool zerosStated = false;
  bool digitsStated = false;

  // Millimetres per unit of the file.
  double Scale() const { return unit == ExcellonUnit::Inch ? kMillimetresPerInch : 1.0; }
  // The value in millimetres of a signed number as the file writes it, with or without a
  // decimal point. Raises ExcellonFault on a text that is no number.
  double Millimetres(std::string_view number) const;
};

// The digits that board tools write when the file does not say: 3:3 in millimetres (KiCad,
// most European tools), 2:4 in inches (the Excellon default), 2:5 in inches for Cadence
// Allegro's NC tapes.
constexpr int kMetricIntegerDigits = 3, kMetricDecimalDigits = 3;
constexpr int kInchIntegerDigits = 2, kInchDecimalDigits = 4;
constexpr int kAllegroIntegerDigits = 2, kAllegroDecimalDigits = 5;

// The note that says what was inferred ("没有写明坐标格式，按 2:4 英寸、省略前导零读取"),
// empty when everything needed was stated.
std::string InferenceNote(const ExcellonFormat& format);

}  // namespace artwork
