// Reading and writing an icon that holds all eight sizes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "bench_artwork.h"

namespace {

using namespace tsl;
using bench::fullDocument;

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
