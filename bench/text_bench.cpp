// The text tool lays its text out again on every key.
// Target (median on the project machine): laying out 2000 characters and placing the caret
// under 0.1 ms, so typing never lags. Advances are fixed, so only the layout is timed.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
