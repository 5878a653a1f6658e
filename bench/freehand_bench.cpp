// The pen, the soft brush and the eraser: what one mouse move and one whole stroke cost.
// Targets (median on the project machine): one dab of a 64-pixel soft tip on a 256 x 256 image,
// its screen patch included, under 0.1 ms; a stroke of 200 dabs across a 256 x 256 image, from
// the undo push to the write-back into the document, under 20 ms.
#include <benchmark/benchmark.h>

#include "bench_artwork.h"
#include "document/open_document.h"
#include "paint/canvas_picture.h"
#include "paint/freehand_stroke.h"

namespace {

using namespace tsl;

ToolSettings softBrush(int thickness) {
  ToolSettings s;
  s.settingsBrushThickness = thickness;
  s.settingsFillOpacity = 200;
  return s;
}

OpenDocument document256() {
  OpenDocument doc;
  IconDocument images;
  images.slots[0] = IconImage::fromBitmap32(bench::artwork(256));
  doc.open(std::move(images), "bench.ico", true, false);
  doc.editRow(0);
  return doc;
}

void patch(CanvasPicture& picture, const OpenDocument& doc, Rect box, std::uint32_t back) {
  recomposeCanvas(picture, *doc.colourPlane(), *doc.alphaPlane(), back, box);
}

void BM_SoftDab64WithPatch(benchmark::State& state) {
  const ToolSettings s = softBrush(64);
  OpenDocument doc = document256();
  CanvasPicture picture = *composeCanvas(*doc.colourPlane(), *doc.alphaPlane(), s.settingsAlphabackColor);
  const auto tips = buildFreehandTips(FreehandTool::SoftBrush, s);
  auto stroke = Stroke::begin(*doc.colourPlane(), *doc.alphaPlane(), *tips, strokePaint(FreehandTool::SoftBrush, s));
  int x = 0;
  for (auto _ : state) {
    // Walking along, as a stroke does, so the coverage keeps taking new pixels.
    const Rect box = stroke->dab(*doc.colourPlane(), *doc.alphaPlane(), {64 + x % 128, 128});
    patch(picture, doc, box, s.settingsAlphabackColor);
    benchmark::DoNotOptimize(picture.pixels.data());
    ++x;
  }
}
BENCHMARK(BM_SoftDab64WithPatch)->Unit(benchmark::kMicrosecond);

void BM_Stroke200Dabs(benchmark::State& state) {
  const ToolSettings s = softBrush(static_cast<int>(state.range(0)));
  OpenDocument doc = document256();
  CanvasPicture picture = *composeCanvas(*doc.colourPlane(), *doc.alphaPlane(), s.settingsAlphabackColor);
  const auto tips = buildFreehandTips(FreehandTool::SoftBrush, s);
  for (auto _ : state) {
    doc.undo().push(doc.editedRow(), *doc.colourPlane(), *doc.alphaPlane());
    auto stroke = Stroke::begin(*doc.colourPlane(), *doc.alphaPlane(), *tips, strokePaint(FreehandTool::SoftBrush, s));
    int dabs = 0;
    stroke->segment(*doc.colourPlane(), *doc.alphaPlane(), {28, 40}, {227, 215}, [&](Rect box) {
      patch(picture, doc, box, s.settingsAlphabackColor);
      ++dabs;
    });
    if (dabs != 200) state.SkipWithError("the walk did not take 200 steps");
    doc.storeBack();
    benchmark::DoNotOptimize(doc.icon());
  }
}
BENCHMARK(BM_Stroke200Dabs)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
