// The text tool lays its text out again on every key and blends it into the planes on commit.
// Target (median on the project machine): laying out 2000 characters under 0.1 ms, so typing
// never lags; blending a 256 x 256 text mask into both planes under 1 ms. Glyphs come from a
// renderer stand-in with fixed advances, so only our own work is timed.
#include <benchmark/benchmark.h>

#include <string>

#include "paint/mask_blend.h"
#include "paint/text_layout.h"

namespace {

using namespace tsl;

TextMetrics fixedMetrics() {
  TextMetrics m;
  for (int b = 32; b < 256; ++b) m.advance[b] = 4 + b % 5;
  m.advance[' '] = 3;
  m.lineHeight = 14;
  return m;
}

std::string prose(std::size_t length) {
  const std::string words = "The quick brown fox jumps over the lazy dog. \xC9t\xE9 \xE0 la plage.\r";
  std::string text;
  while (text.size() < length) text += words;
  text.resize(length);
  return text;
}

void BM_LayOutText(benchmark::State& state) {
  const TextMetrics m = fixedMetrics();
  const std::string text = prose(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const TextLayout layout = layOutText(text, m, 240, Justification::Centre);
    benchmark::DoNotOptimize(caretBar(layout, text, m, static_cast<int>(text.size()) / 2));
  }
}
BENCHMARK(BM_LayOutText)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_BlendTextMask(benchmark::State& state) {
  auto colour = *PackedBitmap::create(256, 256, 24);
  auto alpha = *PackedBitmap::create(256, 256, standardPalette(8), 8);
  auto mask = *PackedBitmap::create(264, 264, standardPalette(8), 8);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) mask.row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
  for (auto _ : state) {
    blendColourMask(colour, mask, -4, -4, 0x3264C8);
    blendAlphaMask(alpha, mask, -4, -4, 255);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlendTextMask)->Unit(benchmark::kMicrosecond);

}  // namespace
