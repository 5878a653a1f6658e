#include "ui/clipboard_transfer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tsl {
namespace {

// A .bmp file's headers for a 32-bit picture of width x height, without its rows.
std::vector<std::uint8_t> bmpHead(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> b(54, 0);
  b[0] = 'B', b[1] = 'M', b[10] = 54, b[14] = 40, b[26] = 1, b[28] = 32;
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = static_cast<std::uint8_t>(width >> (8 * i));
    b[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
  }
  return b;
}

// The header alone decides for a huge picture, however little the owner announces; the
// announced size alone decides for data longer than any picture within the cap.
TEST(ClipboardTransfer, RefusedFromTheHeaderOrTheAnnouncedSize) {
  const std::uint64_t atCap = kMaxClipboardPictureBytes;
  struct Case {
    std::vector<std::uint8_t> head;
    std::uint64_t announced;
    bool tooLarge;
  } cases[] = {
      {bmpHead(12000, 12000), 54, true},       // the first piece of a transfer in pieces
      {bmpHead(10000, 10000), atCap, false},   // exactly the cap
      {bmpHead(10001, 10000), 54, true},
      {bmpHead(100, 100), atCap + 1, true},    // a small header before endless data
      {{}, atCap + 1, true},                   // a lower bound announced, nothing read yet
      {{}, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clipboardDataTooLarge(c.head, c.announced), c.tooLarge) << c.announced;
}

TEST(ClipboardTransfer, PngIsPreferredThenABitmapThenWhatCanBeDecoded) {
  const std::vector<std::string> decodable = {"image/jpeg", "image/gif"};
  struct Case {
    std::vector<std::string> offered;
    std::string chosen;
  } cases[] = {
      {{"TARGETS", "image/bmp", "image/jpeg", "image/png"}, "image/png"},
      {{"image/jpeg", "image/bmp"}, "image/bmp"},
      {{"text/plain", "image/gif", "image/jpeg"}, "image/gif"},
      {{"text/plain", "image/x-unknown", "PIXMAP"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(choosePictureTarget(c.offered, decodable), c.chosen);
}

}  // namespace
}  // namespace tsl
