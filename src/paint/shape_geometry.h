#pragma once
// The rubber band's rules: squares with Control, the line's direction table, the status text.
#include <string>

#include "paint/shape_renderer.h"

namespace tsl {

// Control on a rectangle or ellipse: both sides take the larger magnitude, each keeping its
// own sign (0 counts as positive). (20, -5) becomes (20, -20).
Point squareOff(Point delta);

// The line's direction value a (0 to 360) of an end seen from the start, screen y downwards:
// with d = start - end, n = sqrt(dx^2 + dy^2) rounded, s = dy^2 x 90 / n^2 (0 for n = 0), and
// a = 180 - s (end left of and above the start), 180 + s (left, not above), s (not left,
// above), 360 - s (otherwise). It grows with the squared sine of the angle, not the angle.
int lineDirection(Point start, Point end);

// The end that the direction value `a` snaps `end` to: horizontal, vertical or one of the four
// diagonals at distance max(|dx|, |dy|) from the start.
Point directedEnd(int a, Point start, Point end);

// Control on a line: the end snapped by its direction, when it differs from the start on both
// axes; otherwise the end as it is.
Point constrainLine(Point start, Point end);

// "(%d,%d) - (%d,%d) [ %d,%d ]": a box (left, top, right, bottom) and its width and height.
std::string bandStatus(int left, int top, int right, int bottom);
// "(%d,%d) - " and then bandStatus(): the pointer's image pixel over a box.
std::string hoverStatus(int x, int y, int left, int top, int right, int bottom);

}  // namespace tsl
