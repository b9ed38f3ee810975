// Fuzz target for the Excellon reader: any bytes are read as a drill or route file.
// Crashes, out-of-bounds reads, leaks and hangs are findings; so is an error that is not an
// ExcellonError naming the file, or a hole or stroke that is not finite and within the
// reader's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "artwork/ExcellonError.h"
#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Small enough that inputs which repeat their holes reach it within the time of a run.
constexpr size_t kFuzzBudget = size_t{16} << 20;

void CheckPoint(artwork::Point p) {
  Check(std::isfinite(p.x) && std::isfinite(p.y));
  Check(std::fabs(p.x) <= artwork::kMaxCoordinateMm && std::fabs(p.y) <= artwork::kMaxCoordinateMm);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const artwork::Artwork a = artwork::ReadExcellon(bytes, "f.drl", kFuzzBudget);
    for (const artwork::Hole& h : a.holes) {
      CheckPoint(h.at);
      if (h.slotEnd) CheckPoint(*h.slotEnd);
      Check(std::isfinite(h.diameter) && h.diameter >= 0 && h.diameter <= artwork::kMaxCoordinateMm);
    }
    for (const artwork::Stroke& s : a.strokes) {
      CheckPoint(s.path.start);
      for (const artwork::Segment& seg : s.path.segments) {
        CheckPoint(seg.to);
        if (seg.arc) Check(std::isfinite(seg.centre.x) && std::isfinite(seg.centre.y));
      }
    }
  } catch (const artwork::ExcellonError& e) {
    Check(e.Message().starts_with("f.drl 第 "));
  }
  return 0;
}
