#include "artwork/BoardPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "artwork/DrawingStop.h"
#include "artwork/OutlineLoops.h"
#include "artwork/PngWriter.h"
#include "artwork/Raster.h"

namespace artwork {
namespace {

Shape BoxShape(const Box& box) {
  Path p;
  p.start = {box.minX, box.minY};
  for (Point to : {Point{box.maxX, box.minY}, Point{box.maxX, box.maxY},
                   Point{box.minX, box.maxY}, Point{box.minX, box.minY}}) {
    p.segments.push_back({to, false, {}, false});
  }
  return Shape{{p}, Polarity::Dark};
}

// The substrate: inside the outline's closed loops (a cut-out is a loop inside another),
// or the outline's own filled shapes when it draws regions instead of lines, or the box.
void DrawSubstrate(Raster& raster, const BoardLayers& layers, const Box& extent,
                   const PixelTransform& t) {
  if (layers.outline != nullptr) {
    std::vector<Path> loops = OutlineLoops(layers.outline->strokes);
    if (!loops.empty()) {
      raster.Fill(Shape{std::move(loops), Polarity::Dark}, t, Raster::FillRule::EvenOdd);
      return;
    }
    if (layers.outline->strokes.empty() && !layers.outline->shapes.empty()) {
      raster.Draw(*layers.outline, t);
      return;
    }
  }
  raster.Fill(BoxShape(extent), t);
}

std::optional<Raster> DrawLayer(const Artwork* layer, int width, int height,
                                const PixelTransform& t, const std::stop_token& stop) {
  if (layer == nullptr) return std::nullopt;
  Raster raster(width, height);
  raster.Draw(*layer, t, stop);
  return raster;
}

// A colour's three channels in the low bytes of three 16-bit lanes of one word, so that a
// blend of all three costs the two multiplications of one channel.
using PackedRgb = uint64_t;
constexpr PackedRgb kLaneLowBytes = 0x0000'00FF'00FF'00FFull;
constexpr PackedRgb kLaneHalves = 0x0000'0080'0080'0080ull;  // 128 in each lane

constexpr PackedRgb Pack(Rgb c) { return PackedRgb{c.r} | PackedRgb{c.g} << 16 | PackedRgb{c.b} << 32; }

constexpr Rgb Unpack(PackedRgb c) {
  return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 32)};
}

// a * (255 - t) + b * t, over 255 and rounded, in each channel: a blend by coverage t.
// Each lane's sum stays under 2^16, so no lane carries into the next; there, adding the
// lane's high byte and shifting by 8 divides by 255 with rounding, without a division
// (the masks keep each lane's own byte after the shifts).
inline PackedRgb Blend(PackedRgb a, PackedRgb b, unsigned t) {
  const PackedRgb v = a * (Raster::kFull - t) + b * t + kLaneHalves;
  return ((v + ((v >> 8) & kLaneLowBytes)) >> 8) & kLaneLowBytes;
}

struct Coverages {
  const Raster& board;
  const Raster* copper;
  const Raster* maskOpen;  // nothing: open everywhere
  const Raster* silk;
  const Raster& holes;
};

// The colour under the mask and the colour in its openings for each copper coverage,
// worked out once a picture: a table look-up instead of two of the six blends of each
// pixel at an edge, where the picture spends most of its compositing time.
struct CopperShades {
  PackedRgb underMask[Raster::kFull + 1], bare[Raster::kFull + 1];
  explicit CopperShades(const BoardColours& colours) {
    for (unsigned copper = 0; copper <= Raster::kFull; ++copper) {
      underMask[copper] = Blend(Pack(colours.maskOnSubstrate), Pack(colours.maskOnCopper), copper);
      bare[copper] = Blend(Pack(colours.substrate), Pack(colours.finish), copper);
    }
  }
};

// One pixel's colour, layered from the bottom up: copper under the mask or the finish in
// its openings, silk over both, the board over the background, the holes through it all.
// Makers print no ink where the mask is open (it would land on the pads): with a mask
// layer, silk shows only where the mask covers.
Rgb PixelColour(const BoardColours& colours, const CopperShades& shades, unsigned board, unsigned copper,
                unsigned open, unsigned silk, unsigned hole, bool silkOnMaskOnly) {
  const unsigned ink = silkOnMaskOnly ? (silk * (Raster::kFull - open) + Raster::kFull / 2) / Raster::kFull : silk;
  const PackedRgb top = Blend(Blend(shades.underMask[copper], shades.bare[copper], open), Pack(colours.silk), ink);
  const PackedRgb background = Pack(colours.background);
  return Unpack(Blend(Blend(background, top, board), background, hole));
}

// Each coverage wholly on or off: one bit each in this order indexes the colours of
// those pixels, worked out once.
enum CoverBit : unsigned { kBoardBit = 1, kCopperBit = 2, kOpenBit = 4, kSilkBit = 8, kHoleBit = 16 };
constexpr unsigned kCoverCombinations = 32;

