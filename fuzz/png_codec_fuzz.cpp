// Any bytes as a PNG stream: decoding either fails or gives a bitmap that encodes and decodes
// back to itself at 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "icon/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bitmap = tsl::decodePng(std::span<const std::uint8_t>(data, size), 1024);
  if (!bitmap) return 0;
  auto full = bitmap->bitCount() == 32 ? bitmap : tsl::to32Bits(*bitmap);
  if (!full) return 0;
  const auto png = tsl::encodePng(*full);
  if (!png || tsl::decodePng(*png) != full) std::abort();
  return 0;
}
