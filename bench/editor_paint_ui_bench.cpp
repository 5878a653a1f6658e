// The canvas painted from its cached picture, as every scroll and exposure does, and the preview
// pane's update after a dab.
// Targets (median on the project machine): a 256 x 256 image at 800 % with the grid lattice,
// in a 600 x 600 canvas, under 3 ms, and with the checkerboard under 3 ms; a 16 x 16 at 3200 %
// with the pixel grid under 3 ms; the preview pane after a dab under 0.5 ms.
#include <benchmark/benchmark.h>

#include <QImage>

#include "app/preview_pane.h"
#include "editor/editor_window.h"

namespace {

using namespace tsl;

void BM_PaintCanvas800WithLattice(benchmark::State& state) {
  PackedBitmap picture = *PackedBitmap::create(256, 256, 32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, makePixel(x, y, x ^ y, x + y));
  IconDocument icon;
  icon.slots[0] = *IconImage::fromBitmap32(picture);
  OpenDocument doc;
  EditSession session(doc);
  doc.open(std::move(icon), "bench.ico", true, false);
  Preferences prefs;
  prefs.toolSettings.settingsGridActive = prefs.toolSettings.settingsGridShow = 1;
  EditorWindow editor(session, prefs, nullptr);
  editor.setZoomIndex(3);
  editor.resize(620, 620);
  session.editRow(0);  // the canvas lays itself out for the new image
  editor.setScrollPositions(40, 40);
  QImage target(editor.viewport()->size(), QImage::Format_RGB32);
  editor.viewport()->render(&target);  // composes the cache once
  for (auto _ : state) {
    editor.viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PaintCanvas800WithLattice)->Unit(benchmark::kMicrosecond);

// A 256 x 256 over the checkerboard at 800 %: every window pixel chooses its square's picture.
void BM_PaintCanvas800WithCheckerboard(benchmark::State& state) {
  PackedBitmap picture = *PackedBitmap::create(256, 256, 32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, makePixel(x, y, x ^ y, x + y));
  IconDocument icon;
  icon.slots[0] = *IconImage::fromBitmap32(picture);
  OpenDocument doc;
  EditSession session(doc);
  doc.open(std::move(icon), "bench.ico", true, false);
  Preferences prefs;
  prefs.viewCheckerboard = 1;
  EditorWindow editor(session, prefs, nullptr);
  editor.setZoomIndex(3);
  editor.resize(620, 620);
  session.editRow(0);
  editor.setScrollPositions(40, 40);
  QImage target(editor.viewport()->size(), QImage::Format_RGB32);
  editor.viewport()->render(&target);
  for (auto _ : state) {
    editor.viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PaintCanvas800WithCheckerboard)->Unit(benchmark::kMicrosecond);

// A 16 x 16 at 3200 % (512 x 512 window pixels) with the pixel grid and the checkerboard.
void BM_PaintCanvas3200Of16(benchmark::State& state) {
  PackedBitmap picture = *PackedBitmap::create(16, 16, 32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture.setPixel(x, y, makePixel(x * 16, y * 16, 30, 100 + x * 8));
  IconDocument icon;
  icon.slots[7] = *IconImage::fromBitmap32(picture);
  OpenDocument doc;
  EditSession session(doc);
  doc.open(std::move(icon), "bench.ico", true, false);
  Preferences prefs;
  prefs.viewPixelGrid = 1, prefs.viewCheckerboard = 1;
  EditorWindow editor(session, prefs, nullptr);
  editor.setZoomIndex(kLastZoom);
  editor.resize(700, 700);
  session.editRow(7);
  QImage target(editor.viewport()->size(), QImage::Format_RGB32);
  editor.viewport()->render(&target);
  for (auto _ : state) {
    editor.viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PaintCanvas3200Of16)->Unit(benchmark::kMicrosecond);

// The pane hears of a 9 x 9 dab on a 256 x 256, takes its box and paints its tiles again (the
// 256 x 256 shows scaled down, so each tile's image is painted whole).
void BM_PreviewPaneAfterADab(benchmark::State& state) {
  PackedBitmap picture = *PackedBitmap::create(256, 256, 32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, makePixel(x, y, x ^ y, x + y));
  IconDocument icon;
  icon.slots[0] = *IconImage::fromBitmap32(picture);
  OpenDocument doc;
  EditSession session(doc);
  doc.open(std::move(icon), "bench.ico", true, false);
  session.editRow(0);
  PreviewPane pane(session, nullptr);
  pane.resize(162, 136);
  QImage target(pane.size(), QImage::Format_RGB32);
  pane.render(&target);
  for (auto _ : state) {
    pane.pixelsChanged(Rect{100, 100, 9, 9}, false);
    pane.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PreviewPaneAfterADab)->Unit(benchmark::kMicrosecond);

}  // namespace
