#include "icon/packed_bitmap.h"

#include <gtest/gtest.h>

#include "icon/icon_image.h"
#include "icon/resolution_table.h"

namespace tsl {
namespace {

TEST(PackedBitmap, DepthsNormaliseAndRowsPadToFourBytes) {
  struct Case { int requested, bits, width; std::size_t stride; };
  for (const Case& c : {Case{1, 1, 1, 4}, Case{2, 4, 9, 8}, Case{3, 4, 8, 4}, Case{5, 8, 5, 8},
                        Case{8, 8, 4, 4}, Case{9, 24, 3, 12}, Case{24, 24, 4, 12}, Case{25, 32, 3, 12},
                        Case{0, 32, 1, 4}, Case{-7, 32, 2, 8}}) {
    auto bmp = PackedBitmap::create(c.width, 2, c.requested);
    ASSERT_TRUE(bmp) << c.requested;
    EXPECT_EQ(bmp->bitCount(), c.bits) << c.requested;
    EXPECT_EQ(bmp->stride(), c.stride) << c.requested;
    EXPECT_EQ(bmp->bytes().size(), 40 + 4 * bmp->paletteSize() + c.stride * 2);
  }
  EXPECT_FALSE(PackedBitmap::create(0, 5, 32));
  EXPECT_FALSE(PackedBitmap::create(5, -1, 32));
  EXPECT_FALSE(PackedBitmap::create(kMaxBitmapSide + 1, 1, 32));
}

TEST(PackedBitmap, PixelsRoundTripAtEveryDepthAndOutsideIsIgnored) {
  for (int bits : {1, 4, 8, 24, 32}) {
    auto bmp = PackedBitmap::create(9, 3, bits);
    ASSERT_TRUE(bmp);
    const auto valueAt = [bits](int x, int y) -> PixelValue {
      switch (bits) {
        case 1: return (x + y) % 2;
        case 4: return (x * 3 + y) % 16;
        case 8: return static_cast<PixelValue>(x * 29 + y * 7) & 0xFF;
        case 24: return makePixel(x * 20, y * 50, 7, 255);
        default: return makePixel(x * 20, y * 50, 7, x * 10 + y);
      }
    };
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 9; ++x) bmp->setPixel(x, y, valueAt(x, y));
    const auto before = *bmp;
    bmp->setPixel(9, 0, 1);
    bmp->setPixel(0, -1, 1);
    EXPECT_EQ(*bmp, before);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 9; ++x) EXPECT_EQ(bmp->pixel(x, y), valueAt(x, y)) << bits << " " << x << "," << y;
    EXPECT_EQ(bmp->pixel(9, 0), kNoPixel);
    EXPECT_EQ(bmp->pixel(0, -1), kNoPixel);
  }
}

TEST(PackedBitmap, NewBitmapIsTransparentBlackAndTopRowIsStoredLast) {
  auto bmp = PackedBitmap::create(2, 2, 32);
  EXPECT_EQ(bmp->pixel(1, 1), 0u);
  bmp->setPixel(0, 0, makePixel(1, 2, 3, 4));
  // Bottom-up: the top row is the last row of the block.
  const auto px = bmp->pixelBytes();
  EXPECT_EQ(px[8], 3);
  EXPECT_EQ(px[11], 4);
}

TEST(PackedBitmap, ConversionsFollowPalettesExceptOneBit) {
  const Palette redBlue = {{255, 0, 0}, {0, 0, 255}};
  auto one = PackedBitmap::create(2, 1, redBlue, 1);
  one->setPixel(1, 0, 1);
  auto rgb = to24Bits(*one);
  EXPECT_EQ(rgb->pixel(0, 0), makePixel(0, 0, 0, 255));
  EXPECT_EQ(rgb->pixel(1, 0), makePixel(255, 255, 255, 255));
  auto full = to32Bits(*one);  // through the palette
  EXPECT_EQ(full->pixel(1, 0), makePixel(0, 0, 255, 255));

  auto four = PackedBitmap::create(1, 1, standardPalette(1), 4);
  four->setPixel(0, 0, 3);
  EXPECT_EQ(to24Bits(*four)->pixel(0, 0), makePixel(128, 128, 0, 255));

  auto rgba = PackedBitmap::create(2, 1, 32);
  rgba->setPixel(0, 0, makePixel(10, 20, 30, 40));
  auto colour = colourOf(*rgba);
  auto alpha = alphaOf(*rgba);
  EXPECT_EQ(colour->bitCount(), 24);
  EXPECT_EQ(alpha->bitCount(), 8);
  EXPECT_EQ(alpha->palette(), standardPalette(8));
  EXPECT_EQ(alpha->pixel(0, 0), 40u);
  EXPECT_EQ(*mergeAlpha(*colour, *alpha), *rgba);
}

TEST(PackedBitmap, WrapRejectsBlocksTooShortForTheirHeader) {
  auto bmp = PackedBitmap::create(5, 5, 8);
  auto bytes = std::vector<std::uint8_t>(bmp->bytes().begin(), bmp->bytes().end());
  EXPECT_TRUE(PackedBitmap::wrap(bytes));
  bytes.pop_back();
  EXPECT_FALSE(PackedBitmap::wrap(bytes));
  EXPECT_FALSE(PackedBitmap::wrap(std::span(bytes).first(39)));
}

TEST(ResolutionTable, SlotLookupNeedsSizeAndDepth) {
  EXPECT_EQ(slotLookup(256, 256, 32), 0);
  EXPECT_EQ(slotLookup(16, 16, 32), 7);
  EXPECT_EQ(slotLookup(32, 32, 8), -1);
  EXPECT_EQ(slotLookup(20, 20, 32), -1);
  IconDocument doc;
  EXPECT_FALSE(doc.occupied(-1));
  EXPECT_FALSE(doc.occupied(8));
}

TEST(IconImage, RecordIsOneBlockWithItsSizes) {
  auto colour = PackedBitmap::create(4, 4, 24);
  auto alpha = alphaOf(*PackedBitmap::create(4, 4, 32));
  auto mask = PackedBitmap::create(4, 4, standardPalette(0), 1);
  auto merged = IconImage::build(*colour, &*alpha, nullptr, 4, 4, 32);
  EXPECT_EQ(merged->colourSize(), 40 + 64);
  EXPECT_EQ(merged->maskSize(), 0);
  EXPECT_EQ(merged->colourBitmap().bitCount(), 32);
  auto masked = IconImage::build(*colour, nullptr, &*mask, 4, 4, 24, 7);
  EXPECT_EQ(masked->colourSize(), static_cast<int>(colour->bytes().size()));
  EXPECT_EQ(masked->maskSize(), static_cast<int>(mask->bytes().size()));
  EXPECT_EQ(masked->reserved(), 7u);
  EXPECT_EQ(*masked->maskBitmap(), *mask);
  EXPECT_EQ(IconImage::fromBytes(masked->bytes()), masked);
  EXPECT_FALSE(IconImage::fromBytes(masked->bytes().first(masked->bytes().size() - 1)));
}

}  // namespace
}  // namespace tsl
