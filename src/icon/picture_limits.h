#pragma once
// The largest picture the user may hand over (the clipboard's, the pictures `build`, `resize`,
// Open and import read): read from the picture's header, before anything is decoded. 100
// million pixels is 400 MB decoded, which one bitmap may hold (kMaxBitmapBytes is made from
// it); an 8192 x 8192 logo from a design tool stays well inside. A side is held to what a
// bitmap allows too. Icon entries keep the reader's own, smaller limits.
#include <cstdint>
#include <span>

namespace tsl {

inline constexpr std::uint64_t kMaxPicturePixels = 100'000'000;
inline constexpr std::uint64_t kMaxPictureSide = 16384;

// Every refusal of a picture past the cap says this, whatever the path.
inline constexpr const char* kPictureTooLargeText = "The picture is larger than 100 million pixels or 16384 pixels on a side";

// True when a PNG or a bitmap (with its "BM" file header, or known by its info header's size)
// says in its header that it is larger than the cap. Other bytes are not judged here.
bool pictureTooLarge(std::span<const std::uint8_t> bytes);
bool pictureTooLarge(std::uint64_t width, std::uint64_t height);

}  // namespace tsl
