// Reading and writing an icon that holds all eight sizes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"

namespace {

using namespace tsl;

// Artwork-like content: smooth gradients with a soft edge, so PNG sizes are realistic.
IconDocument fullDocument() {
  IconDocument doc;
  for (int s = 0; s < kSlotCount; ++s) {
    const int n = kResolutionSlots[s].width;
    auto bmp = PackedBitmap::create(n, n, 32);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const int d = (x - n / 2) * (x - n / 2) + (y - n / 2) * (y - n / 2);
        const unsigned a = d < n * n / 6 ? 255 : d < n * n / 4 ? 128 : 0;
        bmp->setPixel(x, y, makePixel(x * 255 / n, y * 255 / n, 128, a));
      }
    doc.slots[s] = IconImage::fromBitmap32(*bmp);
  }
  return doc;
}

std::filesystem::path benchFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".ico");
}

void readIcon(benchmark::State& state, bool compressed) {
  const auto path = benchFile(compressed ? "bench-png" : "bench-bmp");
  writeIconFile(path, DocumentImageSource(fullDocument()), compressed);
  for (auto _ : state) {
    IconDocument doc;
    const LoadOutcome out = loadIconDocument(path, doc, {});
    if (out.read != 8) state.SkipWithError("not all eight read");
    benchmark::DoNotOptimize(doc);
  }
  std::filesystem::remove(path);
}

void BM_ReadEightBitmapEntries(benchmark::State& state) { readIcon(state, false); }
void BM_ReadEightPngEntries(benchmark::State& state) { readIcon(state, true); }

void BM_EncodeIcon(benchmark::State& state) {
  const IconDocument doc = fullDocument();
  for (auto _ : state) benchmark::DoNotOptimize(encodeIconFile(DocumentImageSource(doc), state.range(0) != 0));
}

// Includes flushing the new file to disk before it replaces the old one.
void BM_WriteIconFile(benchmark::State& state) {
  const IconDocument doc = fullDocument();
  const auto path = benchFile("bench-write");
  for (auto _ : state) writeIconFile(path, DocumentImageSource(doc), state.range(0) != 0);
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_ReadEightBitmapEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEightPngEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIcon)->ArgName("compress")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteIconFile)->ArgName("compress")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
