/*
 * Builds the rubber band's Control-key snapping and its status text. constrainLine lets an end
 * that already shares an axis with the start through, and otherwise passes the direction value
 * from lineDirection to directedEnd, which picks one of eight end points. squareOff works on a
 * box's delta alone, and hoverStatus prefixes the pointer's pixel to bandStatus's box text.
 */
#include "paint/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstdlib>

namespace tsl {

Point squareOff(Point delta) {
  const int side = std::max(std::abs(delta.x), std::abs(delta.y));
  return {delta.x < 0 ? -side : side, delta.y < 0 ? -side : side};
}

int lineDirection(Point start, Point end) {
  // 64-bit: the squares of a drag across a large screen stay exact.
  const long long dx = start.x - end.x, dy = start.y - end.y;
  const long long n = std::llround(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  // Worked example: start (0, 0), end (3, -4) gives d = (-3, 4), n = 5, s = 16 x 90 / 25 = 57
  // (integer division), and a = 57 because the end is not left but is above.
  const int s = n == 0 ? 0 : static_cast<int>(dy * dy * 90 / (n * n));
  const bool left = end.x < start.x, above = end.y < start.y;
  if (left) return above ? 180 - s : 180 + s;
  return above ? s : 360 - s;
}

Point directedEnd(int a, Point start, Point end) {
  // Diagonal ends sit at the larger of the two offsets, so a drag of (3, -4) snaps to (4, -4).
  const int m = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
  const Point horizontal{end.x, start.y}, vertical{start.x, end.y};
  // Horizontal takes a below 30, 150 to 209 and from 330; vertical takes 60 to 119 and 240 to 299;
  // the four 30-wide bands between are the diagonals.
  if (a < 30) return horizontal;
  if (a < 60) return {start.x + m, start.y - m};
  if (a < 120) return vertical;
  if (a < 150) return {start.x - m, start.y - m};
  if (a < 210) return horizontal;
  if (a < 240) return {start.x - m, start.y + m};
  if (a < 300) return vertical;
  if (a < 330) return {start.x + m, start.y + m};
  return horizontal;
}

Point constrainLine(Point start, Point end) {
  if (end.x == start.x || end.y == start.y) return end;
  return directedEnd(lineDirection(start, end), start, end);
}

std::string bandStatus(int left, int top, int right, int bottom) {
  char text[96];
  std::snprintf(text, sizeof text, "(%d,%d) - (%d,%d) [ %d,%d ]", left, top, right, bottom, right - left,
                bottom - top);
  return text;
}

std::string hoverStatus(int x, int y, int left, int top, int right, int bottom) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ") - " + bandStatus(left, top, right, bottom);
}

}  // namespace tsl
