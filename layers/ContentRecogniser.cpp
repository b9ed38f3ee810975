#include "layers/ContentRecogniser.h"

#include <string>
#include <vector>

#include "layers/ExcellonPlating.h"
#include "layers/ExcellonShape.h"
#include "layers/HeaderLayerNames.h"
#include "layers/Text.h"
#include "layers/X2FileFunction.h"

namespace layers {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kFileFunction = "TF.FileFunction,";

std::string_view WithoutBom(std::string_view head) {
  return head.substr(0, kUtf8Bom.size()) == kUtf8Bom ? head.substr(kUtf8Bom.size()) : head;
}

bool IsCommandBoundary(std::string_view text, size_t at) {
  if (at == 0) return true;
  char before = text[at - 1];
  return before == '\n' || before == '\r' || before == '*' || before == '%' || before == ' ';
}

// A Gerber extended command such as "%FS" at the start of a line or right after another command.
bool HasExtendedCommand(std::string_view head, std::string_view command) {
  for (size_t at = head.find(command); at != std::string_view::npos; at = head.find(command, at + 1)) {
    if (IsCommandBoundary(head, at)) return true;
  }
  return false;
}

bool IsGerber(std::string_view head) {
  return HasExtendedCommand(head, "%FS") || HasExtendedCommand(head, "%MO");
}

// The value after "TF.FileFunction," up to the "*" that ends the attribute, or the end of the line.
std::string_view AttributeValue(std::string_view text) {
  size_t end = text.find_first_of("*%\r\n");
  return text.substr(0, end);
}

MaybeFinding FromX2Value(std::string_view value, Evidence evidence) {
  std::optional<LayerFunction> function = FunctionFromX2(value);
  if (!function) return std::nullopt;
  return Finding{*function, std::move(evidence)};
}

MaybeFinding FindX2Attribute(std::string_view head) {
  // Only the "%" that opens each extended command is compared: a film's head holds few of
  // them among many kilobytes of coordinates.
  for (size_t at = head.find('%'); at != std::string_view::npos; at = head.find('%', at + 1)) {
    const std::string_view rest = head.substr(at + 1);
    if (!StartsWithIgnoringAsciiCase(rest, kFileFunction)) continue;
    std::string_view value = AttributeValue(rest.substr(kFileFunction.size()));
    return FromX2Value(value, {EvidenceKind::X2Attribute, {Quotable(value)}});
  }
  return std::nullopt;
}

// "G04 #@! TF.FileFunction,...*" in Gerber, "; #@! TF.FileFunction,..." in Excellon.
MaybeFinding FindX2Comment(const std::vector<std::string_view>& headLines) {
  for (std::string_view line : headLines) {
    std::string_view text = TrimBlanks(line);
    std::string_view lead;
    if (StartsWithIgnoringAsciiCase(text, "G04")) lead = text.substr(0, 3);
    else if (!text.empty() && text[0] == ';') lead = text.substr(0, 1);
    else continue;
    std::string_view rest = TrimBlanks(text.substr(lead.size()));
    if (rest.substr(0, 3) != "#@!") continue;
    rest = TrimBlanks(rest.substr(3));
    if (!StartsWithIgnoringAsciiCase(rest, kFileFunction)) continue;
    std::string_view value = AttributeValue(rest.substr(kFileFunction.size()));
    std::string end = lead == ";" ? "" : "*";
    const std::string comment = std::string(lead) + " #@! TF.FileFunction," + Quotable(value) + end;
    return FromX2Value(value, {EvidenceKind::X2Comment, {comment}});
  }
  return std::nullopt;
}

// An Excellon file holds holes: a finding that names any other function is not believed.
void KeepDrillFindingsOnly(MaybeFinding& finding) {
  if (finding && finding->function.IsKnown() && !finding->function.IsDrill()) finding.reset();
}

// The kind of a file from the lines of its head (without a byte-order mark) and its tail.
FileKind KindOf(std::string_view head, const std::vector<std::string_view>& headLines, std::string_view tail) {
  if (OpensWithM48(headLines)) return FileKind::Excellon;
  if (IsGerber(head)) return FileKind::Gerber;
  if (IsHeaderlessExcellon(headLines, tail)) return FileKind::Excellon;
  return FileKind::Other;
}

}  // namespace

FileKind DetectKind(std::string_view head, std::string_view tail) {
  head = WithoutBom(head);
  return KindOf(head, SplitLines(head), tail);
}

ContentFacts ReadContentFacts(std::string_view head, std::string_view tail) {
  head = WithoutBom(head);
  // Split once: every reader below goes through the same lines.
  const std::vector<std::string_view> lines = SplitLines(head);
  ContentFacts facts;
  facts.kind = KindOf(head, lines, tail);
  if (facts.kind == FileKind::Gerber) {
    facts.x2Attribute = FindX2Attribute(head);
    facts.x2Comment = FindX2Comment(lines);
    facts.headerLayerName = FindingFromHeaderLayerNames(lines);
  } else if (facts.kind == FileKind::Excellon) {
    facts.x2Comment = FindX2Comment(lines);
    KeepDrillFindingsOnly(facts.x2Comment);
    facts.platingComment = FindingFromPlatingComments(lines);
  }
  return facts;
}

}  // namespace layers
