#include "theme/theme_entries.h"

#include <algorithm>
#include <cstring>

#include <QPainter>
#include <QWidget>

#include "icon/packed_bitmap.h"

namespace tsl::art {
namespace {

QRectF toRect(const ThemeRect* r) {
  return r ? QRectF(r->left, r->top, r->right - r->left, r->bottom - r->top) : QRectF();
}

}  // namespace

int themeMetric(const ThemeStyle& style, int metric) {
  return metric >= 0 && metric < static_cast<int>(style.metrics.size()) ? style.metrics[metric] : 0;
}

void themeDrawButton(const ThemeStyle& style, void*, void* painter, const ThemeRect* rect,
                     int picture, int state) {
  if (!painter || !rect) return;
  drawButton(*static_cast<QPainter*>(painter), toRect(rect), style.look, picture, state,
             themeMetric(style, kMetricButtonGlyph));
}

void themeDrawTool(const ThemeStyle& style, void*, void* painter, const ThemeRect* rect,
                   int picture, int state) {
  if (!painter || !rect) return;
  drawTool(*static_cast<QPainter*>(painter), toRect(rect), style.look, picture, state);
}

void themeDrawToolbarBackground(const ThemeStyle& style, void* window, void* painter) {
  if (!painter || !window) return;
  drawBarBackground(*static_cast<QPainter*>(painter), static_cast<QWidget*>(window)->rect(),
                    style.look);
}

std::size_t themeGetBitmap(const ThemeStyle& style, int picture, unsigned char* out,
                           std::size_t capacity) {
  if (!(picture & kDialogPictureBit)) return 0;
  const QImage image = dialogPictureImage(picture & ~kDialogPictureBit,
                                          themeMetric(style, kMetricDialogPictureWidth),
                                          themeMetric(style, kMetricDialogPictureHeight));
  if (image.isNull()) return 0;
  auto bitmap = PackedBitmap::create(image.width(), image.height(), 32);
  if (!bitmap) return 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      bitmap->setPixel(x, y, makePixel(qRed(line[x]), qGreen(line[x]), qBlue(line[x]),
                                       qAlpha(line[x])));
  }
  const auto bytes = bitmap->bytes();
  if (out && capacity >= bytes.size()) std::memcpy(out, bytes.data(), bytes.size());
  return bytes.size();
}

const ThemeStyle& builtInThemeStyle() {
  static const ThemeStyle style = [] {
    ThemeStyle s;
    s.look = lightLook();
    s.metrics[kMetricToolbarHeight] = 40;
    s.metrics[kMetricButtonWidth] = 32;
    s.metrics[kMetricButtonHeight] = 32;
    s.metrics[kMetricButtonGlyph] = 24;
    s.metrics[kMetricGroupGap] = 10;
    s.metrics[kMetricZoomBoxX] = 8;
    s.metrics[kMetricButtonY] = 4;
    s.metrics[kMetricButtonGap] = 2;
    s.metrics[kMetricToolWidth] = 36;
    s.metrics[kMetricToolHeight] = 34;
    s.metrics[kMetricDialogPictureWidth] = 48;
    s.metrics[kMetricDialogPictureHeight] = 48;
    return s;
  }();
  return style;
}

}  // namespace tsl::art
