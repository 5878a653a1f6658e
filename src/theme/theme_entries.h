#pragma once
// The working of a theme library's entry points, given its look and metrics. The built-in
// theme and the theme libraries we ship are thin tables over these.
#include <array>
#include <cstddef>

#include "theme/theme_api.h"
#include "theme/theme_art.h"

namespace tsl::art {

struct ThemeStyle {
  Look look;
  std::array<int, 19> metrics{};  // index = metric number; unknown numbers give 0
};

int themeMetric(const ThemeStyle& style, int metric);
void themeDrawButton(const ThemeStyle& style, void* window, void* painter, const ThemeRect* rect,
                     int picture, int state);
void themeDrawTool(const ThemeStyle& style, void* window, void* painter, const ThemeRect* rect,
                   int picture, int state);
void themeDrawToolbarBackground(const ThemeStyle& style, void* window, void* painter);
std::size_t themeGetBitmap(const ThemeStyle& style, int picture, unsigned char* out,
                           std::size_t capacity);

// The built-in theme, standing in when no theme library can be used.
const ThemeStyle& builtInThemeStyle();

}  // namespace tsl::art
