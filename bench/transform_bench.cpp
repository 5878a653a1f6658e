// Resampling, mirrors, quarter turns and rotation of icon-sized bitmaps.
// Targets (median on the project machine): the seven smaller sizes from 256 x 256 with
// Automatic under 5 ms together, and with alpha weighting from one source under 3 ms; 16 -> 256 with Mitchell under 3 ms; a 33-degree rotation of
// 256 x 256 under 3 ms; a mirror or quarter turn of 256 x 256 under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench_artwork.h"
#include "transform/flip_rotate.h"
#include "transform/resample.h"
#include "transform/resample_filters.h"

namespace {

using namespace tsl;
using bench::artwork;

constexpr int kSmallerSides[] = {128, 96, 64, 48, 32, 24, 16};

void BM_SevenSmallerSizesAutomatic(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  for (auto _ : state)
    for (int side : kSmallerSides) benchmark::DoNotOptimize(resample(src, side, side, kFilterAutomatic));
}
BENCHMARK(BM_SevenSmallerSizesAutomatic)->Unit(benchmark::kMillisecond);

// Each size on its own, as the editor asks for one.
void BM_SevenSmallerSizesAlphaWeighted(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  for (auto _ : state)
    for (int side : kSmallerSides)
      benchmark::DoNotOptimize(resampleAlphaWeighted(src, side, side, kFilterAutomatic));
}
BENCHMARK(BM_SevenSmallerSizesAlphaWeighted)->Unit(benchmark::kMillisecond);

// What the command-line build does: the source weighted once, every size made from it.
void BM_SevenSmallerSizesAlphaWeightedOneSource(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  for (auto _ : state) {
    AlphaWeightedResampler weighted(src);
    for (int side : kSmallerSides) benchmark::DoNotOptimize(weighted.resample(side, side, kFilterAutomatic));
  }
}
BENCHMARK(BM_SevenSmallerSizesAlphaWeightedOneSource)->Unit(benchmark::kMillisecond);

// A large source picture, as `build` gets it: reduced by cells to eight times the largest size
// made, then every size filtered from that. Target: all eight within a second.
void BM_EightSizesFrom8192AlphaWeighted(benchmark::State& state) {
  const PackedBitmap src = artwork(8192);
  for (auto _ : state) {
    AlphaWeightedResampler weighted(src, 256);
    for (int side : {256, 128, 96, 64, 48, 32, 24, 16})
      benchmark::DoNotOptimize(weighted.resample(side, side, kFilterAutomatic));
  }
}
BENCHMARK(BM_EightSizesFrom8192AlphaWeighted)->Unit(benchmark::kMillisecond);

void BM_Enlarge16To256Mitchell(benchmark::State& state) {
  const PackedBitmap src = artwork(16);
  for (auto _ : state) benchmark::DoNotOptimize(resample(src, 256, 256, kFilterMitchell));
}
BENCHMARK(BM_Enlarge16To256Mitchell)->Unit(benchmark::kMillisecond);

void BM_Rotate33Degrees(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  for (auto _ : state) benchmark::DoNotOptimize(rotate(src, 33.0f, 0, false));
}
BENCHMARK(BM_Rotate33Degrees)->Unit(benchmark::kMillisecond);

void BM_MirrorLeftRight(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  for (auto _ : state) benchmark::DoNotOptimize(mirrorLeftRight(src));
}
BENCHMARK(BM_MirrorLeftRight)->Unit(benchmark::kMicrosecond);

void BM_MirrorTopBottom(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  for (auto _ : state) benchmark::DoNotOptimize(mirrorTopBottom(src));
}
BENCHMARK(BM_MirrorTopBottom)->Unit(benchmark::kMicrosecond);

void BM_QuarterTurn(benchmark::State& state) {
  const PackedBitmap src = artwork(256);
  const int turns = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(quarterTurn(src, turns));
}
BENCHMARK(BM_QuarterTurn)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
