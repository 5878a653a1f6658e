#include "icon/clipboard_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"

// The fixtures name only the header fields each case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tsl {
namespace {

// A clipboard bitmap put together field by field, as another program might write it.
struct Dib {
  std::uint32_t headerSize = 40;
  std::int32_t width = 2, height = 2;
  int bits = 24;
  std::uint32_t compression = 0, clrUsed = 0;
  std::vector<std::uint32_t> masks;        // after a 40-byte header, or inside a larger one
  std::vector<std::uint32_t> palette;      // 0x00RRGGBB
  std::vector<std::vector<std::uint8_t>> rows;  // as stored, unpadded

  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out(std::max<std::size_t>(headerSize, 40), 0);
    writeLe32(out.data(), headerSize);
    writeLe32(out.data() + ico::kBmpWidth, static_cast<std::uint32_t>(width));
    writeLe32(out.data() + ico::kBmpHeight, static_cast<std::uint32_t>(height));
    writeLe16(out.data() + ico::kBmpPlanes, 1);
    writeLe16(out.data() + ico::kBmpBitCount, static_cast<std::uint16_t>(bits));
    writeLe32(out.data() + ico::kBmpCompression, compression);
    writeLe32(out.data() + ico::kBmpClrUsed, clrUsed);
    const auto put32 = [&out](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    if (headerSize == 40) {
      for (auto m : masks) put32(m);
    } else {
      for (std::size_t i = 0; i < masks.size(); ++i) writeLe32(out.data() + ico::kBmpRedMask + 4 * i, masks[i]);
    }
    for (auto c : palette) put32(c);
    for (const auto& row : rows) {
      out.insert(out.end(), row.begin(), row.end());
      while (out.size() % 4) out.push_back(0);
    }
    return out;
  }
};

// Paste reads a bitmap as planes, split as it goes: they hold what the 32-bit bitmap holds,
// and what one refuses the other refuses.
void expectSamePlanes(std::span<const std::uint8_t> bytes, const std::string& name) {
  const auto bitmap = readClipboardBitmap(bytes);
  const auto planes = readClipboardPlanes(bytes);
  ASSERT_EQ(planes.has_value(), bitmap.has_value()) << name;
  if (!bitmap) return;
  EXPECT_EQ(planes->colour, *colourOf(*bitmap)) << name;
  EXPECT_EQ(planes->alpha, *alphaOf(*bitmap)) << name;
}

TEST(ClipboardBitmap, CopyThenPasteGivesBackPixelsAndAlpha) {
  auto colour = PackedBitmap::create(5, 3, 24);
  auto alpha = PackedBitmap::create(5, 3, standardPalette(8), 8);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      colour->setPixel(x, y, makePixel(x * 50, y * 80, 7));
      alpha->setPixel(x, y, static_cast<PixelValue>(x * 60 + y));
    }
  const auto dib = writeClipboardBitmap(*colour, *alpha);
  // The header Copy writes: 40 bytes, 32 bits, bottom-up, 4 x w x h bytes, no palette.
  ASSERT_EQ(dib.size(), 40u + 4 * 5 * 3);
  EXPECT_EQ(readLe32(dib.data()), 40u);
  EXPECT_EQ(readLe32s(dib.data() + ico::kBmpHeight), 3);
  EXPECT_EQ(readLe16(dib.data() + ico::kBmpBitCount), 32);
  EXPECT_EQ(readLe32(dib.data() + ico::kBmpSizeImage), 60u);
  EXPECT_EQ(readLe32(dib.data() + ico::kBmpClrUsed), 0u);

  for (const auto& data : {dib, bmpFileOf(dib)}) {
    auto back = readClipboardPlanes(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colour, *colour);
    EXPECT_EQ(back->alpha, *alpha);
  }
}

TEST(ClipboardBitmap, DepthsWithoutAlphaPasteOpaque) {
  struct Case {
    const char* name;
    Dib dib;
    PixelValue topLeft, bottomRight;
  };
  const std::vector<Case> cases = {
      {"24 bits", {.bits = 24, .rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
       makePixel(9, 8, 7, 255), makePixel(6, 5, 4, 255)},
      // A palette of two entries by biClrUsed; index 5 lies past it and reads black.
      {"8 bits, short palette", {.bits = 8, .clrUsed = 2, .palette = {0x112233, 0xAABBCC}, .rows = {{1, 5}, {0, 1}}},
       makePixel(0x11, 0x22, 0x33, 255), makePixel(0, 0, 0, 255)},
      {"4 bits", {.bits = 4, .clrUsed = 3, .palette = {0, 0xFF0000, 0x00FF00}, .rows = {{0x12}, {0x21}}},
       makePixel(0, 255, 0, 255), makePixel(0, 255, 0, 255)},
      {"1 bit", {.bits = 1, .palette = {0x000000, 0xFFFFFF}, .rows = {{0x80}, {0x80}}},
       makePixel(255, 255, 255, 255), makePixel(0, 0, 0, 255)},
      {"16 bits 5-5-5", {.bits = 16, .rows = {{0x00, 0x7C, 0x1F, 0x00}, {0xE0, 0x03, 0xFF, 0x7F}}},
       makePixel(0, 255, 0, 255), makePixel(0, 0, 255, 255)},
      {"16 bits 5-6-5 by masks", {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
                                  .rows = {{0x00, 0xF8, 0x1F, 0x00}, {0xE0, 0x07, 0x00, 0x00}}},
       makePixel(0, 255, 0, 255), makePixel(0, 0, 255, 255)},
  };
  for (const auto& c : cases) {
    auto bmp = readClipboardBitmap(c.dib.bytes());
    ASSERT_TRUE(bmp) << c.name;
    ASSERT_EQ(bmp->bitCount(), 32) << c.name;
    EXPECT_EQ(bmp->pixel(0, 0), c.topLeft) << c.name;
    EXPECT_EQ(bmp->pixel(1, 1), c.bottomRight) << c.name;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(alphaOf(bmp->pixel(x, y)), 255) << c.name;
    expectSamePlanes(c.dib.bytes(), c.name);
  }
}

TEST(ClipboardBitmap, FourthByteIsAlphaEvenWhenAllZero) {
  const Dib dib{.bits = 32, .rows = {{1, 2, 3, 0, 4, 5, 6, 0}, {7, 8, 9, 0, 10, 11, 12, 0}}};
  auto bmp = readClipboardBitmap(dib.bytes());
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->pixel(0, 0), makePixel(9, 8, 7, 0));
  EXPECT_EQ(bmp->pixel(1, 1), makePixel(6, 5, 4, 0));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(alphaOf(bmp->pixel(x, y)), 0);
}

