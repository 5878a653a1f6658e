#include "transform/flip_rotate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "icon/row_view.h"

namespace tsl {

namespace {

constexpr double kPi = 3.141592653589793;

// Whole-byte pixels are moved as bytes; 1- and 4-bit pixels through the accessors.
int bytesPerPixel(int bits) { return bits >= 8 ? bits / 8 : 0; }

template <int Bpp>
void mirrorRows(const PackedBitmap& src, PackedBitmap& dst, bool reverseRows) {
  const int w = src.width(), h = src.height();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* s = src.row(reverseRows ? h - 1 - y : y);
    std::uint8_t* d = dst.row(y) + static_cast<std::size_t>(w - 1) * Bpp;
    for (int x = 0; x < w; ++x, s += Bpp, d -= Bpp) std::memcpy(d, s, Bpp);
  }
}

void mirrorPixels(const PackedBitmap& src, PackedBitmap& dst, bool reverseRows) {
  const int w = src.width(), h = src.height();
  switch (bytesPerPixel(src.bitCount())) {
    case 1: return mirrorRows<1>(src, dst, reverseRows);
    case 3: return mirrorRows<3>(src, dst, reverseRows);
    case 4: return mirrorRows<4>(src, dst, reverseRows);
    default:
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dst.setPixel(w - 1 - x, y, src.pixel(x, reverseRows ? h - 1 - y : y));
  }
}

// dst (of size h x w) gets source (x, y) at (h - 1 - y, x) when clockwise, else at (y, w - 1 - x).
// Walks in tiles so both bitmaps stay in cache.
template <int Bpp>
void turnBytes(const PackedBitmap& src, PackedBitmap& dst, bool clockwise) {
  constexpr int kTile = 32;
  const int w = src.width(), h = src.height();
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(h, y0 + kTile);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* s = src.row(y) + static_cast<std::size_t>(x0) * Bpp;
        const int column = clockwise ? h - 1 - y : y;
        for (int x = x0; x < x1; ++x, s += Bpp) {
          std::uint8_t* d = dst.row(clockwise ? x : w - 1 - x) + static_cast<std::size_t>(column) * Bpp;
          std::memcpy(d, s, Bpp);
        }
      }
    }
  }
}

void turnPixels(const PackedBitmap& src, PackedBitmap& dst, bool clockwise) {
  const int w = src.width(), h = src.height();
  switch (bytesPerPixel(src.bitCount())) {
    case 1: return turnBytes<1>(src, dst, clockwise);
    case 3: return turnBytes<3>(src, dst, clockwise);
    case 4: return turnBytes<4>(src, dst, clockwise);
    default:
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (clockwise) dst.setPixel(h - 1 - y, x, src.pixel(x, y));
          else dst.setPixel(y, w - 1 - x, src.pixel(x, y));
        }
  }
}

// ---- rotation by any angle -------------------------------------------------------------

// What reading back a pixel written into a bitmap of this depth gives.
inline PixelValue stored(PixelValue v, int bits) {
  switch (bits) {
    case 1: return v != 0;
    case 4: return v & 0x0Fu;
    case 8: return v & 0xFFu;
    case 24: return v | 0xFF000000u;
    default: return v;
  }
}

struct BlendWeights {
  float keep, take;  // 1 - f/255 and f/255, single precision
};

// Per channel, alpha included: trunc(keep * a + take * b + 0.5), at most 255. The four
// channels go through the vector unit together, each with the same single-precision steps.
inline PixelValue blend(PixelValue a, PixelValue b, const BlendWeights& w) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128 fa = _mm_cvtepi32_ps(
      _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a)), zero), zero));
  const __m128 fb = _mm_cvtepi32_ps(
      _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(b)), zero), zero));
  const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(w.keep), fa), _mm_mul_ps(_mm_set1_ps(w.take), fb)),
                                _mm_set1_ps(0.5f));
  const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(sum), zero);
  return static_cast<PixelValue>(_mm_cvtsi128_si32(_mm_packus_epi16(words, zero)));
#else
  PixelValue out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float v = w.keep * static_cast<float>((a >> shift) & 0xFFu) +
                    w.take * static_cast<float>((b >> shift) & 0xFFu) + 0.5f;
    out |= std::min(static_cast<unsigned>(v), 255u) << shift;
  }
  return out;
#endif
}

// The canvas holds every pixel as the bitmap of the source's depth would read it back, so
// working on words gives what working on the bitmap itself would.
struct Canvas {
  std::vector<PixelValue> pixels;
  int width = 0, height = 0, bits = 32;
  PixelValue background = 0;
  std::vector<PixelValue> line;  // the source pixels of the line being sheared

