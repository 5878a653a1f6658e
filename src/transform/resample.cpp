#include "transform/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "icon/row_view.h"
#include "platform/zeroed_memory.h"
#include "transform/resample_filters.h"

namespace tsl {

namespace {

// For every destination index of one direction: the first source index and its weights.
struct Contributions {
  std::vector<int> start;
  std::vector<int> count;
  std::vector<std::size_t> offset;
  std::vector<double> weights;
};

Contributions contributionsFor(int sourceLength, int destLength, double factor,
                               const ResampleFilter& filter, double blur) {
  double scale = blur * std::max(1.0 / factor, 1.0);
  double support = scale * filter.support;
  if (support <= 0.5) {
    support = 0.500001;  // Point: still one source pixel per destination pixel
    scale = 1.0;
  }
  Contributions c;
  c.start.resize(destLength);
  c.count.resize(destLength);
  c.offset.resize(destLength);
  for (int x = 0; x < destLength; ++x) {
    const double center = (x + 0.5) / factor;
    const int start = static_cast<int>(std::max(center - support + 0.5, 0.0));
    const int stop = static_cast<int>(std::min(center + support + 0.5, static_cast<double>(sourceLength)));
    const std::size_t first = c.weights.size();
    double density = 0.0;
    for (int j = start; j < stop; ++j) {
      const double w = filter.kernel((j - center + 0.5) / scale, filter.support);
      c.weights.push_back(w);
      density += w;
    }
    if (density != 0.0 && density != 1.0) {
      const double inverse = 1.0 / density;
      for (std::size_t k = first; k < c.weights.size(); ++k) c.weights[k] *= inverse;
    }
    c.start[x] = start;
    c.count[x] = std::max(stop - start, 0);
    c.offset[x] = first;
  }
  return c;
}

// Integer samples are rounded and held to their range; doubles (the alpha-weighted passes)
// stay as they are, so nothing is lost between the passes.
template <typename T>
T quantise(double v, double maxValue) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);
  } else {
    if (v < 0.0) return 0;
    if (v > maxValue) return static_cast<T>(maxValue);
    return static_cast<T>(v + 0.5);
  }
}

// Buffers of one resampling, kept between the sizes made from one source; grown, never
// cleared, since every pass writes each sample it later reads.
template <typename S, typename T>
struct Scratch {
  std::unique_ptr<T[]> between;
  std::size_t capacity = 0;
  std::vector<double> line;
  std::vector<const S*> rows;
  std::vector<const T*> betweenRows;

  T* reserve(std::size_t samples) {
    if (samples > capacity) {
      between.reset();
      between = std::make_unique_for_overwrite<T[]>(samples);
      capacity = samples;
    }
    return between.get();
  }
};

#if defined(__x86_64__) && defined(__GNUC__)
#define TSL_HAVE_AVX2_PATH 1

template <typename T>
__attribute__((target("avx2"))) inline __m256d widen4(const T* s) {
  if constexpr (std::is_same_v<T, double>) {
    return _mm256_loadu_pd(s);
  } else if constexpr (sizeof(T) == 1) {
    std::int32_t raw;
    std::memcpy(&raw, s, sizeof raw);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(raw)));
  } else {
    return _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s))));
  }
}

// quantise() on four lanes: clamped first, then rounded by adding a half and truncating,
// which gives the same value for every input.
template <typename T>
__attribute__((target("avx2"))) inline void storeQuantised(__m256d v, T* d, __m256d maxValue) {
  if constexpr (std::is_same_v<T, double>) {
    _mm256_storeu_pd(d, v);
    return;
  }
  const __m256d clamped = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), maxValue);
  alignas(16) std::int32_t q[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(q), _mm256_cvttpd_epi32(_mm256_add_pd(clamped, _mm256_set1_pd(0.5))));
  for (int b = 0; b < 4; ++b) d[b] = static_cast<T>(q[b]);
}