TEST(ClipboardBitmap, LargerHeadersMasksAndTopDownRows) {
  const std::vector<std::vector<std::uint8_t>> bottomUp = {{1, 2, 3, 40, 4, 5, 6, 50}, {7, 8, 9, 60, 10, 11, 12, 70}};
  const auto reference = readClipboardBitmap(Dib{.bits = 32, .rows = bottomUp}.bytes());
  ASSERT_TRUE(reference);
  // Bytes in the order red, green, blue, alpha, told by the masks of each header version.
  std::vector<std::vector<std::uint8_t>> swapped = bottomUp;
  for (auto& row : swapped)
    for (std::size_t i = 0; i < row.size(); i += 4) std::swap(row[i], row[i + 2]);
  const std::vector<std::uint32_t> rgbaMasks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
  const std::vector<Dib> same = {
      {.headerSize = 108, .bits = 32, .compression = 3, .masks = rgbaMasks, .rows = swapped},
      {.headerSize = 124, .bits = 32, .compression = 3, .masks = rgbaMasks, .rows = swapped},
      {.headerSize = 40, .bits = 32, .compression = 6, .masks = rgbaMasks, .rows = swapped},
      // Three masks only: the byte they leave is alpha.
      {.headerSize = 40, .bits = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}, .rows = swapped},
      {.height = -2, .bits = 32, .rows = {bottomUp[1], bottomUp[0]}},
      {.headerSize = 124, .bits = 32, .rows = bottomUp},
  };
  for (std::size_t i = 0; i < same.size(); ++i) {
    auto bmp = readClipboardBitmap(same[i].bytes());
    ASSERT_TRUE(bmp) << i;
    EXPECT_EQ(*bmp, *reference) << i;
    expectSamePlanes(same[i].bytes(), std::to_string(i));
  }
}

TEST(ClipboardBitmap, HostileOrUnsupportedBitmapsAreRefused) {
  const Dib good{.bits = 24, .rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}};
  const auto goodBytes = good.bytes();
  ASSERT_TRUE(readClipboardBitmap(goodBytes));
  const auto with = [&good](auto change) {
    Dib d = good;
    change(d);
    return d.bytes();
  };
  auto truncated = goodBytes;
  truncated.pop_back();
  auto bigPalette = Dib{.bits = 8, .clrUsed = 256, .palette = {1, 2}, .rows = {{0, 1}, {1, 0}}}.bytes();
  auto hugeClrUsed = with([](Dib& d) { d.clrUsed = 0x40000000; });
  auto claimsLarge = with([](Dib& d) { d.width = 16000, d.height = 16000; });
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"half a header", std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.begin() + 20)},
      {"rows cut short", truncated},
      {"palette past the end", bigPalette},
      {"display palette past the end", hugeClrUsed},
      {"core header", with([](Dib& d) { d.headerSize = 12; })},
      {"no rows after a long header", with([](Dib& d) { d.headerSize = 124; d.rows.clear(); })},
      {"unknown header size", with([](Dib& d) { d.headerSize = 64; })},
      {"zero width", with([](Dib& d) { d.width = 0; })},
      {"negative width", with([](Dib& d) { d.width = -2; })},
      {"zero height", with([](Dib& d) { d.height = 0; })},
      {"most negative height", with([](Dib& d) { d.height = INT32_MIN; })},
      {"run-length compressed", Dib{.bits = 8, .compression = 1, .palette = {0, 1}, .rows = {{2, 0}, {0, 1}}}.bytes()},
      {"png inside", with([](Dib& d) { d.compression = 5; })},
      {"bit fields on 24 bits", with([](Dib& d) { d.compression = 3; })},
      {"masks missing", Dib{.bits = 32, .compression = 3, .rows = {}}.bytes()},
      {"2 bits", with([](Dib& d) { d.bits = 2; })},
      {"wider than any bitmap", with([](Dib& d) { d.width = kMaxBitmapSide + 1; })},
      {"beyond the bitmap limits", claimsLarge},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(readClipboardBitmap(c.bytes)) << c.name;
    EXPECT_FALSE(readClipboardPlanes(c.bytes)) << c.name;
  }
}

// What every form of clipboard picture is held to before a byte of it is decoded: the pixel cap
// and, at 32 bits, the bitmap limits (an 8192 x 8192 picture is the largest square).
TEST(ClipboardBitmap, PictureSizesAreHeldToTheLimits) {
  struct Case {
    std::int64_t width, height;
    bool fits;
  } cases[] = {
      {8192, 8192, true}, {16384, 4096, true}, {8193, 8192, true}, {10000, 10000, true}, {kMaxBitmapSide + 1, 1, false},
      {10001, 10000, false}, {0, 5, false}, {5, -1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(clipboardPictureFits(c.width, c.height), c.fits) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace tsl
