// The canvas painted from its cached picture, as every scroll and exposure does.
// Target (median on the project machine): a 256 x 256 image at 800 % with the grid lattice,
// in a 600 x 600 canvas, under 3 ms.
#include <benchmark/benchmark.h>

#include <QImage>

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

}  // namespace