// The four-channel horizontal pass with the channels of a pixel in one register; each lane
// does the same multiply, then add, in the same order as the plain loop. A row is widened to
// doubles once, not once for every tap that reads it.
template <typename S, typename T>
__attribute__((target("avx2"))) void horizontalPass4Avx2(const Plane<const S>& src, const Plane<T>& dst,
                                                         const Contributions& c, double maxValue,
                                                         std::vector<double>& line) {
  line.resize(static_cast<std::size_t>(src.width) * 4);
  const __m256d top = _mm256_set1_pd(maxValue);
  for (int y = 0; y < src.height; ++y) {
    const S* s = src.row(y);
    for (int x = 0; x < src.width; ++x) _mm256_storeu_pd(line.data() + 4 * x, widen4(s + 4 * x));
    T* d = dst.row(y);
    for (int x = 0; x < dst.width; ++x) {
      __m256d acc = _mm256_setzero_pd();
      const double* w = c.weights.data() + c.offset[x];
      const double* p = line.data() + static_cast<std::size_t>(c.start[x]) * 4;
      for (int k = 0; k < c.count[x]; ++k, p += 4)
        acc = _mm256_add_pd(acc, _mm256_mul_pd(_mm256_set1_pd(w[k]), _mm256_loadu_pd(p)));
      storeQuantised(acc, d + 4 * x, top);
    }
  }
}
#endif

template <typename S, typename T, int C>
void horizontalPass(const Plane<const S>& src, const Plane<T>& dst, const Contributions& c,
                    double maxValue, std::vector<double>& line) {
#ifdef TSL_HAVE_AVX2_PATH
  if constexpr (C == 4) {
    if (__builtin_cpu_supports("avx2")) return horizontalPass4Avx2(src, dst, c, maxValue, line);
  }
#endif
  line.resize(static_cast<std::size_t>(src.width) * C);
  for (int y = 0; y < src.height; ++y) {
    const S* s = src.row(y);
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = s[i];
    T* d = dst.row(y);
    for (int x = 0; x < dst.width; ++x) {
      double acc[C] = {};
      const double* w = c.weights.data() + c.offset[x];
      const double* p = line.data() + static_cast<std::size_t>(c.start[x]) * C;
      for (int k = 0; k < c.count[x]; ++k, p += C)
        for (int ch = 0; ch < C; ++ch) acc[ch] += w[k] * p[ch];
      for (int ch = 0; ch < C; ++ch) d[x * C + ch] = quantise<T>(acc[ch], maxValue);
    }
  }
}

// Sums the source rows into one destination row, in row order for every sample; a block of
// samples is carried in registers across all the rows so each is loaded once per row.
template <typename S, typename T>
void sumRows(const S* const* rows, const double* w, int taps, int n, T* d, double maxValue) {
  constexpr int kBlock = 16;
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    double acc[kBlock] = {};
    for (int k = 0; k < taps; ++k) {
      const S* s = rows[k] + i;
      const double wk = w[k];
      for (int b = 0; b < kBlock; ++b) acc[b] += wk * s[b];
    }
    for (int b = 0; b < kBlock; ++b) d[i + b] = quantise<T>(acc[b], maxValue);
  }
  for (; i < n; ++i) {
    double acc = 0.0;
    for (int k = 0; k < taps; ++k) acc += w[k] * rows[k][i];
    d[i] = quantise<T>(acc, maxValue);
  }
}

