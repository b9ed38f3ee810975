#include "layers/NameParameter.h"

#include <string>
#include <vector>

#include "layers/NameConventions.h"
#include "layers/Text.h"

namespace layers {

namespace {

// Name parameters stand in the header; the search ends here and after this many.
constexpr size_t kSearchBytes = 16 * 1024;
constexpr size_t kMaxParameters = 8;
constexpr size_t kMaxValueBytes = 120;

struct NameParameter {
  std::string written;  // "%INTop Copper*%", quotable
  LayerNameReading reading;
};

bool AtCommandStart(std::string_view text, size_t at) {
  if (at == 0) return true;
  const char before = text[at - 1];
  return before == '\n' || before == '\r' || before == '*' || before == '%';
}

// Every "%IN...*%" and "%LN...*%" of head that the tables read.
std::vector<NameParameter> ReadParameters(std::string_view head, BoardTool tool) {
  head = head.substr(0, kSearchBytes);
  std::vector<NameParameter> found;
  for (size_t at = head.find('%'); at != std::string_view::npos && found.size() < kMaxParameters;
       at = head.find('%', at + 1)) {
    const std::string_view code = head.substr(at + 1, 2);
    if ((code != "IN" && code != "LN") || !AtCommandStart(head, at)) continue;
    const std::string_view rest = head.substr(at + 3, kMaxValueBytes);
    const size_t end = rest.find('*');
    if (end == std::string_view::npos) continue;
    const std::string_view value = rest.substr(0, end);
    const LayerNameReading reading = ReadLayerName(value, tool);
    if (reading.found) found.push_back({Quotable(head.substr(at, 3 + end + 2)), reading});
  }
  return found;
}

bool SameReading(const LayerNameReading& a, const LayerNameReading& b) {
  return a.notLayer == b.notLayer && a.function == b.function && a.unnumberedInnerCopper == b.unnumberedInnerCopper;
}

bool NamesNoLayer(const Finding& byFileName) {
  const EvidenceKind kind = byFileName.evidence.kind;
  return kind == EvidenceKind::NameDrawingWord || kind == EvidenceKind::NameNotLayer ||
         kind == EvidenceKind::NameNotLayerExtension;
}

// The file name says something else: another layer, or no layer where the parameter names one.
bool Contradicts(const LayerNameReading& reading, const Finding& byFileName) {
  const bool nameIsLayer = byFileName.function.IsKnown() || byFileName.unnumberedInnerCopper;
  if (!nameIsLayer) return NamesNoLayer(byFileName) && !reading.notLayer;
  if (reading.notLayer) return true;
  const FunctionKind nameKind = byFileName.unnumberedInnerCopper ? FunctionKind::InnerCopper : byFileName.function.kind;
  const FunctionKind kind = reading.unnumberedInnerCopper ? FunctionKind::InnerCopper : reading.function.kind;
  if (kind != nameKind) return !(kind == FunctionKind::Outline && nameKind == FunctionKind::Mechanical);
  return kind == FunctionKind::InnerCopper && reading.function.number != 0 && byFileName.function.number != 0 &&
         reading.function.number != byFileName.function.number;
}

}  // namespace

MaybeFinding FindingFromNameParameters(std::string_view head, std::string_view name, const MaybeFinding& byFileName,
                                       BoardTool tool) {
  const std::vector<NameParameter> parameters = ReadParameters(head, tool);
  if (parameters.empty()) return std::nullopt;
  const NameParameter& first = parameters[0];
  for (const NameParameter& other : parameters) {
    if (!SameReading(other.reading, first.reading))
      return Finding{{}, {EvidenceKind::NameParametersDisagree, {first.written, other.written}}};
  }
  if (first.reading.notLayer) return Finding{{}, {EvidenceKind::NameParameterNotLayer, {first.written}}};
  if (byFileName && Contradicts(first.reading, *byFileName))
    return Finding{{}, {EvidenceKind::NameParameterContradictsName, {first.written, Quotable(name)}}};
  Finding finding{first.reading.function, {EvidenceKind::NameParameter, {first.written}}};
  finding.unnumberedInnerCopper = first.reading.unnumberedInnerCopper;
  return finding;
}

}  // namespace layers
