#include "cli/BoardJson.h"

#include <optional>

#include "artwork/MillimetreText.h"
#include "cli/JsonReport.h"

namespace {

// MillimetreText writes no exponent and no locale's comma, so its text is a JSON number.
std::string Number(const std::optional<double>& mm, int decimals) {
  return mm ? artwork::MillimetreText(*mm, decimals) : "null";
}

std::string DrillSizes(const artwork::BoardFacts& f) {
  std::string out = "[";
  for (size_t i = 0; i < f.drillSizes.size(); ++i)
    out += (i ? ", " : "") + artwork::MillimetreText(f.drillSizes[i].diameterMm, artwork::kDrillDecimals);
  return out + "]";
}

}  // namespace

std::string BoardJson(const artwork::BoardFacts& f) {
  const std::optional<artwork::JobSpecs>& job = f.job;
  const bool sized = f.widthMm.has_value();
  return "{\"width\": " + Number(f.widthMm, artwork::kSizeDecimals) +
         ", \"height\": " + Number(f.heightMm, artwork::kSizeDecimals) +
         ", \"fromOutline\": " + (sized ? (f.sizeFromCopper ? "false" : "true") : "null") +
         ", \"copperLayers\": " + std::to_string(f.copperLayers) +
         ", \"holes\": " + std::to_string(f.holes) + ", \"drillSizes\": " + DrillSizes(f) +
         ", \"smallestHole\": " + Number(f.smallestHoleMm, artwork::kDrillDecimals) +
         ", \"slots\": " + std::to_string(f.slots) + ", \"plated\": " + std::to_string(f.plated) +
         ", \"nonPlated\": " + std::to_string(f.nonPlated) +
         ", \"narrowestDraw\": " + Number(f.narrowestCopperDrawMm, artwork::kDrillDecimals) +
         ", \"thickness\": " + Number(job ? job->thicknessMm : std::nullopt, artwork::kSizeDecimals) +
         ", \"finish\": " + (job && !job->finish.empty() ? JsonString(job->finish) : "null") +
         ", \"jobFile\": " + (job ? JsonString(job->jobFileName) : "null") + "}";
}