#ifdef TSL_HAVE_AVX2_PATH
// sumRows four lanes at a time; each lane does the same multiply, then add, in the same order.
template <typename S, typename T>
__attribute__((target("avx2"))) void sumRowsAvx2(const S* const* rows, const double* w, int taps, int n, T* d,
                                                 double maxValue, int from = 0) {
  // Eight accumulators, named so they stay in registers, keep both adders busy while each
  // waits on its previous sum.
  constexpr int kBlock = 32;
  const __m256d top = _mm256_set1_pd(maxValue);
  int i = from;
  for (; i + kBlock <= n; i += kBlock) {
    __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0;
    for (int k = 0; k < taps; ++k) {
      const S* s = rows[k] + i;
      const __m256d wk = _mm256_set1_pd(w[k]);
      a0 = _mm256_add_pd(a0, _mm256_mul_pd(wk, widen4(s)));
      a1 = _mm256_add_pd(a1, _mm256_mul_pd(wk, widen4(s + 4)));
      a2 = _mm256_add_pd(a2, _mm256_mul_pd(wk, widen4(s + 8)));
      a3 = _mm256_add_pd(a3, _mm256_mul_pd(wk, widen4(s + 12)));
      a4 = _mm256_add_pd(a4, _mm256_mul_pd(wk, widen4(s + 16)));
      a5 = _mm256_add_pd(a5, _mm256_mul_pd(wk, widen4(s + 20)));
      a6 = _mm256_add_pd(a6, _mm256_mul_pd(wk, widen4(s + 24)));
      a7 = _mm256_add_pd(a7, _mm256_mul_pd(wk, widen4(s + 28)));
    }
    storeQuantised(a0, d + i, top);
    storeQuantised(a1, d + i + 4, top);
    storeQuantised(a2, d + i + 8, top);
    storeQuantised(a3, d + i + 12, top);
    storeQuantised(a4, d + i + 16, top);
    storeQuantised(a5, d + i + 20, top);
    storeQuantised(a6, d + i + 24, top);
    storeQuantised(a7, d + i + 28, top);
  }
  for (; i + 4 <= n; i += 4) {
    __m256d a0 = _mm256_setzero_pd();
    for (int k = 0; k < taps; ++k) a0 = _mm256_add_pd(a0, _mm256_mul_pd(_mm256_set1_pd(w[k]), widen4(rows[k] + i)));
    storeQuantised(a0, d + i, top);
  }
  for (; i < n; ++i) {
    double acc = 0.0;
    for (int k = 0; k < taps; ++k) acc += w[k] * rows[k][i];
    d[i] = quantise<T>(acc, maxValue);
  }
}

// GCC 12's AVX-512 headers fill the unused lanes of their conversions from an "undefined"
// register and then warn that it may be used uninitialised; it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// sumRows eight lanes at a time, where the processor has the wider registers: the same
// multiply, then add, in the same order, so the result is the same to the bit.
template <typename S>
__attribute__((target("avx512f"))) inline __m512d widen8(const S* s) {
  if constexpr (std::is_same_v<S, double>) {
    return _mm512_loadu_pd(s);
  } else if constexpr (sizeof(S) == 1) {
    return _mm512_cvtepi32_pd(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s))));
  } else {
    return _mm512_cvtepi32_pd(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))));
  }
}

template <typename T>
__attribute__((target("avx512f"))) inline void storeQuantised8(__m512d v, T* d, __m512d maxValue) {
  if constexpr (std::is_same_v<T, double>) {
    _mm512_storeu_pd(d, v);
  } else {
    const __m512d clamped = _mm512_min_pd(_mm512_max_pd(v, _mm512_setzero_pd()), maxValue);
    alignas(32) std::int32_t q[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(q),
                       _mm512_cvttpd_epi32(_mm512_add_pd(clamped, _mm512_set1_pd(0.5))));
    for (int b = 0; b < 8; ++b) d[b] = static_cast<T>(q[b]);
  }
}

// acc + w * x, rounded after the multiply and again after the add: spelled with explicit
// rounding so the compiler cannot fuse the two into one step, which would change the result.
__attribute__((target("avx512f"))) inline __m512d addProduct8(__m512d acc, __m512d w, __m512d x) {
  constexpr int kNearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
  return _mm512_add_round_pd(acc, _mm512_mul_round_pd(w, x, kNearest), kNearest);
}