void Compose(const Coverages& c, const BoardColours& colours, RgbPicture& picture) {
  const CopperShades shades(colours);
  Rgb solid[kCoverCombinations];
  for (unsigned k = 0; k < kCoverCombinations; ++k) {
    auto full = [k](unsigned bit) { return k & bit ? Raster::kFull : 0u; };
    solid[k] = PixelColour(colours, shades, full(kBoardBit), full(kCopperBit), full(kOpenBit),
                           full(kSilkBit), full(kHoleBit), c.maskOpen != nullptr);
  }
  // A missing layer reads as a row of zeros (an absent mask as all open).
  const std::vector<uint8_t> zeros(picture.width, 0), ones(picture.width, Raster::kFull);
  uint8_t* out = picture.rgb.data();
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* board = c.board.Row(y);
    const uint8_t* hole = c.holes.Row(y);
    const uint8_t* copper = c.copper ? c.copper->Row(y) : zeros.data();
    const uint8_t* open = c.maskOpen ? c.maskOpen->Row(y) : ones.data();
    const uint8_t* silk = c.silk ? c.silk->Row(y) : zeros.data();
    for (int x = 0; x < picture.width; ++x, out += 3) {
      const unsigned b = board[x], cu = copper[x], o = open[x], s = silk[x], h = hole[x];
      // Nearly every pixel is away from any edge: 0 and 255 are the only values v with
      // (v + 1) & 0xFE zero, so one test finds them and the table gives their colour.
      const bool pure = (((b + 1) | (cu + 1) | (o + 1) | (s + 1) | (h + 1)) & 0xFE) == 0;
      Rgb colour;
      if (pure) {
        colour = solid[(b & kBoardBit) | (cu & kCopperBit) | (o & kOpenBit) | (s & kSilkBit) |
                       (h & kHoleBit)];
      } else {
        colour = PixelColour(colours, shades, b, cu, o, s, h, c.maskOpen != nullptr);
      }
      out[0] = colour.r;
      out[1] = colour.g;
      out[2] = colour.b;
    }
  }
}

}  // namespace

Box BoardExtent(const BoardLayers& layers) {
  if (layers.outline != nullptr && !layers.outline->extent.empty) return layers.outline->extent;
  Box box;
  for (const Artwork* copper : {layers.topCopper, layers.bottomCopper}) {
    if (copper != nullptr) box.Add(copper->extent);
  }
  if (!box.empty) return box;
  for (const Artwork* other : {layers.topMask, layers.bottomMask, layers.topSilk, layers.bottomSilk}) {
    if (other != nullptr) box.Add(other->extent);
  }
  for (const Artwork* drill : layers.drills) {
    if (drill != nullptr) box.Add(drill->extent);
  }
  return box;
}

RgbPicture DrawBoard(const BoardLayers& layers, BoardSide side, int widthPixels,
                     const BoardColours& colours, const std::stop_token& stop) {
  RgbPicture picture;
  const Box extent = BoardExtent(layers);
  picture.width = std::max(1, widthPixels);
  const double scale = extent.Width() > 0 ? picture.width / extent.Width() : 1;
  picture.height = std::max(1, static_cast<int>(std::lround(extent.Height() * scale)));
  const int w = picture.width, h = picture.height;
  const bool bottom = side == BoardSide::Bottom;
  const PixelTransform t = PixelTransform::Framing(extent, scale, bottom);

  Raster board(w, h), holes(w, h);
  StopIfAsked(stop);
  if (!extent.empty) DrawSubstrate(board, layers, extent, t);
  for (const Artwork* drill : layers.drills) {
    if (drill != nullptr) holes.Draw(*drill, t, stop);
  }
  const std::optional<Raster> copper =
      DrawLayer(bottom ? layers.bottomCopper : layers.topCopper, w, h, t, stop);
  const std::optional<Raster> mask = DrawLayer(bottom ? layers.bottomMask : layers.topMask, w, h, t, stop);
  const std::optional<Raster> silk = DrawLayer(bottom ? layers.bottomSilk : layers.topSilk, w, h, t, stop);
  StopIfAsked(stop);
  picture.rgb.resize(static_cast<size_t>(w) * h * 3);
  Compose({board, copper ? &*copper : nullptr, mask ? &*mask : nullptr, silk ? &*silk : nullptr,
           holes},
          colours, picture);
  return picture;
}

std::vector<uint8_t> RenderBoardPng(const BoardLayers& layers, BoardSide side, int widthPixels,
                                    const BoardColours& colours) {
  const RgbPicture picture = DrawBoard(layers, side, widthPixels, colours);
  return EncodePng(picture.width, picture.height, png::ColourType::Rgb, picture.rgb.data());
}

}  // namespace artwork
