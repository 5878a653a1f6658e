// The document's operations a user waits for: opening an eight-size icon up to the first row
// shown for editing, and completing every size from a 256 x 256 image. Target: under 10 ms
// each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "document/open_document.h"
#include "document/resolution_edit.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "bench_artwork.h"

namespace {

using namespace tsl;

void openToFirstRow(benchmark::State& state, bool compressed) {
  const IconDocument full = bench::fullDocument();
  const auto path = std::filesystem::temp_directory_path() /
                    ("bench-open-" + std::to_string(::getpid()) + (compressed ? "-png.ico" : ".ico"));
  writeIconFile(path, DocumentImageSource(full), compressed);
  for (auto _ : state) {
    OpenDocument doc;
    IconDocument images;
    loadIconDocument(path, images, {});
    doc.open(std::move(images), path.string(), true, false);
    if (!doc.editRow(firstImageRow(doc.icon()))) state.SkipWithError("nothing to edit");
    benchmark::DoNotOptimize(doc);
  }
  std::filesystem::remove(path);
}

void BM_OpenEightSizesToFirstRowEdited(benchmark::State& state) { openToFirstRow(state, false); }
void BM_OpenEightPngSizesToFirstRowEdited(benchmark::State& state) { openToFirstRow(state, true); }

void BM_CompleteAllFrom256(benchmark::State& state) {
  IconDocument start;
  start.slots[0] = IconImage::fromBitmap32(bench::artwork(256));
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
