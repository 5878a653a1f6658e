// Brush tips, rebuilt whenever a brush setting changes.
// Target (median on the project machine): a 64-pixel soft tip with angle 30 and flatness 40
// under 1 ms; the pen tip with the same settings alongside, since it is the one that turns.
#include <benchmark/benchmark.h>

#include "paint/brush_tips.h"

namespace {

using namespace tsl;

ToolSettings bigBrush(int shape) {
  ToolSettings s;
  s.settingsBrushThickness = 64;
  s.settingsBrushAngle = 30;
  s.settingsBrushFlat = 40;
  s.settingsBrushShape = shape;
  return s;
}

void BM_SoftTip64(benchmark::State& state) {
  const ToolSettings s = bigBrush(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(buildSoftTip(s, 0, 255, TipType::Soft));
}
BENCHMARK(BM_SoftTip64)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PenTip64(benchmark::State& state) {
  const ToolSettings s = bigBrush(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(buildPenTip(s, 0, 255));
}
BENCHMARK(BM_PenTip64)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
