// Fuzz target for the Gerber reader: any bytes are read as a Gerber file. Crashes,
// out-of-bounds reads, leaks and hangs are findings; so is an error that is not a
// GerberError naming the file, or geometry with a coordinate that is not a finite number
// within the reader's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "artwork/GerberError.h"
#include "artwork/GerberReader.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Small enough that inputs which multiply their shapes reach it within the time of a run.
constexpr size_t kFuzzBudget = size_t{16} << 20;
// Image parameters (offset, rotation, scale) may move shapes beyond the reading range.
constexpr double kMaxMovedMm = 1e7;

void CheckPoint(artwork::Point p) {
  Check(std::isfinite(p.x) && std::isfinite(p.y));
  Check(std::fabs(p.x) <= kMaxMovedMm && std::fabs(p.y) <= kMaxMovedMm);
}

void CheckPath(const artwork::Path& path) {
  CheckPoint(path.start);
  for (const artwork::Segment& s : path.segments) {
    CheckPoint(s.to);
    if (s.arc) CheckPoint(s.centre);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const artwork::Artwork a = artwork::ReadGerber(bytes, "f.gbr", kFuzzBudget);
    for (const artwork::Shape& s : a.shapes) {
      for (const artwork::Path& p : s.contours) CheckPath(p);
      CheckPoint(s.round.from);
      CheckPoint(s.round.to);
      Check(std::isfinite(s.round.radius) && s.round.radius >= 0);
    }
    for (const artwork::Stroke& s : a.strokes) {
      CheckPath(s.path);
      Check(std::isfinite(s.width) && s.width >= 0);
    }
    if (!a.frame.empty) {
      CheckPoint({a.frame.minX, a.frame.minY});
      CheckPoint({a.frame.maxX, a.frame.maxY});
    }
  } catch (const artwork::GerberError& e) {
    Check(e.Message().starts_with("f.gbr 第 "));
  }
  return 0;
}
