// Committing a shape: the renderer's masks, then the blend into both planes.
// Targets (median on the project machine): a filled, outlined, anti-aliased ellipse over the
// whole 256 x 256 image, colour and alpha, under 3 ms; the same ellipse shown while dragged
// (drawn into a copy of what it covers and composed for the canvas) under 4 ms.
#include <benchmark/benchmark.h>

#include "paint/canvas_picture.h"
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

void BM_PreviewEllipse256(benchmark::State& state) {
  PainterShapeRenderer renderer;
  renderer.startUp();
  const auto colour = *PackedBitmap::create(256, 256, 24);
  const auto alpha = *PackedBitmap::create(256, 256, standardPalette(8), 8);
  ToolSettings s;
  s.fillMode = 1, s.settingsOutlineEnable = 1, s.settingsLineThickness = 2;
  s.settingsAntiAlias = 1, s.settingsDrawOn = 3, s.settingsFillOpacity = 200;
  for (auto _ : state) {
    auto copy = copyPlanes(colour, alpha, {-3, -3, 262, 262});
    commitBoxShape(renderer, BoxShape::Ellipse, {0, 0, 256, 256}, s, copy->colour, copy->alpha);
    benchmark::DoNotOptimize(composeCanvas(copy->colour, copy->alpha, 0x00CCFF));
  }
  renderer.shutDown();
}
BENCHMARK(BM_PreviewEllipse256)->Unit(benchmark::kMicrosecond);

}  // namespace
