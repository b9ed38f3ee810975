// An anti-aliased coverage picture of filled shapes: each pixel holds how much of it is
// painted, 0 (nothing) to 255 (all). Shapes are filled by the non-zero winding rule with
// exact area coverage at their edges, and composited in order: dark paints over what is
// there, clear erases it (a region adds or takes away its coverage, so that the pieces of a
// pour leave no seam where they meet).
#pragma once

#include <cstdint>
#include <stop_token>
#include <utility>
#include <vector>

#include "artwork/Geometry.h"
#include "artwork/PathFlattener.h"
#include "artwork/PixelTransform.h"

namespace artwork {

class Raster {
 public:
  static constexpr uint8_t kFull = 255;
  // A shape as large as the picture needs four bytes a pixel of work space beside the
  // picture's one: at this size, half a gigabyte in all.
  static constexpr int64_t kMaxPixels = 100'000'000;

  // A picture of width x height pixels with nothing painted. Raises Exception ("图片太大")
  // beyond kMaxPixels.
  Raster(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  const uint8_t* Row(int y) const { return &pixels_[Index(0, y)]; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Hands the picture's bytes over (the raster keeps its size but no pixels), so that a
  // caller that rewrites them, as the layer's PNG does, needs no second large copy.
  std::vector<uint8_t> TakePixels() && { return std::move(pixels_); }

  // Which points a shape's contours enclose: those they wind around at all (the rule of
  // Gerber shapes), or those they wind around an odd number of times (a board outline's
  // loops, whose cut-outs may run either way round).
  enum class FillRule : uint8_t { NonZero, EvenOdd };

  // Composites one shape, with its polarity, over the picture.
  void Fill(const Shape& shape, const PixelTransform& t, FillRule rule = FillRule::NonZero);
  // Composites every shape of the artwork in file order, then its holes, dark. Once stop
  // is requested, raises DrawingStopped (DrawingStop.h) before the next shape or hole.
  void Draw(const Artwork& artwork, const PixelTransform& t, const std::stop_token& stop = {});
  // Composites each hole (or slot) with the given polarity; stop as for Draw.
  void FillHoles(const std::vector<Hole>& holes, const PixelTransform& t, Polarity polarity,
                 const std::stop_token& stop = {});

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  void AccumulateLine(PixelPoint a, PixelPoint b);
  // One piece of an edge that lies wholly left of the box, inside it or right of it.
  void AccumulatePiece(double x0, double y0, double x1, double y1);
  template <FillRule rule>
  void Composite(Polarity polarity, bool add);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  PathFlattener flattener_;
  // The current shape's cells: the rows and columns of its bounding box, plus two columns
  // on the right that take what lines at its right edge carry over. Each cell holds the
  // change of signed coverage from the cell before it in the row; a row's running sum is
  // the coverage. Zero between shapes: the compositing sweep clears what it reads.
  std::vector<float> cells_;
  // One bit per cell, set where an edge wrote: between two set bits the running sum does
  // not change, so the sweep fills that run at once (a memset inside a shape, nothing
  // outside it) and visits only the cells the edges touched, instead of every pixel of
  // the box. Rows of kBitsPerWord-cell words; cleared by the sweep as it reads them.
  static constexpr int kBitsPerWord = 64;
  std::vector<uint64_t> touched_;
  int wordsPerRow_ = 0;
  void Touch(uint64_t* row, int first, int last);
  void TouchPair(uint64_t* row, int i);
  int boxX_ = 0, boxY_ = 0, boxWidth_ = 0, boxHeight_ = 0;
  bool edgesWithinColumns_ = false;  // the box not cut by the picture's sides
};

}  // namespace artwork
