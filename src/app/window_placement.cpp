#include "app/window_placement.h"

#include <algorithm>

namespace tsl {

WindowRect restorePlacement(const WindowPlacement& remembered, int screenWidth, int screenHeight) {
  WindowPlacement r = remembered;
  if (r.left == -1 || r.top == -1 || r.right == -1 || r.bottom == -1)
    r = WindowPlacement{24, 24, screenWidth - 48, screenHeight - 48};
  // 64-bit arithmetic: a garbled settings file may hold edges near the integer limits.
  auto fit = [](long long a, long long b) { return static_cast<int>(std::min(a, b)); };
  WindowRect out;
  out.width = std::max(fit(1LL * screenWidth - r.left, 1LL * r.right - r.left), kPlacementMinWidth);
  out.height =
      std::max(fit(1LL * screenHeight - r.top, 1LL * r.bottom - r.top), kPlacementMinHeight);
  out.x = std::max(fit(r.left, 1LL * screenWidth - kPlacementMinWidth), 0);
  out.y = std::max(fit(r.top, 1LL * screenHeight - kPlacementMinHeight), 0);
  return out;
}

WindowPlacement capturePlacement(const WindowRect& window, bool maximised,
                                 const WindowPlacement& previous) {
  if (maximised) return previous;
  return WindowPlacement{std::max(window.x, 0), std::max(window.y, 0), window.x + window.width,
                         window.y + window.height};
}

}  // namespace tsl
