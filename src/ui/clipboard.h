#pragma once
// The platform clipboard as the system sees it: clipboard bitmaps (icon/clipboard_bitmap.h). Copy offers the bitmap as "image/bmp" (a .bmp file, the form other programs
// of this desktop read) and as "image/png"; Paste takes "image/png", "image/bmp" or any other
// picture the clipboard holds, each checked and turned into colour and alpha planes.
#include <cstdint>
#include <optional>
#include <span>

#include "icon/packed_bitmap.h"

class QMimeData;

namespace tsl {

inline constexpr const char* kBmpMime = "image/bmp";
inline constexpr const char* kPngMime = "image/png";

// True when the clipboard holds something Paste may be able to read.
bool clipboardOffersPicture(const QMimeData* data);
bool clipboardOffersPicture();

// Puts the bitmap (a clipboard bitmap, normally 32 bits) on the clipboard; false when it
// cannot be encoded.
bool putOnClipboard(std::span<const std::uint8_t> dib);

// The picture on the clipboard as colour and alpha planes (what a 32-bit bitmap with straight
// alpha splits into), or none when there is none or it cannot be read safely. A picture whose header says it is past kMaxPicturePixels is not decoded; then
// `tooLarge` (when given) is set, so that the user can be told why.
std::optional<PicturePlanes> pictureFrom(const QMimeData* data, bool* tooLarge = nullptr);
std::optional<PicturePlanes> takeFromClipboard(bool* tooLarge = nullptr);

}  // namespace tsl
