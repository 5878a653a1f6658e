// One click of the flood fill on the largest image: the search, the softened mask and the blend.
// Targets (median on the project machine): a whole 256 x 256 region with anti-aliasing under
// 2 ms; a 256 x 256 lattice (every other row and column, the most spans a region can have) under
// 10 ms.
#include <benchmark/benchmark.h>

#include <functional>

#include "paint/flood_fill.h"

namespace {

using namespace tsl;

struct Planes {
  PackedBitmap colour, alpha;
};

Planes planes256(const std::function<PixelValue(int, int)>& paint) {
  Planes p{*PackedBitmap::create(256, 256, 24), *PackedBitmap::create(256, 256, standardPalette(8), 8)};
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      p.colour.setPixel(x, y, paint(x, y));
      p.alpha.setPixel(x, y, 255);
    }
  return p;
}

void runFill(benchmark::State& state, const Planes& image, int stackSize) {
  ToolSettings s;  // anti-aliasing on, tolerance 16
  s.settingsBackgroundColor = makePixel(200, 30, 30);
  int filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Planes p = image;
    state.ResumeTiming();
    benchmark::DoNotOptimize(floodFill(p.colour, p.alpha, s, stackSize, 0, 0, FillButton::Left, false));
    state.PauseTiming();
    filled = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) filled += p.colour.pixel(x, y) != image.colour.pixel(x, y);
    state.ResumeTiming();
  }
  state.counters["changed"] = filled;  // shows that the whole region was reached
}

void BM_FillWhole256(benchmark::State& state) {
  runFill(state, planes256([](int, int) { return makePixel(10, 10, 10); }), 4096);
}
BENCHMARK(BM_FillWhole256)->Unit(benchmark::kMillisecond);

void BM_FillLattice256(benchmark::State& state) {
  // Each pair of rows leaves about 128 spans pending: only the largest stack holds them all.
  runFill(state, planes256([](int x, int y) { return x % 2 == 0 || y % 2 == 0 ? makePixel(10, 10, 10) : 0xFFFFFFu; }),
          kMaxFillStack);
}
BENCHMARK(BM_FillLattice256)->Unit(benchmark::kMillisecond);

}  // namespace
