#include "artwork/ExcellonFormatScan.h"

#include <optional>
#include <string>

#include "artwork/ExcellonStatement.h"
#include "artwork/ExcellonTools.h"
#include "platform/Ascii.h"

namespace artwork {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the file states and what its numbers show, gathered in one pass.
struct Evidence {
  std::optional<ExcellonUnit> unit;
  std::optional<bool> keepsLeadingZeros;
  std::optional<std::pair<int, int>> digits;
  bool allegro = false;
  std::optional<bool> tableInInches;
  bool leadingZeroSeen = false;
  int firstScaledLine = 0;
};

// "a:b" at the start of text, each a single digit from 1 to 8.
std::optional<std::pair<int, int>> DigitPair(std::string_view text) {
  if (text.size() < 3 || !IsDigit(text[0]) || text[1] != ':' || !IsDigit(text[2])) return std::nullopt;
  const int integer = text[0] - '0', decimals = text[2] - '0';
  if (integer + decimals == 0) return std::nullopt;
  return std::pair{integer, decimals};
}

void ReadComment(std::string_view comment, Evidence& e) {
  if (comment.size() > kMaxReadCommentChars) return;
  const std::string text = platform::AsciiUppered(comment);
  constexpr std::string_view kFileFormat = "FILE_FORMAT=", kFormat = "FORMAT={", kLeader = "LEADER:";
  const size_t fileFormat = text.find(kFileFormat);
  if (fileFormat != std::string::npos) {
    if (auto pair = DigitPair(std::string_view(text).substr(fileFormat + kFileFormat.size()))) e.digits = pair;
  }
  const size_t format = text.find(kFormat);
  if (format != std::string::npos && !e.digits) {
    if (auto pair = DigitPair(std::string_view(text).substr(format + kFormat.size()))) e.digits = pair;
  }
  if (text.find(kLeader) != std::string::npos) e.allegro = true;
  ExcellonTools tools;
  tools.ReadComment(comment);
  if (tools.TableInInches()) {
    e.allegro = true;
    e.tableInInches = tools.TableInInches();
  }
}

// "METRIC", "INCH,LZ", "METRIC,TZ,000.000": the unit and what follows its commas.
void ReadUnitLine(const std::string& line, Evidence& e) {
  const bool metric = line.starts_with("METRIC");
  if (!metric && !line.starts_with("INCH")) return;
  if (!e.unit) e.unit = metric ? ExcellonUnit::Millimetre : ExcellonUnit::Inch;
  size_t at = line.find(',');
  while (at != std::string::npos) {
    const size_t end = line.find(',', at + 1);
    const std::string field = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    if (field == "LZ") e.keepsLeadingZeros = true;
    if (field == "TZ") e.keepsLeadingZeros = false;
    const size_t point = field.find('.');
    if (point != std::string::npos && !field.empty() && field.find_first_not_of("0.") == std::string::npos) {
      e.digits = std::pair{static_cast<int>(point), static_cast<int>(field.size() - point - 1)};
    }
    at = end;
  }
}

// The X and Y numbers of a statement that are written without a point.
void ReadCoordinates(std::string_view statement, int lineNumber, Evidence& e) {
  size_t at = 0;
  while ((at = statement.find_first_of("XYxy", at)) != std::string_view::npos) {
    size_t end = ++at;
    if (end < statement.size() && (statement[end] == '-' || statement[end] == '+')) ++end;
    const size_t digitsStart = end;
    while (end < statement.size() && (IsDigit(statement[end]) || statement[end] == '.')) ++end;
    const std::string_view digits = statement.substr(digitsStart, end - digitsStart);
    // Zero is zero in every format; other numbers without a point are scaled by it.
    if (digits.find_first_not_of('0') != std::string_view::npos && digits.find('.') == std::string_view::npos) {
      if (e.firstScaledLine == 0) e.firstScaledLine = lineNumber;
      if (digits.size() > 1 && digits.front() == '0') e.leadingZeroSeen = true;
    }
    at = end;
  }
}

ExcellonFormat Decide(const Evidence& e) {
  ExcellonFormat f;
  f.unitStated = e.unit.has_value();
  f.unit = e.unit.value_or(e.tableInInches == false ? ExcellonUnit::Millimetre : ExcellonUnit::Inch);
  f.zerosStated = e.keepsLeadingZeros.has_value();
  // A file that leaves out leading zeros never starts a number with one.
  f.keepsLeadingZeros = e.keepsLeadingZeros.value_or(e.leadingZeroSeen);
  f.digitsStated = e.digits.has_value();
  if (e.digits) {
    f.integerDigits = e.digits->first;
    f.decimalDigits = e.digits->second;
  } else if (f.unit == ExcellonUnit::Millimetre) {
    f.integerDigits = kMetricIntegerDigits;
    f.decimalDigits = kMetricDecimalDigits;
  } else if (e.allegro) {
    f.integerDigits = kAllegroIntegerDigits;
    f.decimalDigits = kAllegroDecimalDigits;
  } else {
    f.integerDigits = kInchIntegerDigits;
    f.decimalDigits = kInchDecimalDigits;
  }
  return f;
}

}  // namespace

ScannedFormat ScanExcellonFormat(std::string_view bytes) {
  Evidence e;
  ForEachLine(bytes, [&](std::string_view line, int lineNumber) {
    if (line.empty()) return;
    if (line[0] == ';') {
      ReadComment(line.substr(1), e);
      return;
    }
    if (line.size() > kMaxStatementChars) return;
    const std::string upper = platform::AsciiUppered(line);
    if (upper == "M71" && !e.unit) e.unit = ExcellonUnit::Millimetre;
    if (upper == "M72" && !e.unit) e.unit = ExcellonUnit::Inch;
    ReadUnitLine(upper, e);
    if (std::string_view("XYGR").find(upper[0]) != std::string_view::npos) ReadCoordinates(line, lineNumber, e);
  });
  return ScannedFormat{Decide(e), e.firstScaledLine};
}

}  // namespace artwork
