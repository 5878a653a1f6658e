#pragma once
// The largest picture the user may hand over (the clipboard's, the pictures `build`, `resize`
// and Open read): read from the picture's header, before anything is decoded. 100 million
// pixels is 400 MB decoded; an 8192 x 8192 logo from a design tool stays well inside. Icon
// entries keep the reader's own, smaller limits.
#include <cstdint>
#include <span>

namespace tsl {

inline constexpr std::uint64_t kMaxPicturePixels = 100'000'000;

// True when a PNG or a bitmap (with its "BM" file header, or known by its info header's size)
// says in its header that it is larger than kMaxPicturePixels. Other bytes are not judged here.
bool pictureTooLarge(std::span<const std::uint8_t> bytes);
bool pictureTooLarge(std::uint64_t width, std::uint64_t height);

}  // namespace tsl
