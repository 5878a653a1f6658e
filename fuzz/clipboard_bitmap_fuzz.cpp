// Any bytes as a bitmap from the clipboard; what is accepted must survive Copy and Paste again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "icon/clipboard_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bitmap = tsl::readClipboardBitmap(std::span<const std::uint8_t>(data, size));
  if (!bitmap) return 0;
  auto colour = tsl::colourOf(*bitmap);
  auto alpha = tsl::alphaOf(*bitmap);
  if (!colour || !alpha) return 0;
  auto back = tsl::readClipboardBitmap(tsl::writeClipboardBitmap(*colour, *alpha));
  if (!back || !(*back == *bitmap)) std::abort();
  return 0;
}
