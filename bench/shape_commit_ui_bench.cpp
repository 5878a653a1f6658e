// Committing a shape: the renderer's masks, then the blend into both planes.
// Target (median on the project machine): a filled, outlined, anti-aliased ellipse over the
// whole 256 x 256 image, colour and alpha, under 3 ms.
#include <benchmark/benchmark.h>

#include "paint/shape_commit.h"
#include "ui/shape_mask_renderer.h"

namespace {

using namespace tsl;

void BM_CommitEllipse256(benchmark::State& state) {
  PainterShapeRenderer renderer;
  renderer.startUp();
  auto colour = *PackedBitmap::create(256, 256, 24);
  auto alpha = *PackedBitmap::create(256, 256, standardPalette(8), 8);
  ToolSettings s;
  s.fillMode = 1, s.settingsOutlineEnable = 1, s.settingsLineThickness = static_cast<int>(state.range(0));
  s.settingsAntiAlias = 1, s.settingsDrawOn = 3, s.settingsFillOpacity = 200;
  for (auto _ : state)
    benchmark::DoNotOptimize(commitBoxShape(renderer, BoxShape::Ellipse, {0, 0, 256, 256}, s, colour, alpha));
  renderer.shutDown();
}
BENCHMARK(BM_CommitEllipse256)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
