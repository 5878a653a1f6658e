#pragma once
// How much of another program's clipboard data is copied, decided before the copy: the first
// bytes and the size the owner announces judge a picture, and no copy grows past what a picture
// at the cap could need. Which of the offered types Paste asks for.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "icon/picture_limits.h"

namespace tsl {

// The most a picture within kMaxPicturePixels can take: 32 bits a pixel, and room for headers,
// palettes and a PNG stream that did not compress.
inline constexpr std::uint64_t kMaxClipboardPictureBytes = kMaxPicturePixels * 4 + (64u << 20);

// What is read first to judge a picture: a PNG's IHDR or a bitmap's file and info headers.
inline constexpr std::size_t kClipboardHeadBytes = 1024;

// Whether data that starts with `head` and is `announced` bytes long in all (for a transfer in
// pieces, the owner's lower bound or what has come so far) is refused as too large: its header
// says it is past the cap, or it is longer than any picture within the cap.
bool clipboardDataTooLarge(std::span<const std::uint8_t> head, std::uint64_t announced);

// The type Paste asks for among the `offered` ones: PNG first (other programs' bitmaps often
// drop the alpha their PNG keeps), then a bitmap, then the first offered of `decodable`, the
// other picture types that can be decoded here. Empty when none is offered.
std::string choosePictureTarget(const std::vector<std::string>& offered, const std::vector<std::string>& decodable);

}  // namespace tsl
