// Fuzz target for reading a Gerber job file's specifications: any bytes are read as one.
// Crashes, out-of-bounds reads, leaks and hangs are findings; so is a number that is not
// finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "artwork/GerberJobSpecs.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckNumber(const std::optional<double>& n) { Check(!n || std::isfinite(*n)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const artwork::JobSpecs specs = artwork::ReadJobSpecs(bytes, "f.gbrjob");
  CheckNumber(specs.thicknessMm);
  CheckNumber(specs.widthMm);
  CheckNumber(specs.heightMm);
  Check(specs.jobFileName == "f.gbrjob");
  return 0;
}
