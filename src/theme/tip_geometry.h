#pragma once
// Where a button tip appears: 12 pixels right of the point, stepped back in 8-pixel steps while
// it would cross the screen's right or bottom edge and forward while off the left or top.
namespace tsl {

struct TipPoint {
  int x = 0, y = 0;
  friend bool operator==(const TipPoint&, const TipPoint&) = default;
};

TipPoint tipPosition(int x, int y, int tipWidth, int tipHeight, int screenLeft, int screenTop,
                     int screenRight, int screenBottom);

}  // namespace tsl
