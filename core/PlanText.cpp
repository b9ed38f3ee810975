#include "core/PlanText.h"

#include "core/Execute.h"
#include "core/ContactSheet.h"

namespace {

std::string PlanLine(const TLayerResult& layer) {
  switch (layer.outcome) {
    case TLayerOutcome::Planned: return layer.file;
    case TLayerOutcome::NotFound: return LayerMessage(layer);
    default: return LayerMessage(layer) + " (" + layer.file + ")";
  }
}

}  // namespace

std::string PlanText(const TExecuteReport& plan) {
  std::string text;
  for (const TLayerResult& layer : plan.layers) text += layer.code + ": " + PlanLine(layer) + "\n";
  text += std::string(kContactSheetFileName) + ": " + plan.contactSheet.value_or("") + "\n";
  if (plan.archive) text += ArchiveMessage(*plan.archive) + "\n";
  for (const std::string& warning : plan.warnings) text += warning + "\n";
  return text;
}
