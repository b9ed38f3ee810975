#include "layers/GerberHoles.h"

#include "layers/Text.h"

namespace layers {

namespace {

// Extensions that board tools give their drill files.
constexpr std::string_view kDrillExtensions[] = {"drl", "drd", "xln", "exc", "nc", "ncd", "cnc", "tap", "fdr", "drill"};
// Gerber's operation codes: interpolate (draw), flash.
constexpr int kDraw = 1;
constexpr int kFlash = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsDrillLikeName(std::string_view name) {
  if (FindIgnoringCase(name, "drill") != std::string_view::npos) return true;
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  for (std::string_view extension : kDrillExtensions) {
    if (EqualsIgnoringAsciiCase(name.substr(dot + 1), extension)) return true;
  }
  return false;
}

struct Operations {
  int flashes = 0;
  bool drawsOrFills = false;
  bool roundApertures = false;
  bool otherApertures = false;

  bool OnlyRoundFlashes() const { return flashes > 0 && roundApertures && !drawsOrFills && !otherApertures; }
};

std::string_view WithoutLeadingSpace(std::string_view block) {
  const size_t first = block.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : block.substr(first);
}

// "%ADD10C,0.8*%": aperture 10 is a circle; any other template ("R", "O", a macro) is not.
void ReadApertureDefinition(std::string_view block, Operations& ops) {
  if (block.substr(0, 3) != "ADD") return;
  size_t at = 3;
  while (at < block.size() && IsDigit(block[at])) ++at;
  const std::string_view shape = block.substr(at, block.find(',', at) - at);
  (shape == "C" ? ops.roundApertures : ops.otherApertures) = true;
}

// A data block such as "X100Y200D03" or "G01X1Y2D01": its operation is the number after
// its last "D" (a number of 10 or more selects an aperture).
void ReadDataBlock(std::string_view block, Operations& ops) {
  if (block.substr(0, 3) == "G04") return;  // a comment may say anything
  if (block.substr(0, 3) == "G36") ops.drawsOrFills = true;
  const size_t d = block.rfind('D');
  if (d == std::string_view::npos) return;
  const int code = SmallNumber(block.substr(d + 1));
  if (code == kDraw) ops.drawsOrFills = true;
  if (code == kFlash) ++ops.flashes;
}

// Every block of text, each ended by "*"; "%" opens and closes extended commands.
void ReadBlocks(std::string_view text, Operations& ops) {
  bool extended = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      extended = !extended;
      start = i + 1;
    } else if (text[i] == '*') {
      const std::string_view block = WithoutLeadingSpace(text.substr(start, i - start));
      if (extended) ReadApertureDefinition(block, ops);
      else ReadDataBlock(block, ops);
      start = i + 1;
    }
  }
}

}  // namespace

MaybeFinding FindingFromGerberHoles(std::string_view name, std::string_view head, std::string_view tail) {
  if (!IsDrillLikeName(name)) return std::nullopt;
  Operations ops;
  ReadBlocks(head, ops);
  ReadBlocks(tail, ops);
  if (!ops.OnlyRoundFlashes()) return std::nullopt;
  return Finding{{}, {EvidenceKind::GerberHoles, {Quotable(name)}}};
}

}  // namespace layers
