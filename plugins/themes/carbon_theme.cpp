// The Carbon themes: dark woven toolbar and tool buttons. Built twice, as "THEME_Carbon Medium"
// and, with TSL_CARBON_COMPACT, as "THEME_Carbon Compact" for small screens.
#include "theme/theme_entries.h"

#ifndef TSL_CARBON_COMPACT
#define TSL_CARBON_COMPACT 0
#endif

#define TSL_THEME_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const tsl::art::ThemeStyle& style() {
  static const tsl::art::ThemeStyle s = [] {
    using namespace tsl;
    art::ThemeStyle t;
    t.look = art::carbonLook();
    auto& m = t.metrics;
    if (TSL_CARBON_COMPACT) {
      m[kMetricToolbarHeight] = 32;
      m[kMetricButtonWidth] = 26;
      m[kMetricButtonHeight] = 26;
      m[kMetricButtonGlyph] = 18;
      m[kMetricGroupGap] = 8;
      m[kMetricZoomBoxX] = 6;
      m[kMetricButtonY] = 3;
      m[kMetricButtonGap] = 2;
      m[kMetricToolWidth] = 30;
      m[kMetricToolHeight] = 28;
      m[kMetricDialogPictureWidth] = 40;
      m[kMetricDialogPictureHeight] = 40;
    } else {
      m[kMetricToolbarHeight] = 42;
      m[kMetricButtonWidth] = 34;
      m[kMetricButtonHeight] = 34;
      m[kMetricButtonGlyph] = 24;
      m[kMetricGroupGap] = 12;
      m[kMetricZoomBoxX] = 8;
      m[kMetricButtonY] = 4;
      m[kMetricButtonGap] = 3;
      m[kMetricToolWidth] = 38;
      m[kMetricToolHeight] = 36;
      m[kMetricDialogPictureWidth] = 48;
      m[kMetricDialogPictureHeight] = 48;
    }
    return t;
  }();
  return s;
}

int initialised = 0;

}  // namespace

TSL_THEME_EXPORT int THEMEGetSupport(int version) { return version >= tsl::kThemeVersion; }

TSL_THEME_EXPORT int THEMEInit(int version, int, int, int) {
  initialised = version >= tsl::kThemeVersion;
  return initialised;
}

TSL_THEME_EXPORT void THEMEDeInit() { initialised = 0; }

TSL_THEME_EXPORT int THEMEGetMetric(int metric) { return tsl::art::themeMetric(style(), metric); }

TSL_THEME_EXPORT void THEMEDrawButton(void* window, void* painter, const ThemeRect* rect,
                                      int picture, int state) {
  tsl::art::themeDrawButton(style(), window, painter, rect, picture, state);
}

TSL_THEME_EXPORT void THEMEDrawSmallButton(void*, void*, const ThemeRect*, int, int) {}

TSL_THEME_EXPORT void THEMEDrawTool(void* window, void* painter, const ThemeRect* rect,
                                    int picture, int state) {
  tsl::art::themeDrawTool(style(), window, painter, rect, picture, state);
}

TSL_THEME_EXPORT void THEMEDrawToolbarBackground(void* window, void* painter) {
  tsl::art::themeDrawToolbarBackground(style(), window, painter);
}

TSL_THEME_EXPORT std::size_t THEMEGetBitmap(int picture, unsigned char* out, std::size_t capacity) {
  return tsl::art::themeGetBitmap(style(), picture, out, capacity);
}