template <typename S, typename T>
__attribute__((target("avx512f"))) void sumRowsAvx512(const S* const* rows, const double* w, int taps, int n, T* d,
                                                     double maxValue) {
  constexpr int kBlock = 64;
  const __m512d top = _mm512_set1_pd(maxValue);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    __m512d a0 = _mm512_setzero_pd(), a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0;
    for (int k = 0; k < taps; ++k) {
      const S* s = rows[k] + i;
      const __m512d wk = _mm512_set1_pd(w[k]);
      a0 = addProduct8(a0, wk, widen8(s));
      a1 = addProduct8(a1, wk, widen8(s + 8));
      a2 = addProduct8(a2, wk, widen8(s + 16));
      a3 = addProduct8(a3, wk, widen8(s + 24));
      a4 = addProduct8(a4, wk, widen8(s + 32));
      a5 = addProduct8(a5, wk, widen8(s + 40));
      a6 = addProduct8(a6, wk, widen8(s + 48));
      a7 = addProduct8(a7, wk, widen8(s + 56));
    }
    storeQuantised8(a0, d + i, top);
    storeQuantised8(a1, d + i + 8, top);
    storeQuantised8(a2, d + i + 16, top);
    storeQuantised8(a3, d + i + 24, top);
    storeQuantised8(a4, d + i + 32, top);
    storeQuantised8(a5, d + i + 40, top);
    storeQuantised8(a6, d + i + 48, top);
    storeQuantised8(a7, d + i + 56, top);
  }
  for (; i + 8 <= n; i += 8) {
    __m512d a0 = _mm512_setzero_pd();
    for (int k = 0; k < taps; ++k) a0 = addProduct8(a0, _mm512_set1_pd(w[k]), widen8(rows[k] + i));
    storeQuantised8(a0, d + i, top);
  }
  // The rest as the four-lane code does it (no scalar sum here, where it could be fused).
  if (i < n) sumRowsAvx2(rows, w, taps, n, d, maxValue, i);
}
#pragma GCC diagnostic pop
#endif

// One destination row of the vertical pass.
template <typename S, typename T>
void verticalRow(const Plane<const S>& src, int y, int channels, const Contributions& c, T* d, double maxValue,
                 std::vector<const S*>& rows) {
  const int n = src.width * channels;
  const int taps = c.count[y];
  rows.resize(taps);
  for (int k = 0; k < taps; ++k) rows[k] = src.row(c.start[y] + k);
  const double* w = c.weights.data() + c.offset[y];
#ifdef TSL_HAVE_AVX2_PATH
  static const bool avx512 = __builtin_cpu_supports("avx512f");
  if (avx512) return sumRowsAvx512(rows.data(), w, taps, n, d, maxValue);
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return sumRowsAvx2(rows.data(), w, taps, n, d, maxValue);
#endif
  sumRows(rows.data(), w, taps, n, d, maxValue);
}

template <typename S, typename T>
void horizontal(int channels, const Plane<const S>& src, const Plane<T>& dst, const Contributions& c,
                double maxValue, std::vector<double>& line) {
  switch (channels) {
    case 1: horizontalPass<S, T, 1>(src, dst, c, maxValue, line); break;
    case 3: horizontalPass<S, T, 3>(src, dst, c, maxValue, line); break;
    default: horizontalPass<S, T, 4>(src, dst, c, maxValue, line); break;
  }
}

// Both passes from src into dst (same channel count), in the order that does less work;
// rowDone(y) is called as soon as destination row y is complete, so a caller may take it
// from a plane whose rows all share one buffer (step 0). Done vertically first, the passes go
// row by row through one intermediate row. False when memory runs out or the intermediate
// would exceed what a bitmap may hold.
// The source's samples span `extent` (its own size unless a partial last cell of a reduced
// copy makes it a little less).
struct Extent {
  double width = 0.0, height = 0.0;
};

