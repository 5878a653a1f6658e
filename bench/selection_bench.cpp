// Selections: building the irregular selector's mask when the outline closes, and placing a
// floating selection when its selector ends. Targets (median on the project machine): the mask
// of a 200-point outline over 256 x 256 under 3 ms; placing a 256 x 256 selection under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "document/floating_selection.h"
#include "paint/lasso_mask.h"

namespace {

using namespace tsl;

void BM_LassoMask200Points256(benchmark::State& state) {
  // A wavy closed outline reaching every edge of the 256 x 256 box.
  std::vector<Point> path;
  for (int i = 0; i < 200; ++i) {
    const double angle = i * 2 * M_PI / 200;
    const double radius = 100 + 28 * std::sin(7 * angle);
    path.push_back({static_cast<int>(128 + radius * std::cos(angle)), static_cast<int>(128 + radius * std::sin(angle))});
  }
  const Rect box{0, 0, 256, 256};
  for (auto _ : state) benchmark::DoNotOptimize(lassoMask(path, box));
}
BENCHMARK(BM_LassoMask200Points256)->Unit(benchmark::kMillisecond);

void BM_PlaceSelection256(benchmark::State& state) {
  auto colour = *PackedBitmap::create(256, 256, 24);
  auto alpha = *PackedBitmap::create(256, 256, standardPalette(8), 8);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      colour.setPixel(x, y, makePixel(x, y, x ^ y));
      alpha.setPixel(x, y, static_cast<PixelValue>((x + y) & 0xFF));
    }
  auto selection = FloatingSelection::lift(colour, alpha, {0, 0, 256, 256}, true);
  selection->moveBy(1, 1);
  const ToolSettings settings;
  for (auto _ : state) {
    selection->place(colour, alpha, settings, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlaceSelection256)->Unit(benchmark::kMicrosecond);

}  // namespace
