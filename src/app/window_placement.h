#pragma once
// Where the main window reopens, and what is remembered of it at close.
#include "config/preferences.h"

namespace tsl {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

inline constexpr int kPlacementMinWidth = 620;
inline constexpr int kPlacementMinHeight = 460;

// The remembered rectangle fitted to the screen: a first start (any edge -1) takes the screen
// less a 24-pixel margin at the top left and 48 at the bottom right; the result is at least
// 620 x 460 and pulled back inside the screen's right and bottom edges where that is possible.
WindowRect restorePlacement(const WindowPlacement& remembered, int screenWidth, int screenHeight);

// What close remembers: the previous placement while maximised, else the window's rectangle
// with its left and top edge at least 0.
WindowPlacement capturePlacement(const WindowRect& window, bool maximised,
                                 const WindowPlacement& previous);

}  // namespace tsl
