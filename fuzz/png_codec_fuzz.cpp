// Any bytes as a PNG stream: decoding either fails or gives a bitmap that encodes and decodes
// back to itself at 32 bits, and planes, where they decode too, that hold the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "icon/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto bitmap = tsl::decodePng(bytes, 1024);
  if (!bitmap) return 0;
  auto full = bitmap->bitCount() == 32 ? bitmap : tsl::to32Bits(*bitmap);
  if (!full) return 0;
  const auto png = tsl::encodePng(*full);
  if (!png || tsl::decodePng(*png) != full) std::abort();
  const auto planes = tsl::decodePngPlanes(bytes, 1024);
  if (planes && !(planes->colour == *tsl::colourOf(*full) && planes->alpha == *tsl::alphaOf(*full))) std::abort();
  return 0;
}