template <typename S, typename T, typename RowDone>
bool resamplePlanes(const Plane<const S>& src, const Plane<T>& dst, int channels, int filterIndex,
                    double blur, double maxValue, Scratch<S, T>& scratch, RowDone rowDone, Extent extent = {}) {
  const int sw = src.width, sh = src.height, dw = dst.width, dh = dst.height;
  if (extent.width <= 0.0) extent = {static_cast<double>(sw), static_cast<double>(sh)};
  const double xFactor = std::max(dw / extent.width, 0.0001);
  const double yFactor = std::max(dh / extent.height, 0.0001);
  int index = clampFilterIndex(filterIndex);
  if (index == kFilterAutomatic) index = xFactor * yFactor > 1.0 ? kFilterMitchell : kFilterLanczos;
  const ResampleFilter& filter = kResampleFilters[index];

  const bool verticalFirst = std::int64_t{dw} * (sh + dh) <= std::int64_t{dh} * (sw + dw);
  const int iw = verticalFirst ? sw : dw;
  const int ih = verticalFirst ? dh : sh;
  // The middle pass holds no more pixels than the largest picture: wider planes, but no more of them.
  if (static_cast<std::uint64_t>(iw) * ih > kMaxPicturePixels) return false;
  try {
    const Contributions across = contributionsFor(sw, dw, xFactor, filter, blur);
    // A square scaled to a square needs the same weights both ways.
    const std::optional<Contributions> downOwn =
        sw == sh && dw == dh && extent.width == extent.height ? std::nullopt : std::optional(contributionsFor(sh, dh, yFactor, filter, blur));
    const Contributions& down = downOwn ? *downOwn : across;
    if (verticalFirst) {
      T* midRow = scratch.reserve(static_cast<std::size_t>(sw) * channels);
      for (int y = 0; y < dh; ++y) {
        verticalRow(src, y, channels, down, midRow, maxValue, scratch.rows);
        horizontal(channels, Plane<const T>{midRow, 0, sw, 1}, Plane<T>{dst.row(y), 0, dw, 1}, across, maxValue,
                   scratch.line);
        rowDone(y);
      }
    } else {
      const Plane<T> mid = planeOf(scratch.reserve(static_cast<std::size_t>(iw) * ih * channels), iw, ih, channels);
      horizontal(channels, src, mid, across, maxValue, scratch.line);
      const Plane<const T> midIn{mid.origin, mid.step, iw, ih};
      for (int y = 0; y < dh; ++y) {
        verticalRow(midIn, y, channels, down, dst.row(y), maxValue, scratch.betweenRows);
        rowDone(y);
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

std::optional<PackedBitmap> resample(const PackedBitmap& source, int width, int height, int filter,
                                     double blur) {
  // A side of 0 (a thin picture fitted into a box) must not size a bitmap or a weight list.
  if (width < 1 || height < 1) return std::nullopt;
  if (!(blur > 0.0 && std::isfinite(blur))) return std::nullopt;
  if (width == source.width() && height == source.height() && blur == 1.0) return source;
  auto out = PackedBitmap::create(width, height, source.palette(), source.bitCount());
  if (!out) return std::nullopt;
  const int channels = channelsOf(source.bitCount());
  if (channels == 0) return out;
  Scratch<std::uint8_t, std::uint8_t> scratch;
  if (!resamplePlanes(planeOf(source), planeOf(*out), channels, filter, blur, 255.0, scratch, [](int) {}))
    return std::nullopt;
  return out;
}

std::optional<PackedBitmap> resampleByPercent(const PackedBitmap& source, int xPercent, int yPercent,
                                              int filter) {
  const double w = static_cast<double>(source.width()) * xPercent * 0.01 + 0.5;
  const double h = static_cast<double>(source.height()) * yPercent * 0.01 + 0.5;
  // Checked before truncating: a side out of int range would be undefined.
  if (!(w >= 1.0 && w < kMaxBitmapSide + 1.0 && h >= 1.0 && h < kMaxBitmapSide + 1.0)) return std::nullopt;
  return resample(source, static_cast<int>(w), static_cast<int>(h), filter, 1.0);
}

namespace {

// A source wider or taller than this many times the largest side made from it is first reduced
// to about that, by box means; the filter then still reads several pixels for every one it
// makes, so the result stays within a level of filtering the whole source, at a fraction of the
// time and memory. Sources below kMinReducedSide * 2 are never reduced.
constexpr int kReductionMargin = 8;
constexpr int kMinReducedSide = 1024;

// How many source pixels make one cell of a side of `length` reduced for `largest`: a whole
// number, so every cell but the last holds as many pixels and the cells keep the source's
// geometry; 1 when the side is not reduced.
int cellLength(int length, int largest) {
  const std::int64_t target = std::max<std::int64_t>(std::int64_t{largest} * kReductionMargin, kMinReducedSide);
  return static_cast<int>(std::max<std::int64_t>(length / target, 1));
}

// Means of colour times alpha and alpha over cells of k x k source pixels (fewer in the last
// column and row), in stored order (blue, green, red, alpha). Sums are whole numbers until the
// one division.
std::unique_ptr<double[], ZeroedDeleter> weighedCellMeans(const PackedBitmap& source, int kx, int ky, int rw,
                                                          int rh) {
  const int sw = source.width(), sh = source.height();
  auto out = zeroedArray<double>(static_cast<std::size_t>(rw) * rh * 4);
  std::vector<double> sums(static_cast<std::size_t>(rw) * 4);
  for (int j = 0; j < rh; ++j) {
    std::fill(sums.begin(), sums.end(), 0.0);
    const int y0 = j * ky, y1 = std::min(y0 + ky, sh);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* s = source.row(y);
      for (int i = 0; i < rw; ++i) {
        std::uint32_t b = 0, g = 0, r = 0, a = 0;  // at most 255 * 255 * 16384: no overflow
        const std::uint8_t* end = s + 4 * std::min((i + 1) * kx, sw);
        for (const std::uint8_t* p = s + 4 * i * kx; p < end; p += 4) {
          const std::uint32_t alpha = p[3];
          b += p[0] * alpha;
          g += p[1] * alpha;
          r += p[2] * alpha;
          a += alpha;
        }
        double* d = sums.data() + 4 * i;
        d[0] += b, d[1] += g, d[2] += r, d[3] += a;
      }
    }
    double* d = out.get() + static_cast<std::size_t>(j) * rw * 4;
    for (int i = 0; i < rw; ++i) {
      const double inverse = 1.0 / (double(std::min((i + 1) * kx, sw) - i * kx) * (y1 - y0));
      for (int c = 0; c < 4; ++c) d[4 * i + c] = sums[4 * i + c] * inverse;
    }
  }
  return out;
}

}  // namespace

// Colour times alpha and alpha: products exact in 16 bits (255 * 255 fits), or cell means as
// doubles for a reduced source. The passes sum in doubles that keep their sign and size between
// them, so the colour divided by the alpha at the end is exact.
struct AlphaWeightedResampler::Buffers {
  int width = 0, height = 0;  // of the weighed copy
  Extent extent;               // the source's size in cells
  std::unique_ptr<std::uint16_t[], ZeroedDeleter> whole;
  std::unique_ptr<double[], ZeroedDeleter> reduced;
  std::unique_ptr<double[]> scaledRow;
  std::size_t scaledCapacity = 0;
  Scratch<std::uint16_t, double> wholeScratch;
  Scratch<double, double> reducedScratch;
};

AlphaWeightedResampler::AlphaWeightedResampler(const PackedBitmap& source, int largestSide)
    : source_(source), largestSide_(largestSide) {}
AlphaWeightedResampler::~AlphaWeightedResampler() = default;
AlphaWeightedResampler::AlphaWeightedResampler(AlphaWeightedResampler&&) noexcept = default;

void AlphaWeightedResampler::weighSource() {
  if (buffers_) return;
  const int sw = source_.width(), sh = source_.height();
  auto buffers = std::make_unique<Buffers>();
  const int kx = cellLength(sw, largestSide_), ky = cellLength(sh, largestSide_);
  buffers->width = (sw + kx - 1) / kx;
  buffers->height = (sh + ky - 1) / ky;
  buffers->extent = {static_cast<double>(sw) / kx, static_cast<double>(sh) / ky};
  if (kx > 1 || ky > 1) {
    buffers->reduced = weighedCellMeans(source_, kx, ky, buffers->width, buffers->height);
  } else {
    // Held to what one bitmap may take: a huge pasted picture must not take the memory's all.
    if (static_cast<std::uint64_t>(sw) * sh > kMaxPicturePixels) throw std::bad_alloc();
    buffers->whole = zeroedArray<std::uint16_t>(static_cast<std::size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
      const std::uint8_t* s = source_.row(y);
      std::uint16_t* d = buffers->whole.get() + static_cast<std::size_t>(y) * sw * 4;
      for (int x = 0; x < sw * 4; x += 4) {
        const unsigned a = s[x + 3];
        for (int c = 0; c < 3; ++c) d[x + c] = static_cast<std::uint16_t>(s[x + c] * a);
        d[x + 3] = static_cast<std::uint16_t>(a);
      }
    }
  }
  buffers_ = std::move(buffers);
}

std::optional<PackedBitmap> AlphaWeightedResampler::resample(int width, int height, int filter) {
  if (source_.bitCount() != 32) return tsl::resample(source_, width, height, filter);
  if (width < 1 || height < 1) return std::nullopt;
  if (width == source_.width() && height == source_.height()) return source_;
  auto out = PackedBitmap::create(width, height, 32);
  if (!out) return std::nullopt;
  try {
    weighSource();
    Buffers& b = *buffers_;
    const std::size_t rowSamples = static_cast<std::size_t>(width) * 4;
    if (rowSamples > b.scaledCapacity) {
      b.scaledRow.reset();
      b.scaledRow = std::make_unique_for_overwrite<double[]>(rowSamples);
      b.scaledCapacity = rowSamples;
    }
    // Every row is divided back into the result as soon as it is made: the colour by the
    // unclamped alpha, then each held to 0 ... 255.
    const Plane<double> rows{b.scaledRow.get(), 0, width, height};
    const auto toByte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
    const auto divideBack = [&](int y) {
      const double* s = b.scaledRow.get();
      std::uint8_t* d = out->row(y);
      for (int x = 0; x < width * 4; x += 4) {
        const double a = s[x + 3];
        const std::uint8_t a8 = toByte(a);
        if (a8 == 0) continue;  // stays transparent black
        for (int c = 0; c < 3; ++c) d[x + c] = toByte(s[x + c] / a);
        d[x + 3] = a8;
      }
    };
    const std::ptrdiff_t step = std::ptrdiff_t{b.width} * 4;
    const bool made =
        b.reduced ? resamplePlanes(Plane<const double>{b.reduced.get(), step, b.width, b.height}, rows, 4, filter,
                                   1.0, 0.0, b.reducedScratch, divideBack, b.extent)
                  : resamplePlanes(Plane<const std::uint16_t>{b.whole.get(), step, b.width, b.height}, rows, 4,
                                   filter, 1.0, 0.0, b.wholeScratch, divideBack);
    if (!made) return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return out;
}

std::optional<PackedBitmap> resampleAlphaWeighted(const PackedBitmap& source, int width, int height,
                                                  int filter) {
  return AlphaWeightedResampler(source, std::max(width, height)).resample(width, height, filter);
}

FittedSize fitProportionally(int width, int height, int requestedWidth, int requestedHeight) {
  if (width < 1 || height < 1) return {requestedWidth, requestedHeight};
  const double factor = std::min(static_cast<double>(requestedWidth) / width,
                                 static_cast<double>(requestedHeight) / height);
  return {static_cast<int>(width * factor + 0.5), static_cast<int>(height * factor + 0.5)};
}

std::optional<PackedBitmap> centredOnTransparency(const PackedBitmap& picture32, int side) {
  const int w = picture32.width(), h = picture32.height();
  if (w > side || h > side) return std::nullopt;
  if (w == side && h == side) return picture32;
  auto out = PackedBitmap::create(side, side, 32);  // transparent black
  if (!out) return std::nullopt;
  const int left = (side - w) / 2, top = (side - h) / 2;
  for (int y = 0; y < h; ++y) std::memcpy(out->row(top + y) + 4 * left, picture32.row(y), 4 * static_cast<std::size_t>(w));
  return out;
}

}  // namespace tsl
