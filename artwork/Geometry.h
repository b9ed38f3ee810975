// The geometry a Gerber or Excellon file describes, in one form for every file: filled
// shapes bounded by lines and exact circular arcs, each dark or clear and in file order,
// plus the centre lines of the draws and the holes, from which the board's facts are
// measured. Coordinates are millimetres in the file's own frame, y upwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace artwork {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned box; empty until a point is added.
struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;

  void Add(Point p);
  void Add(const Box& other);
  double Width() const { return empty ? 0 : maxX - minX; }
  double Height() const { return empty ? 0 : maxY - minY; }
};

// One piece of a path from the point before it to `to`: a straight line, or a circular arc
// about `centre`, clockwise or not, of less than or exactly one full turn (a full circle
// when `to` is the point before it).
struct Segment {
  Point to;
  bool arc = false;
  Point centre;
  bool clockwise = false;
};

// A path: a start point and the segments that follow it. A contour is a closed path (its
// last segment ends at its start).
struct Path {
  Point start;
  std::vector<Segment> segments;
};

// What a shape adds to the image: dark paints, clear erases what is below it.
enum class Polarity : uint8_t { Dark, Clear };

// The area within `radius` of the line from `from` to `to` (a disc where they meet): what a
// round aperture sweeps along a straight draw, most of what a copper layer holds.
struct RoundLine {
  Point from, to;
  double radius = 0;
};

// One filled shape: the area inside its contours by the non-zero winding rule, painted
// with its polarity over everything drawn before it. A flash, a draw swept by its aperture,
// a region, a macro primitive: each becomes one shape.
struct Shape {
  std::vector<Path> contours;
  Polarity polarity = Polarity::Dark;
  // A region (G36/G37): the pieces of a pour meet along shared edges, so the rasteriser adds
  // a region's coverage where it paints any other shape over what is there.
  bool region = false;
  // A round aperture's straight draw is kept as its centre line instead of contours (when
  // `round.radius` > 0): a fifth of the memory and no allocation of its own, so files of
  // millions of draws fit; RoundLineContour gives its outline where one is needed.
  RoundLine round;

  Shape() = default;
  Shape(std::vector<Path> paths, Polarity p = Polarity::Dark) : contours(std::move(paths)), polarity(p) {}
  Shape(RoundLine line, Polarity p) : polarity(p), round(line) {}
  bool IsRoundLine() const { return round.radius > 0; }
  bool Empty() const { return contours.empty() && !IsRoundLine(); }
};

// The centre line of one draw or arc (D01 in Gerber, a route in Excellon) with the width of
// the round aperture or tool that swept it; widths of other apertures are their smaller side.
struct Stroke {
  Path path;
  double width = 0;
};

// A drilled hole, or a slot from `at` to `slotEnd`.
struct Hole {
  Point at;
  double diameter = 0;
  std::optional<Point> slotEnd;
  // As the file states it (plating comments, X2); nothing when the file does not say.
  std::optional<bool> plated;
};

// A note on how the file was read: a format the file did not state and was inferred, a
// deprecated command that was applied. Said to the user beside the picture.
struct ReadNote {
  int line = 0;
  std::string text;  // Chinese, UTF-8
};

// One file read into geometry.
struct Artwork {
  std::vector<Shape> shapes;    // in file order
  std::vector<Stroke> strokes;  // the draws' centre lines, dark draws only
  std::vector<Hole> holes;      // Excellon files only
  std::vector<ReadNote> notes;
  Box extent;                   // of everything dark, holes and strokes included
  // What a one-layer picture is framed by, when it is not the extent: the boxes gerbv gives
  // the dark objects of a Gerber file, which are larger or smaller than the shapes in places
  // (see Aperture::frame), so our picture and gerbv's cover the same ground.
  Box frame;
};

}  // namespace artwork
