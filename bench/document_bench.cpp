// The document's operations a user waits for: opening an eight-size icon up to the first row
// shown for editing, and completing every size from a 256 x 256 image. Target: under 10 ms
// each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/resolution_edit.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"

namespace {

using namespace tsl;

IconImage artwork(int side) {
  auto bmp = PackedBitmap::create(side, side, 32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int d = (x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2);
      const unsigned a = d < side * side / 6 ? 255 : d < side * side / 4 ? 128 : 0;
      bmp->setPixel(x, y, makePixel(x * 255 / side, y * 255 / side, 128, a));
    }
  return *IconImage::fromBitmap32(*bmp);
}

void openToFirstRow(benchmark::State& state, bool compressed) {
  IconDocument full;
  for (int row = 0; row < kSlotCount; ++row) full.slots[row] = artwork(kResolutionSlots[row].width);
  const auto path = std::filesystem::temp_directory_path() /
                    ("bench-open-" + std::to_string(::getpid()) + (compressed ? "-png.ico" : ".ico"));
  writeIconFile(path, DocumentImageSource(full), compressed);
  for (auto _ : state) {
    ShellDocument doc;
    loadIconDocument(path, doc.icon, {});
    if (!editRow(doc, firstImageRow(doc.icon))) state.SkipWithError("nothing to edit");
    benchmark::DoNotOptimize(doc);
  }
  std::filesystem::remove(path);
}

void BM_OpenEightSizesToFirstRowEdited(benchmark::State& state) { openToFirstRow(state, false); }
void BM_OpenEightPngSizesToFirstRowEdited(benchmark::State& state) { openToFirstRow(state, true); }

void BM_CompleteAllFrom256(benchmark::State& state) {
  IconDocument start;
  start.slots[0] = artwork(256);
  for (auto _ : state) {
    IconDocument doc = start;
    if (completeResolutions(doc, 0) != kSlotCount - 1) state.SkipWithError("not every size made");
    benchmark::DoNotOptimize(doc);
  }
}

BENCHMARK(BM_OpenEightSizesToFirstRowEdited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEightPngSizesToFirstRowEdited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteAllFrom256)->Unit(benchmark::kMillisecond);

}  // namespace
