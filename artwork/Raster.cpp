#include "artwork/Raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "artwork/DrawingStop.h"
#include "artwork/HoleOutline.h"
#include "platform/Exception.h"

namespace artwork {
namespace {

// Pixels the compositing sweep takes in one step.
constexpr int kSweepStep = 8;
// The bytes of one cache line of the processors this is built for.
constexpr int kCacheLine = 64;

// The painted part of a pixel whose area average of the winding number is `winding`.
template <Raster::FillRule rule>
inline float CoverOf(float winding) {
  if constexpr (rule == Raster::FillRule::NonZero) {
    return std::min(1.0f, std::abs(winding));  // wound once or more: inside
  } else {
    // Odd windings inside, even outside: a triangle wave of period 2.
    return 1 - std::abs(1 - std::fmod(std::abs(winding), 2.0f));
  }
}

}  // namespace

namespace {

int CheckedHeight(int width, int height) {
  if (width > 0 && height > 0 && int64_t{width} * height > Raster::kMaxPixels) {
    throw Exception("图片太大：" + std::to_string(width) + " x " + std::to_string(height) + " 像素");
  }
  return std::max(0, height);
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(std::max(0, width)),
      height_(CheckedHeight(width, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

void Raster::Draw(const Artwork& artwork, const PixelTransform& t, const std::stop_token& stop) {
  // One look at the token a shape: an atomic load beside a whole shape's flattening and sweep.
  for (const Shape& shape : artwork.shapes) {
    StopIfAsked(stop);
    Fill(shape, t);
  }
  FillHoles(artwork.holes, t, Polarity::Dark, stop);
}

void Raster::FillHoles(const std::vector<Hole>& holes, const PixelTransform& t,
                       Polarity polarity, const std::stop_token& stop) {
  for (const Hole& hole : holes) {
    StopIfAsked(stop);
    if (hole.diameter > 0) Fill(HoleOutline(hole, polarity), t);
  }
}

void Raster::Fill(const Shape& shape, const PixelTransform& t, FillRule rule) {
  flattener_.Flatten(shape, t);
  if (flattener_.Points().empty()) return;
  // Only the shape's bounding box inside the picture is touched.
  const double minX = flattener_.MinX(), maxX = flattener_.MaxX();
  const double minY = flattener_.MinY(), maxY = flattener_.MaxY();
  if (maxX <= 0 || maxY <= 0 || minX >= width_ || minY >= height_) return;
  boxX_ = std::max(0, static_cast<int>(std::floor(minX)));
  boxY_ = std::max(0, static_cast<int>(std::floor(minY)));
  boxWidth_ = std::min(width_, static_cast<int>(std::ceil(maxX))) - boxX_;
  // A box that is the shape's own, not cut by the picture's left or right side: every edge
  // lies within its columns.
  edgesWithinColumns_ = minX >= 0 && maxX <= width_;
  boxHeight_ = std::min(height_, static_cast<int>(std::ceil(maxY))) - boxY_;
  if (boxWidth_ <= 0 || boxHeight_ <= 0) return;
  const size_t cellCount = static_cast<size_t>(boxWidth_ + 2) * boxHeight_;
  // kSweepStep cells more than the box: the compositing sweep's last step reads past it.
  if (cells_.size() < cellCount + kSweepStep) cells_.resize(cellCount + kSweepStep, 0.0f);
  wordsPerRow_ = (boxWidth_ + 2 + kBitsPerWord - 1) / kBitsPerWord;
  const size_t wordCount = static_cast<size_t>(wordsPerRow_) * boxHeight_;
  if (touched_.size() < wordCount) touched_.resize(wordCount, 0);

  const std::vector<PixelPoint>& points = flattener_.Points();
  for (size_t p = 0; p < flattener_.PolygonCount(); ++p) {
    const size_t first = flattener_.PolygonStart(p), end = flattener_.PolygonStart(p + 1);
    for (size_t i = first; i < end; ++i) {
      // The last point joins the first: every polygon is closed.
      AccumulateLine(points[i], points[i + 1 < end ? i + 1 : first]);
    }
  }
  if (rule == FillRule::NonZero) {
    Composite<FillRule::NonZero>(shape.polarity, shape.region);
  } else {
    Composite<FillRule::EvenOdd>(shape.polarity, shape.region);
  }
}

// Marks cells first..last of a row as written.
// Cells are never left of the row (at least 0): as unsigned, the divisions and remainders
// by the word's bits are shifts and masks, without the corrections for negative numbers.
inline void Raster::Touch(uint64_t* row, int first, int last) {
  unsigned word = static_cast<unsigned>(first) / kBitsPerWord;
  const unsigned lastWord = static_cast<unsigned>(last) / kBitsPerWord;
  uint64_t mask = ~uint64_t{0} << (static_cast<unsigned>(first) % kBitsPerWord);
  for (; word < lastWord; ++word) {
    row[word] |= mask;
    mask = ~uint64_t{0};
  }
  row[word] |= mask & (~uint64_t{0} >> (kBitsPerWord - 1 - static_cast<unsigned>(last) % kBitsPerWord));
}

// Marks cells i and i + 1: what an edge within one column writes, by far the most common.
inline void Raster::TouchPair(uint64_t* row, int i) {
  const unsigned word = static_cast<unsigned>(i) / kBitsPerWord, bit = static_cast<unsigned>(i) % kBitsPerWord;
  row[word] |= uint64_t{3} << bit;
  if (bit == kBitsPerWord - 1) row[word + 1] |= 1;
}

// Adds the signed area one edge covers to the cells of the rows it crosses (the scanline
// accumulation of font rasterisers): for each row, the part of the edge in it adds its
// height to the coverage right of it, split over the cells it passes in proportion to the
// area on their right. Edges going down add, edges going up subtract, so a row's running
// sum is the winding number's area average over each pixel.
void Raster::AccumulateLine(PixelPoint a, PixelPoint b) {
  // Box-local coordinates, the edge cut where it crosses the box's left or right side, so
  // that each piece lies wholly on one side: a piece left of the box only covers (it counts
  // as running down the first column), one right of it shows nothing, and a piece inside
  // keeps its slope (clamping the ends of an uncut edge would bend it).
  const double ax = a.x - boxX_, ay = a.y - boxY_, bx = b.x - boxX_, by = b.y - boxY_;
  if (ay == by) return;  // a level edge covers nothing
  if (edgesWithinColumns_) {
    // No cuts: the one piece, with the same ends the general case gives it (at t = 0 and
    // 1). Most shapes lie inside the picture; this spares each of their many short edges
    // the search for crossings.
    AccumulatePiece(ax, ay, ax + (bx - ax), ay + (by - ay));
    return;
  }
  double cuts[4] = {0, 1, 1, 1};
  int count = 1;
  for (const double side : {0.0, double(boxWidth_)}) {
    if ((ax - side) * (bx - side) < 0) cuts[count++] = (side - ax) / (bx - ax);
  }
  cuts[count] = 1;
  if (count == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);  // at most two cuts, in order
  for (int k = 0; k < count; ++k) {
    const double t0 = cuts[k], t1 = cuts[k + 1];
    AccumulatePiece(ax + (bx - ax) * t0, ay + (by - ay) * t0, ax + (bx - ax) * t1, ay + (by - ay) * t1);
  }
}

void Raster::AccumulatePiece(double px0, double py0, double px1, double py1) {
  const double ax = std::clamp(px0, 0.0, double(boxWidth_));
  const double bx = std::clamp(px1, 0.0, double(boxWidth_));
  const double ay = py0, by = py1;
  if (ay == by) return;
  float dir = 1;
  double x0 = ax, y0 = ay, x1 = bx, y1 = by;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const double dxdy = (x1 - x0) / (y1 - y0);
  const double top = std::max(0.0, y0), bottom = std::min(double(boxHeight_), y1);
  if (top >= bottom) return;
  const int stride = boxWidth_ + 2;
  // Both ends lie in 0..boxWidth_, and so does the edge between them; the clamps only take
  // away the rounding of the steps, which could otherwise reach a cell left of the row
  // (-1e-12 floors to -1).
  const double width = boxWidth_;
  double x = std::clamp(x0 + (top - y0) * dxdy, 0.0, width);
  for (int row = static_cast<int>(top); row < bottom; ++row) {
    const double dy = std::min(row + 1.0, bottom) - std::max(double(row), top);
    const double xNext = std::clamp(x + dxdy * dy, 0.0, width);
    float* cell = &cells_[static_cast<size_t>(row) * stride];
    const float d = static_cast<float>(dy) * dir;
    const double left = std::min(x, xNext), right = std::max(x, xNext);
    // Both are at least 0, where a conversion to int is the floor (no call into the maths
    // library).
    const int i0 = static_cast<int>(left);
    const int rightWhole = static_cast<int>(right);
    const int i1 = rightWhole + (right > rightWhole ? 1 : 0);  // the ceiling
    const double leftFloor = i0;
    uint64_t* bits = &touched_[static_cast<size_t>(row) * wordsPerRow_];
    if (i1 <= i0 + 1) {
      // Within one column: the part of the pixel right of the edge's mid point is covered.
      const float mid = static_cast<float>(0.5 * (x + xNext) - leftFloor);
      cell[i0] += d - d * mid;
      cell[i0 + 1] += d * mid;
      TouchPair(bits, i0);
    } else {
      // Across columns: a triangle in the first, a trapezoid step of 1/width in each
      // column between, a triangle's complement in the last.
      Touch(bits, i0, i1);
      const double s = 1 / (right - left);
      const double f0 = left - leftFloor;
      const double a0 = 0.5 * s * (1 - f0) * (1 - f0);
      const double f1 = right - i1 + 1;
      const double am = 0.5 * s * f1 * f1;
      cell[i0] += static_cast<float>(d * a0);
      if (i1 == i0 + 2) {
        cell[i0 + 1] += static_cast<float>(d * (1 - a0 - am));
      } else {
        const double a1 = s * (1.5 - f0);
        cell[i0 + 1] += static_cast<float>(d * (a1 - a0));
        const float step = static_cast<float>(d * s);
        for (int i = i0 + 2; i < i1 - 1; ++i) cell[i] += step;
        const double a2 = a1 + (i1 - i0 - 3) * s;
        cell[i1 - 1] += static_cast<float>(d * (1 - a2 - am));
      }
      cell[i1] += static_cast<float>(d * am);
    }
    x = xNext;
  }
}

namespace {

// x * y / 255 rounded, for x, y in 0..255, without a division: the product plus half,
// plus its own high byte, shifted down by 8 is exact over that range.
inline uint8_t MulDiv255(unsigned x, unsigned y) {
  const unsigned v = x * y + 128;
  return static_cast<uint8_t>((v + (v >> 8)) >> 8);
}

// How a shape's coverage c joins what is there. Painted over (dark: out + (255 - out) c,
// clear: out (255 - c)), as for flashes and draws: where two overlap with the same edge,
// as the round ends of a track's segments do at every joint, the pixel stays near what
// one of them covers. Added or taken away, held to 0..255, for regions: the pieces of a
// pour meet along edges that cross pixels, each covering part and together all of them,
// which painting over would leave three quarters full, a faint seam across the pour.
inline uint8_t Composited(uint8_t out, unsigned c, Polarity polarity, bool add) {
  if (add) {
    return polarity == Polarity::Dark ? static_cast<uint8_t>(std::min<unsigned>(out + c, Raster::kFull))
                                      : static_cast<uint8_t>(out > c ? out - c : 0);
  }
  // Branch-free: MulDiv255 gives 0 for c = 0 and all of 255 - out for c = 255.
  return polarity == Polarity::Dark ? static_cast<uint8_t>(out + MulDiv255(Raster::kFull - out, c))
                                    : MulDiv255(out, Raster::kFull - c);
}

// Composites coverage c (0..255) with the polarity over n pixels: a run inside a shape is one memset.
void PaintRun(uint8_t* out, int n, unsigned c, Polarity polarity, bool add) {
  if (c == 0 || n <= 0) return;
  if (c == Raster::kFull) {
    std::memset(out, polarity == Polarity::Dark ? Raster::kFull : 0, static_cast<size_t>(n));
  } else {
    for (int i = 0; i < n; ++i) out[i] = Composited(out[i], c, polarity, add);
  }
}

template <Raster::FillRule rule>
unsigned Coverage255(float winding) {
  return static_cast<unsigned>(CoverOf<rule>(winding) * Raster::kFull + 0.5f);
}


// The running sum of n cells from `sum` on, each pixel composited with the coverage there;
// the cells are cleared. Returns the sum at the end. `roomPast`: the picture has
// kSweepStep more bytes after the n pixels (and cells_ always has), which a last partial
// step reads and writes back unchanged.
template <Raster::FillRule rule>
float SweepCells(float* cell, uint8_t* out, int n, bool roomPast, float sum, Polarity polarity, bool add) {
  int i = 0;
#if defined(__SSE2__)
  if constexpr (rule == Raster::FillRule::NonZero) {
    // Eight pixels a step: the running sum of four cells in three adds (each lane adds the
    // lanes left of it), coverage in four lanes, the blend in eight 16-bit lanes, where
    // the products stay under 2^16; a word's stretch is short, so its last step is masked
    // instead of left to the plain loop. About a fifth of the instructions of the plain
    // loop. The sums are added in another order, which moves a coverage by a unit in the
    // last place of a float at most.
    alignas(16) static constexpr int32_t kLanes[2 * kSweepStep] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 one = _mm_set1_ps(1.0f), full = _mm_set1_ps(Raster::kFull), half = _mm_set1_ps(0.5f);
    const __m128i ones16 = _mm_set1_epi16(Raster::kFull), round16 = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    __m128 carry = _mm_set1_ps(sum);
    // Coverages of four cells; lanes outside `keep` add nothing, stay in the cells and get
    // coverage 0 (which leaves their pixels as they are).
    const auto coverOf4 = [&](float* at, __m128 keep) {
      const __m128 stored = _mm_loadu_ps(at);
      _mm_storeu_ps(at, _mm_andnot_ps(keep, stored));
      __m128 v = _mm_and_ps(stored, keep);
      v = _mm_add_ps(v, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)));
      v = _mm_add_ps(v, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8)));
      v = _mm_add_ps(v, carry);
      carry = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
      const __m128 c = _mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_and_ps(v, absMask), one), full), half);
      return _mm_and_si128(_mm_cvttps_epi32(c), _mm_castps_si128(keep));
    };
    const int steps = roomPast ? n : n - n % kSweepStep;
    for (; i < steps; i += kSweepStep) {
      const int lanesLeft = std::min(n - i, kSweepStep);
      const float* lanes = reinterpret_cast<const float*>(kLanes + kSweepStep - lanesLeft);
      const __m128i lo = coverOf4(cell + i, _mm_loadu_ps(lanes));
      const __m128i hi = coverOf4(cell + i + 4, _mm_loadu_ps(lanes + 4));
      const __m128i c = _mm_packs_epi32(lo, hi);
      const __m128i o = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
      __m128i v;
      if (add) {
        // Added or taken away in 16-bit lanes; the pack back to bytes holds them to 0..255.
        v = polarity == Polarity::Dark ? _mm_add_epi16(o, c) : _mm_sub_epi16(o, c);
      } else if (polarity == Polarity::Dark) {
        v = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(ones16, o), c), round16);
        v = _mm_add_epi16(o, _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8));
      } else {
        v = _mm_add_epi16(_mm_mullo_epi16(o, _mm_sub_epi16(ones16, c)), round16);
        v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
      }
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, zero));
    }
    i = std::min(i, n);
    sum = _mm_cvtss_f32(carry);
  }
