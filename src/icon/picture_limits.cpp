#include "icon/picture_limits.h"

#include <cstdlib>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "icon/png_codec.h"

namespace tsl {

bool pictureTooLarge(std::uint64_t width, std::uint64_t height) {
  return width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels;
}

bool pictureTooLarge(std::span<const std::uint8_t> bytes) {
  if (const auto png = pngSize(bytes)) return pictureTooLarge(png->width, png->height);
  const bool file = bytes.size() >= ico::kBmpFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M';
  if (file) bytes = bytes.subspan(ico::kBmpFileHeaderSize);
  if (bytes.size() < ico::kBmpHeaderSize) return false;
  // Without its file header, a bitmap is known by the size of its info header.
  const std::uint32_t headerSize = readLe32(bytes.data());
  if (!file && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
    return false;
  const std::int64_t width = readLe32s(bytes.data() + ico::kBmpWidth);
  const std::int64_t height = readLe32s(bytes.data() + ico::kBmpHeight);
  return pictureTooLarge(static_cast<std::uint64_t>(std::llabs(width)), static_cast<std::uint64_t>(std::llabs(height)));
}

}  // namespace tsl
