// The canvas: composing the cached picture after every change, and the undo record every
// change pushes first.
// Targets (median on the project machine): composing a 256 x 256 image under 1 ms, and with the
// checkerboard (over its light and its dark squares) under 1 ms; an undo push and pop of a
// 256 x 256 image under 0.3 ms.
#include <benchmark/benchmark.h>

#include "document/undo_table.h"
#include "paint/canvas_picture.h"
#include "paint/zoomed_frame.h"

namespace {

using namespace tsl;

struct Planes {
  PackedBitmap colour, alpha;
};

Planes planes256() {
  Planes p{*PackedBitmap::create(256, 256, 24), *PackedBitmap::create(256, 256, standardPalette(8), 8)};
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      p.colour.setPixel(x, y, makePixel(x, y, x ^ y));
      p.alpha.setPixel(x, y, static_cast<PixelValue>(x + y) & 0xFF);
    }
  return p;
}

void BM_ComposeCanvas256(benchmark::State& state) {
  const Planes p = planes256();
  for (auto _ : state) benchmark::DoNotOptimize(composeCanvas(p.colour, p.alpha, 0x00CCFF));
}
BENCHMARK(BM_ComposeCanvas256)->Unit(benchmark::kMicrosecond);

void BM_ComposeCheckerboard256(benchmark::State& state) {
  const Planes p = planes256();
  for (auto _ : state) {
    benchmark::DoNotOptimize(composeCanvas(p.colour, p.alpha, kCheckerLight));
    benchmark::DoNotOptimize(composeCanvas(p.colour, p.alpha, kCheckerDark));
  }
}
BENCHMARK(BM_ComposeCheckerboard256)->Unit(benchmark::kMicrosecond);

void BM_FrameWithLattice256(benchmark::State& state) {
  const Planes p = planes256();
  const CanvasPicture cache = *composeCanvas(p.colour, p.alpha, 0x00CCFF);
  for (auto _ : state) benchmark::DoNotOptimize(framePicture(cache, GridLattice{true, 16, 16}));
}
BENCHMARK(BM_FrameWithLattice256)->Unit(benchmark::kMicrosecond);

// A push as a stroke starts, and the undo that takes it back out.
void BM_UndoPushPop256(benchmark::State& state) {
  Planes p = planes256();
  UndoTable table(10);
  for (auto _ : state) {
    table.push(0, p.colour, p.alpha);
    auto record = table.undo(PlaneRecord{0, std::move(p.colour), std::move(p.alpha)});
    p.colour = std::move(std::get<PlaneRecord>(*record).colour);
    p.alpha = std::move(std::get<PlaneRecord>(*record).alpha);
    benchmark::DoNotOptimize(p.colour);
  }
}
BENCHMARK(BM_UndoPushPop256)->Unit(benchmark::kMicrosecond);

}  // namespace
