// The closed paths every Gerber figure is built from: circles, rectangles, obrounds,
// stadiums and polygons, wound counter-clockwise so that shapes made of several of them fill
// their union; a path turned the other way cuts a hole.
#pragma once

#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

Path CirclePath(Point centre, double radius);
Path RectanglePath(Point centre, double width, double height);
// A rectangle with semicircular ends on its shorter sides; a circle when it is square.
Path ObroundPath(Point centre, double width, double height);
// The area within `radius` of the segment from a to b: two lines and two half circles.
Path StadiumPath(Point a, Point b, double radius);
// The same into `into`, whose room is reused.
void SetStadiumPath(Point a, Point b, double radius, Path& into);
// The same as the contour of a round aperture's draw.
Path RoundLineContour(const RoundLine& line);
// Straight lines through the points and back to the first.
Path PolygonPath(const std::vector<Point>& corners);
// The same closed path walked the other way.
Path Reversed(const Path& closedPath);
// The corners of the smallest convex polygon around the points, counter-clockwise.
std::vector<Point> ConvexHull(std::vector<Point> points);

}  // namespace artwork
