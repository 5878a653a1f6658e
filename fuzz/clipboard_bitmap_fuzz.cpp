// Any bytes as a bitmap from the clipboard; what is accepted must survive Copy and Paste again,
// and Paste's planes must hold what the bitmap holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "icon/clipboard_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto bitmap = tsl::readClipboardBitmap(bytes);
  auto planes = tsl::readClipboardPlanes(bytes);
  if (bitmap.has_value() != planes.has_value()) std::abort();
  if (!bitmap) return 0;
  auto colour = tsl::colourOf(*bitmap);
  auto alpha = tsl::alphaOf(*bitmap);
  if (!colour || !alpha) return 0;
  if (!(planes->colour == *colour && planes->alpha == *alpha)) std::abort();
  auto back = tsl::readClipboardBitmap(tsl::writeClipboardBitmap(*colour, *alpha));
  if (!back || !(*back == *bitmap)) std::abort();
  return 0;
}
