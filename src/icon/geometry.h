#pragma once
// Image pixels and boxes of them, as every core folder names them. A Rect is half-open: it
// covers columns x … x + width − 1 and rows y … y + height − 1.
#include <algorithm>

namespace tsl {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  // The edges one past the last column and row.
  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

  static constexpr Rect fromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of `box` inside a w x h image.
constexpr Rect clipped(Rect box, int w, int h) {
  const int l = std::max(box.x, 0), t = std::max(box.y, 0);
  const int r = std::min(box.x + box.width, w), b = std::min(box.y + box.height, h);
  return {l, t, r - l, b - t};
}

// The smallest box holding both; an empty box adds nothing.
constexpr Rect united(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return Rect::fromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.right(), b.right()),
                         std::max(a.bottom(), b.bottom()));
}

// Empty (all zero) when they do not meet.
constexpr Rect intersected(const Rect& a, const Rect& b) {
  const Rect r = Rect::fromEdges(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.right(), b.right()),
                                 std::min(a.bottom(), b.bottom()));
  return r.empty() ? Rect{} : r;
}

}  // namespace tsl
