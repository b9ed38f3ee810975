// A rectangle in screen pixels (left, top, width, height), the one shape in which the
// windows hand their screens, frames and buttons to the placement rules below them, and the
// few sums those rules need.
#pragma once

#include <algorithm>

struct TScreenRect {
  int left = 0, top = 0, width = 0, height = 0;

  int Right() const { return left + width; }    // one past the last column
  int Bottom() const { return top + height; }   // one past the last row
  bool Empty() const { return width <= 0 || height <= 0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
  bool operator==(const TScreenRect&) const = default;
};

// The common part of a and b; empty (zero size) when they do not meet.
inline TScreenRect Intersection(const TScreenRect& a, const TScreenRect& b) {
  const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

// True when inner lies whole within outer.
inline bool Contains(const TScreenRect& outer, const TScreenRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}
