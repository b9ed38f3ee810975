#include "cli/BoardJson.h"

#include <optional>

#include "cli/JsonReport.h"

namespace {

using Millimetres = std::string (*)(double);

// The millimetre texts carry no exponent and no locale's comma, so each is a JSON number.
std::string Number(const std::optional<double>& mm, Millimetres text) { return mm ? text(*mm) : "null"; }

std::string DrillSizes(const TBoardFacts& f) {
  std::string out = "[";
  for (size_t i = 0; i < f.drillSizes.size(); ++i) out += (i ? ", " : "") + DrillMillimetres(f.drillSizes[i].diameterMm);
  return out + "]";
}

}  // namespace

std::string BoardJson(const TBoardFacts& f) {
  const std::optional<TJobFileFacts>& job = f.job;
  const bool sized = f.widthMm.has_value();
  return "{\"width\": " + Number(f.widthMm, SizeMillimetres) +
         ", \"height\": " + Number(f.heightMm, SizeMillimetres) +
         ", \"fromOutline\": " + (sized ? (f.sizeFromCopper ? "false" : "true") : "null") +
         ", \"copperLayers\": " + std::to_string(f.copperLayers) +
         ", \"holes\": " + std::to_string(f.holes) + ", \"drillSizes\": " + DrillSizes(f) +
         ", \"smallestHole\": " + Number(f.smallestHoleMm, DrillMillimetres) +
         ", \"slots\": " + std::to_string(f.slots) + ", \"plated\": " + std::to_string(f.plated) +
         ", \"nonPlated\": " + std::to_string(f.nonPlated) +
         ", \"narrowestDraw\": " + Number(f.narrowestCopperDrawMm, DrillMillimetres) +
         ", \"thickness\": " + Number(job ? job->thicknessMm : std::nullopt, SizeMillimetres) +
         ", \"finish\": " + (job && !job->finish.empty() ? JsonString(job->finish) : "null") +
         ", \"jobFile\": " + (job ? JsonString(job->fileName) : "null") +
         ", \"outlineStandIn\": " + (f.outlineStandIn.empty() ? "null" : JsonString(f.outlineStandIn)) + "}";
}