#else
  (void)roomPast;
#endif
  for (; i < n; ++i) {
    sum += cell[i];
    cell[i] = 0;
    out[i] = Composited(out[i], Coverage255<rule>(sum), polarity, add);
  }
  return sum;
}
}  // namespace

// Walks each row word by word: under a word with no bit set the running sum does not
// change, so those pixels are one run of equal coverage (a memset inside a shape, nothing
// outside it); a word with bits is swept cell by cell from its first bit to its last.
// Clears the cells and bits it reads. Pixels right of a row's last touched cell are
// outside the shape (its contours are closed) and are left alone.
template <Raster::FillRule rule>
void Raster::Composite(Polarity polarity, bool add) {
  const int stride = boxWidth_ + 2;
  for (int row = 0; row < boxHeight_; ++row) {
    float* cell = &cells_[static_cast<size_t>(row) * stride];
    uint64_t* bits = &touched_[static_cast<size_t>(row) * wordsPerRow_];
    uint8_t* out = &pixels_[Index(boxX_, boxY_ + row)];
    // The next row of the box is most likely not in the cache (the rows of a picture lie a
    // width apart, and shapes are drawn one after the other): ask for it while this row is
    // done. Most boxes are narrower than two cache lines.
    if (row + 1 < boxHeight_) {
      __builtin_prefetch(out + width_);
      __builtin_prefetch(out + width_ + kCacheLine);
    }
    float sum = 0;
    int painted = 0;  // pixels left of this are done
    for (int w = 0; w < wordsPerRow_; ++w) {
      const uint64_t word = bits[w];
      if (word == 0) continue;
      bits[w] = 0;
      const int first = w * kBitsPerWord + std::countr_zero(word);
      const int last = w * kBitsPerWord + kBitsPerWord - 1 - std::countl_zero(word);
      PaintRun(out + painted, std::min(first, boxWidth_) - painted, Coverage255<rule>(sum), polarity, add);
      const int end = std::min(last + 1, boxWidth_);
      if (end > first) {
        const bool roomPast = out + end + kSweepStep <= pixels_.data() + pixels_.size();
        sum = SweepCells<rule>(cell + first, out + first, end - first, roomPast, sum, polarity, add);
      }
      for (int i = std::max(first, end); i <= last; ++i) {  // the two cells past the box
        sum += cell[i];
        cell[i] = 0;
      }
      painted = last + 1;
    }
  }
}

}  // namespace artwork
