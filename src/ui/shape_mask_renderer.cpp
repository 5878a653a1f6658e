#include "ui/shape_mask_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "paint/text_edit.h"

namespace tsl {
namespace {

// Masks as large as a bitmap may be; anything else is refused rather than allocated.
bool canvasFits(const MaskCanvas& c) {
  return c.width > 0 && c.height > 0 && c.width <= kMaxBitmapSide && c.height <= kMaxBitmapSide;
}

bool greyFits(int grey) { return grey >= 0 && grey <= 255; }

// Coverage is drawn in opaque white on a transparent 8-bit image; only its alpha is kept.
QImage coverageImage(const MaskCanvas& c) {
  QImage image(c.width, c.height, QImage::Format_Alpha8);
  if (!image.isNull()) image.fill(0);
  return image;
}

struct Painter : QPainter {
  Painter(QImage& image, bool antiAlias) : QPainter(&image) {
    setRenderHint(QPainter::Antialiasing, antiAlias);
    setPen(Qt::NoPen);
    setBrush(Qt::white);
  }
};

// The 8-bit image as a grey-ramp mask, each value scaled to `grey`.
std::optional<PackedBitmap> maskOf(const QImage& coverage, int grey) {
  auto mask = PackedBitmap::create(coverage.width(), coverage.height(), standardPalette(8), 8);
  if (!mask) return mask;
  for (int y = 0; y < coverage.height(); ++y) {
    const uchar* from = coverage.constScanLine(y);
    std::uint8_t* to = mask->row(y);
    if (grey == 255)
      std::copy_n(from, coverage.width(), to);
    else
      for (int x = 0; x < coverage.width(); ++x) to[x] = static_cast<std::uint8_t>(from[x] * grey / 255);
  }
  return mask;
}

QPointF centreOf(Point p) { return {p.x + 0.5, p.y + 0.5}; }

// A thin unaliased line is the pixel staircase between its ends, both ends included: an
// outline of width 1 would sometimes take two pixels of a column.
void stepLine(QImage& image, Point a, Point b) {
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  for (Point p = a;;) {
    if (p.x >= 0 && p.y >= 0 && p.x < image.width() && p.y < image.height()) image.scanLine(p.y)[p.x] = 255;
    if (p == b) break;
    const int e2 = 2 * error;
    if (e2 >= dy) error += dy, p.x += sx;
    if (e2 <= dx) error += dx, p.y += sy;
  }
}

QPainterPath boxPath(bool ellipse, const QRectF& box) {
  QPainterPath path;
  if (ellipse)
    path.addEllipse(box);
  else
    path.addRect(box);
  return path;
}

// Outline band and interior of a rectangle or ellipse: the band runs from the box inwards and
// is the whole shape's coverage less the interior's, so the two always add up to the shape.
std::optional<PackedBitmap> boxShape(const BoxShapeRequest& r, bool ellipse) {
  const bool wantsOutline = r.outlineGrey != kNoGrey, wantsInterior = r.interiorGrey != kNoGrey;
  if (!canvasFits(r.canvas) || r.thickness < 0) return std::nullopt;
  if ((wantsOutline && !greyFits(r.outlineGrey)) || (wantsInterior && !greyFits(r.interiorGrey))) return std::nullopt;
  QImage whole = coverageImage(r.canvas), interior = coverageImage(r.canvas);
  if (whole.isNull() || interior.isNull()) return std::nullopt;

  const QRectF outer(QPointF(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                     QPointF(std::max(r.left, r.right), std::max(r.top, r.bottom)));
  const double t = r.thickness;
  const QRectF inner = outer.adjusted(t, t, -t, -t);
  if (r.thickness == 0)
    Painter(interior, r.canvas.antiAlias).drawPath(boxPath(ellipse, outer));
  else if (inner.width() > 0 && inner.height() > 0)
    Painter(interior, r.canvas.antiAlias).drawPath(boxPath(ellipse, inner));
  if (wantsOutline && r.thickness > 0) Painter(whole, r.canvas.antiAlias).drawPath(boxPath(ellipse, outer));

  auto mask = PackedBitmap::create(r.canvas.width, r.canvas.height, standardPalette(8), 8);
  if (!mask) return mask;
  const int outlineGrey = wantsOutline ? r.outlineGrey : 0, interiorGrey = wantsInterior ? r.interiorGrey : 0;
  for (int y = 0; y < r.canvas.height; ++y) {
    const uchar* w = whole.constScanLine(y);
    const uchar* f = interior.constScanLine(y);
    std::uint8_t* to = mask->row(y);
    for (int x = 0; x < r.canvas.width; ++x) {
      const int band = std::max(w[x] - f[x], 0);
      // The parts do not overlap: each pixel takes the one that covers it more.
      to[x] = static_cast<std::uint8_t>(std::max(band * outlineGrey / 255, f[x] * interiorGrey / 255));
    }
  }
  return mask;
}

}  // namespace

bool PainterShapeRenderer::startUp() {
  started_ = QGuiApplication::instance() != nullptr;
  return started_;
}

void PainterShapeRenderer::shutDown() { started_ = false; }

std::optional<PackedBitmap> PainterShapeRenderer::rectangle(const BoxShapeRequest& r) {
  if (!started_) return std::nullopt;
  return boxShape(r, false);
}

std::optional<PackedBitmap> PainterShapeRenderer::ellipse(const BoxShapeRequest& r) {
  if (!started_) return std::nullopt;
  return boxShape(r, true);
}

std::optional<PackedBitmap> PainterShapeRenderer::line(const LineRequest& r) {
  if (!started_ || !canvasFits(r.canvas) || !greyFits(r.grey) || r.thickness < 1) return std::nullopt;
  QImage coverage = coverageImage(r.canvas);
  if (coverage.isNull()) return std::nullopt;
  const double t = r.thickness;
  if (r.from == r.to) {
    const QPointF c = centreOf(r.from);
    Painter(coverage, r.canvas.antiAlias).drawRect(QRectF(c.x() - t / 2, c.y() - t / 2, t, t));
  } else if (r.thickness == 1 && !r.canvas.antiAlias) {
    stepLine(coverage, r.from, r.to);
  } else {
    // A band `t` wide along the segment, its flat ends half a pixel past the end centres.
    const QPointF a = centreOf(r.from), b = centreOf(r.to);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length, n(-u.y() * t / 2, u.x() * t / 2);
    const QPointF a0 = a - u / 2, b0 = b + u / 2;
    const QPolygonF band{{a0 + n, b0 + n, b0 - n, a0 - n}};
    Painter(coverage, r.canvas.antiAlias).drawPolygon(band);
  }
  return maskOf(coverage, r.grey);
}

std::optional<PackedBitmap> PainterShapeRenderer::polygon(const PolygonRequest& r) {
  const bool wantsOutline = r.outlineGrey != kNoGrey, wantsInterior = r.interiorGrey != kNoGrey;
  if (!started_ || !canvasFits(r.canvas) || r.thickness < 0 || r.corners.empty()) return std::nullopt;
  if ((wantsOutline && !greyFits(r.outlineGrey)) || (wantsInterior && !greyFits(r.interiorGrey))) return std::nullopt;
  QPolygonF corners;
  for (const Point& p : r.corners) corners << centreOf(p);
  QPainterPath shape;
  shape.addPolygon(corners);
  shape.closeSubpath();
  shape.setFillRule(Qt::OddEvenFill);
  auto stroke = [&](double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(shape);
  };

  QImage outline = coverageImage(r.canvas), interior = coverageImage(r.canvas);
  if (outline.isNull() || interior.isNull()) return std::nullopt;
  if (wantsOutline && r.thickness > 0) Painter(outline, r.canvas.antiAlias).drawPath(stroke(r.thickness));
  if (wantsInterior) {
    Painter p(interior, r.canvas.antiAlias);
    p.drawPath(shape);
    if (r.thickness == 0) {
      p.drawPath(stroke(1));
    } else {
      // Take the band's coverage away, so interior and outline share its inner edge.
      p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
      p.drawPath(stroke(r.thickness));
    }
  }
  auto mask = maskOf(outline, wantsOutline ? r.outlineGrey : 0);
  if (!mask || !wantsInterior) return mask;
  auto inside = maskOf(interior, r.interiorGrey);
  if (!inside) return std::nullopt;
  for (int y = 0; y < mask->height(); ++y)
    for (int x = 0; x < mask->width(); ++x) mask->row(y)[x] = std::max(mask->row(y)[x], inside->row(y)[x]);
  return mask;
}

namespace {

std::optional<QFont> qtFont(const GlyphFont& f) {
  if (f.size < 1 || f.size > 4096) return std::nullopt;
  QFont font(QString::fromStdString(f.typeface));
  font.setPixelSize(f.size);
  font.setWeight(f.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

std::optional<int> PainterShapeRenderer::measureGlyph(const GlyphFont& font, std::uint8_t glyph) {
  const auto qfont = started_ ? qtFont(font) : std::nullopt;
  if (!qfont) return std::nullopt;
  return QFontMetrics(*qfont).horizontalAdvance(QChar(static_cast<char16_t>(fromWindows1252(glyph))));
}

std::optional<int> PainterShapeRenderer::fontHeight(const GlyphFont& font) {
  const auto qfont = started_ ? qtFont(font) : std::nullopt;
  if (!qfont) return std::nullopt;
  return QFontMetrics(*qfont).height();
}

bool PainterShapeRenderer::drawGlyph(const GlyphFont& font, std::uint8_t glyph, PackedBitmap& mask, int x, int y,
                                     std::uint8_t grey) {
  const auto qfont = started_ ? qtFont(font) : std::nullopt;
  if (!qfont || mask.bitCount() != 8) return false;
  const QFontMetrics metrics(*qfont);
  const QChar ch(static_cast<char16_t>(fromWindows1252(glyph)));
  // Room around the cell for italic overhangs and for glyphs that reach outside their advance.
  const int height = metrics.height(), pad = height;
  const int width = metrics.horizontalAdvance(ch) + 2 * pad;
  QImage cell(width, height, QImage::Format_ARGB32_Premultiplied);
  if (cell.isNull()) return false;
  cell.fill(Qt::transparent);
  {
    QPainter p(&cell);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(*qfont);
    p.setPen(Qt::white);
    p.drawText(QPointF(pad, metrics.ascent()), QString(ch));
  }
  for (int j = 0; j < height; ++j) {
    const long long my = 0LL + y + j;
    if (my < 0 || my >= mask.height()) continue;
    const auto* from = reinterpret_cast<const QRgb*>(cell.constScanLine(j));
    std::uint8_t* to = mask.row(static_cast<int>(my));
    for (int i = 0; i < width; ++i) {
      const long long mx = 0LL + x - pad + i;
      if (mx < 0 || mx >= mask.width()) continue;
      const auto v = static_cast<std::uint8_t>(qAlpha(from[i]) * grey / 255);
      to[mx] = std::max(to[mx], v);
    }
  }
  return true;
}

}  // namespace tsl
