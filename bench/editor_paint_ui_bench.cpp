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

// A document whose row `row` holds a gradient with partial alpha, that row edited.
struct OpenIcon {
  explicit OpenIcon(int row) {
    const int side = kResolutionSlots[row].width;
    PackedBitmap picture = *PackedBitmap::create(side, side, 32);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) picture.setPixel(x, y, makePixel(x * 256 / side, y * 256 / side, x ^ y, x + y + 20));
    IconDocument icon;
    icon.slots[row] = *IconImage::fromBitmap32(picture);
    doc.open(std::move(icon), "bench.ico", true, false);
  }
  OpenDocument doc;
  EditSession session{doc};
};

// The canvas at `zoom` in a square window of `side`, then painted whole again and again.
void paintCanvas(benchmark::State& state, int row, const Preferences& prefs, int zoom, int side, int scroll) {
  OpenIcon open(row);
  Preferences p = prefs;
  EditVerbs verbs(open.session, p);
  EditorWindow editor(verbs, p, nullptr);
  editor.setZoomIndex(zoom);
  editor.resize(side, side);
  open.session.editRow(row);  // the canvas lays itself out for the new image
  editor.setScrollPositions(scroll, scroll);
  QImage target(editor.viewport()->size(), QImage::Format_RGB32);
  editor.viewport()->render(&target);  // composes the cache once
  for (auto _ : state) {
    editor.viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}

void BM_PaintCanvas800WithLattice(benchmark::State& state) {
  Preferences prefs;
  prefs.toolSettings.settingsGridActive = prefs.toolSettings.settingsGridShow = 1;
  paintCanvas(state, 0, prefs, 3, 620, 40);
}
BENCHMARK(BM_PaintCanvas800WithLattice)->Unit(benchmark::kMicrosecond);

// Every window pixel chooses its square's picture.
void BM_PaintCanvas800WithCheckerboard(benchmark::State& state) {
  Preferences prefs;
  prefs.viewCheckerboard = 1;
  paintCanvas(state, 0, prefs, 3, 620, 40);
}
BENCHMARK(BM_PaintCanvas800WithCheckerboard)->Unit(benchmark::kMicrosecond);

// 512 x 512 window pixels, with the pixel grid and the checkerboard.
void BM_PaintCanvas3200Of16(benchmark::State& state) {
  Preferences prefs;
  prefs.viewPixelGrid = 1, prefs.viewCheckerboard = 1;
  paintCanvas(state, 7, prefs, kLastZoom, 700, 0);
}
BENCHMARK(BM_PaintCanvas3200Of16)->Unit(benchmark::kMicrosecond);

// The pane hears of a 9 x 9 dab on a 256 x 256, takes its box and paints its tiles again (the
// 256 x 256 shows scaled down, so each tile's image is painted whole).
void BM_PreviewPaneAfterADab(benchmark::State& state) {
  OpenIcon open(0);
  open.session.editRow(0);
  PreviewPane pane(open.session, nullptr);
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