  PixelValue& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Moves `length` pixels starting at position x0 of one line (a row when step is 1, a column
// when step is the canvas width) by `offset` pixels, interpolating between the two source
// pixels that straddle each destination and filling the uncovered end with background.
void shearLine(Canvas& c, PixelValue* base, std::ptrdiff_t step, int extent, int x0, int length,
               float offset) {
  if (offset == 0.0f || length <= 0) return;
  c.line.resize(length);
  for (int j = 0; j < length; ++j) c.line[j] = base[(x0 + j) * step];
  const PixelValue* p = c.line.data();
  const float a = std::fabs(offset);
  const float whole = std::floor(a);
  const float f = (a - whole) * 255.0f;
  const BlendWeights w{1.0f - f / 255.0f, f / 255.0f};
  const int m = static_cast<int>(whole) + 1;
  const PixelValue bg = c.background;
  auto put = [&](int pos, PixelValue v) {
    if (pos >= 0 && pos < extent) base[pos * step] = stored(v, c.bits);
  };
  PixelValue prev = bg;
  if (offset < 0.0f) {
    int j = 0;
    while (j < length && x0 - m + j < 0) ++j;  // would land before position 0: dropped
    if (j > 0) prev = p[std::min(j, length - 1)];
    for (; j < length; ++j) {
      put(x0 - m + j, blend(prev, p[j], w));
      prev = p[j];
    }
    put(x0 - m + length, blend(prev, bg, w));
    for (int i = 1; i < m; ++i) put(x0 - m + length + i, bg);
  } else {
    for (int k = length - 1; k >= 0; --k) {
      const int pos = x0 + m + k;
      if (pos >= extent) continue;  // beyond the end: not written, prev kept
      put(pos, blend(prev, p[k], w));
      prev = p[k];
    }
    put(x0 + m - 1, blend(prev, bg, w));
    for (int i = 1; i < m; ++i) put(x0 + m - 1 - i, bg);
  }
}

// Line i of n lines is moved by (i - n/2) * factor, in single precision.
float shearOffset(int i, int n, float factor) {
  return (static_cast<float>(i) - static_cast<float>(n) * 0.5f) * factor;
}

void shearRows(Canvas& c, int firstRow, int rows, int x0, int length, float factor) {
  for (int i = 0; i < rows; ++i)
    shearLine(c, &c.at(0, firstRow + i), 1, c.width, x0, length, shearOffset(i, rows, factor));
}

void shearColumns(Canvas& c, int firstColumn, int columns, int y0, int length, float factor) {
  for (int i = 0; i < columns; ++i) {
    const int x = firstColumn + i;
    if (x < 0 || x >= c.width) continue;
    shearLine(c, &c.at(x, 0), c.width, c.height, y0, length, shearOffset(i, columns, factor));
  }
}

void copyIn(Canvas& c, const PackedBitmap& src, int left, int top) {
  const Plane<const std::uint8_t> rows = planeOf(src);
  for (int y = 0; y < src.height(); ++y) {
    PixelValue* d = &c.at(left, top + y);
    if (src.bitCount() == 32) {
      const std::uint8_t* s = rows.row(y);
      for (int x = 0; x < src.width(); ++x, s += 4) d[x] = makePixel(s[2], s[1], s[0], s[3]);
    } else {
      for (int x = 0; x < src.width(); ++x) d[x] = src.pixel(x, y);
    }
  }
}

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

// The part `wanted` of the canvas; what lies outside `kept` reads as background.
std::optional<PackedBitmap> copyOut(Canvas& c, const PackedBitmap& like, const Box& wanted, const Box& kept) {
  const int left = wanted.left, top = wanted.top, width = wanted.width, height = wanted.height;
  auto out = PackedBitmap::create(width, height, like.palette(), like.bitCount());
  if (!out) return std::nullopt;
  const PixelValue bg = stored(c.background, c.bits);
  const Plane<std::uint8_t> rows = planeOf(*out);
  for (int y = 0; y < height; ++y) {
    const int cy = top + y;
    std::uint8_t* d = rows.row(y);
    for (int x = 0; x < width; ++x) {
      const int cx = left + x;
      const PixelValue v = kept.contains(cx, cy) ? c.at(cx, cy) : bg;
      if (c.bits == 32) {
        d[4 * x] = blueOf(v), d[4 * x + 1] = greenOf(v), d[4 * x + 2] = redOf(v), d[4 * x + 3] = alphaOf(v);
      } else {
        out->setPixel(x, y, v);
      }
    }
  }
  return out;
}

}  // namespace

std::optional<PackedBitmap> mirrorLeftRight(const PackedBitmap& source) {
  try {
    PackedBitmap out = source;  // header, palette and row padding carried over
    mirrorPixels(source, out, false);
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<PackedBitmap> mirrorTopBottom(const PackedBitmap& source) {
  try {
    PackedBitmap out = source;
    const int h = source.height();
    for (int y = 0; y < h; ++y) std::memcpy(out.row(h - 1 - y), source.row(y), source.stride());
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<PackedBitmap> quarterTurn(const PackedBitmap& source, int turns) {
  const int k = ((turns % 4) + 4) % 4;
  try {
    if (k == 0) return source;
    if (k == 2) {
      PackedBitmap out = source;
      mirrorPixels(source, out, true);
      return out;
    }
    auto out = PackedBitmap::create(source.height(), source.width(), source.palette(), source.bitCount());
    if (!out) return std::nullopt;
    turnPixels(source, *out, k == 1);
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<PackedBitmap> rotate(const PackedBitmap& source, float degrees, PixelValue background,
                                   bool crop) {
  if (!std::isfinite(degrees)) return std::nullopt;
  // The stepwise reduction below would run for ages, or for ever once 90 is lost in the
  // angle's precision; whole turns change nothing.
  if (std::fabs(degrees) > 1.0e6f) degrees = std::fmod(degrees, 360.0f);
  float residual = 360.0f - degrees;
  while (residual < -45.0f) residual += 360.0f;
  int turns = 0;
  while (residual > 45.0f) {
    residual -= 90.0f;
    ++turns;
  }
  auto turned = quarterTurn(source, turns % 4);
  if (!turned) return std::nullopt;

  const double radians = static_cast<double>(residual) * kPi / 180.0;
  const float alpha = static_cast<float>(-std::tan(radians / 2.0));
  const float beta = static_cast<float>(std::sin(radians));
  if (alpha == 0.0f && beta == 0.0f) return turned;

  const int tw = turned->width(), th = turned->height();
  const int mx = static_cast<int>(std::fabs(static_cast<float>(th * 2) * beta) + 0.5f);
  const int w1 = static_cast<int>(std::fabs(static_cast<float>(th) * alpha) + static_cast<float>(tw) + 0.5f);
  const int my = static_cast<int>(std::fabs(static_cast<float>(w1) * beta) + 0.5f);
  const std::int64_t cw = std::int64_t{tw} + 2 * std::int64_t{mx};
  const std::int64_t ch = std::int64_t{th} + 2 * std::int64_t{my};
  if (cw > kMaxBitmapSide || ch > kMaxBitmapSide || cw * ch * 4 > std::int64_t{kMaxBitmapBytes})
    return std::nullopt;

  Canvas c;
  c.width = static_cast<int>(cw);
  c.height = static_cast<int>(ch);
  c.bits = source.bitCount();
  c.background = background;
  try {
    c.pixels.assign(static_cast<std::size_t>(cw * ch), stored(background, c.bits));
    copyIn(c, *turned, mx, my);
    const int firstColumn = (c.width - w1) / 2;
    shearRows(c, (c.height - th) / 2, th, mx, tw, alpha);
    shearColumns(c, firstColumn, w1, my, th, beta);
    shearRows(c, 0, c.height, firstColumn, w1, alpha);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }

  // Bounding box of the turned corners, carried through the same three shears.
  const float hw = static_cast<float>(tw) / 2.0f, hh = static_cast<float>(th) / 2.0f;
  const float cornersX[4] = {-hw, hw, -hw, hw}, cornersY[4] = {-hh, -hh, hh, hh};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    float x = cornersX[i], y = cornersY[i];
    x += alpha * y;
    y += beta * x;
    x += alpha * y;
    x += static_cast<float>(c.width) / 2.0f;
    y += static_cast<float>(c.height) / 2.0f;
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x > maxX) maxX = x;
    if (i == 0 || y < minY) minY = y;
    if (i == 0 || y > maxY) maxY = y;
  }
  int left = static_cast<int>(minX + 0.5f), top = static_cast<int>(minY + 0.5f);
  int width = static_cast<int>(maxX - minX + 0.5f), height = static_cast<int>(maxY - minY + 0.5f);
  if (left + width > c.width) width = c.width - left;
  if (top + height > c.height) height = c.height - top;
  if (left < 0) width += left, left = 0;
  if (top < 0) height += top, top = 0;
  if (width <= 0 || height <= 0) return std::nullopt;

  const Box box{left, top, width, height};
  if (!crop) return copyOut(c, source, box, box);
  // Centred on the box; where the box is narrower than the source the sides are background.
  const Box cut{left + (width - source.width()) / 2, top + (height - source.height()) / 2, source.width(),
                source.height()};
  return copyOut(c, source, cut, box);
}

}  // namespace tsl
