#include "icon/ico_reader.h"

#include <gtest/gtest.h>

#include "ico_fixture.h"
#include "icon/icon_sinks.h"
#include "icon/png_codec.h"

namespace tsl {
namespace {

using namespace fixture;

struct Collected {
  std::vector<IconImage> images;
  GraphicError error;
  int possible = -1, read = -1;
};

Collected readAll(const Bytes& file) {
  Collected c;
  c.error = readIconBytes(file, [&](const IconImage& img) { c.images.push_back(img); return true; },
                          &c.possible, &c.read);
  return c;
}

// The two passes of opening, over bytes in memory.
struct Opened {
  IconDocument doc;
  int possible = 0, read = 0;
};
Opened open(const Bytes& file, bool promote) {
  Opened o;
  EXPECT_EQ(readIconBytes(file, [&](const IconImage& r) { return storeImage(o.doc, r); }, &o.possible, &o.read),
            GraphicError::Ok);
  if (promote) readIconBytes(file, [&](const IconImage& r) { return promoteImage(o.doc, r); });
  return o;
}

BitmapSpec rgba(int size, PixelValue v) {
  BitmapSpec s;
  s.width = s.height = size;
  s.bits = 32;
  s.pixel = [v](int, int) { return v; };
  return s;
}

BitmapSpec paletted(int size, int bits, std::vector<Rgb> palette, std::function<std::uint32_t(int, int)> px) {
  BitmapSpec s;
  s.width = s.height = size;
  s.bits = bits;
  s.palette = std::move(palette);
  s.pixel = std::move(px);
  return s;
}

TEST(IcoReader, ThirtyTwoBitEntryKeepsItsAlphaAndZeroMeans256) {
  BitmapSpec s = rgba(256, 0);
  s.pixel = [](int x, int y) { return makePixel(x, y, 7, (x + y) & 0xFF); };
  s.withMask = false;  // a 32-bit entry needs no mask rows
  Entry e = bitmap(s);
  e.width = e.height = 0;
  const Collected c = readAll(iconFile({e}));
  ASSERT_EQ(c.error, GraphicError::Ok);
  ASSERT_EQ(c.images.size(), 1u);
  const IconImage& img = c.images[0];
  EXPECT_EQ(img.width(), 256);
  EXPECT_EQ(img.depth(), 32);
  EXPECT_EQ(img.maskSize(), 0);
  const PackedBitmap bmp = img.colourBitmap();
  EXPECT_EQ(bmp.pixel(10, 3), makePixel(10, 3, 7, 13));
  EXPECT_EQ(bmp.pixel(255, 255), makePixel(255, 255, 7, 254));
}

// A directory that disagrees with its bitmap is read by the header when that gives one of the
// editor's sizes and the entry holds its data; otherwise the directory's size stands.
TEST(IcoReader, ADisagreeingDirectoryIsReadByTheBitmapsHeader) {
  Entry e = bitmap(rgba(16, makePixel(10, 200, 30, 128)));
  e.height = 32;  // the directory says 16 x 32
  const Collected c = readAll(iconFile({e}));
  ASSERT_EQ(c.error, GraphicError::Ok);
  ASSERT_EQ(c.images.size(), 1u);
  EXPECT_EQ(c.images[0].width(), 16);
  EXPECT_EQ(c.images[0].height(), 16);
  EXPECT_EQ(c.images[0].colourBitmap().pixel(5, 9), makePixel(10, 200, 30, 128));

  Entry odd = bitmap(rgba(20, makePixel(10, 200, 30, 128)));  // no size of the editor's
  odd.width = odd.height = 16;
  const Collected o = readAll(iconFile({odd}));
  EXPECT_TRUE(o.images.empty() || o.images[0].width() == 16) << "read by the directory, as before";
}

TEST(IcoReader, HeaderAndDirectoryErrors) {
  Bytes cursor = iconFile({bitmap(rgba(16, makePixel(1, 2, 3, 4)))}, 2);
  EXPECT_EQ(readAll(cursor).images.size(), 1u);

  Bytes badType = cursor;
  badType[2] = 3;
  EXPECT_EQ(readAll(badType).error, GraphicError::CorruptedFile);
  EXPECT_EQ(readAll(Bytes{0, 0, 1}).error, GraphicError::ErrorReadingFile);

  const Collected empty = readAll(iconFile({}));
  EXPECT_EQ(empty.error, GraphicError::Ok);
  EXPECT_EQ(empty.possible, 0);
  EXPECT_EQ(empty.read, 0);
  EXPECT_TRUE(empty.images.empty());

  BitmapSpec core = rgba(16, 0);
  core.headerSize = 12;
  EXPECT_EQ(readAll(iconFile({bitmap(core)})).error, GraphicError::CorruptedFile);

  // Truncated inside the colour rows of the last entry: the counts say what was known.
  BitmapSpec last = rgba(32, 0);
  last.withMask = false;
  Bytes cut = iconFile({bitmap(rgba(16, 0)), bitmap(last)});
  cut.resize(cut.size() - 100);
  const Collected c = readAll(cut);
  EXPECT_EQ(c.error, GraphicError::ErrorReadingFile);
  EXPECT_EQ(c.possible, 2);
  EXPECT_EQ(c.read, 0);

  int possible = -1, read = -1;
  EXPECT_EQ(readIconFile("/nonexistent/x.ico", {}, &possible, &read), GraphicError::ErrorOpeningFile);
  EXPECT_EQ(possible, 0);
  EXPECT_EQ(readIconFile("/tmp", {}), GraphicError::ErrorOpeningFile);
}

TEST(IcoReader, PalettedEntriesKeepPaletteAndMask) {
  const std::vector<Rgb> pal = {{10, 20, 30}, {200, 100, 50}};
  BitmapSpec s = paletted(8, 1, pal, [](int x, int) { return x % 2u; });
  s.masked = [](int x, int y) { return x == 0 && y == 0; };
  const Collected c = readAll(iconFile({bitmap(s)}));
  ASSERT_EQ(c.images.size(), 1u);
  const IconImage& img = c.images[0];
  EXPECT_EQ(img.depth(), 1);
  EXPECT_EQ(img.colourBitmap().palette(), pal);
  EXPECT_EQ(img.colourBitmap().pixel(1, 0), 1u);
  EXPECT_EQ(img.maskBitmap()->pixel(0, 0), 1u);
  EXPECT_EQ(img.maskBitmap()->pixel(1, 0), 0u);
}

TEST(IcoReader, ShortDeclaredPaletteIsHonoured) {
  // Three palette entries in the file; the colour rows follow them directly.
  BitmapSpec s = paletted(4, 8, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, [](int x, int) { return x % 3u; });
  s.paletteEntries = 3;
  s.clrUsed = 3;
  const Collected c = readAll(iconFile({bitmap(s)}));
  ASSERT_EQ(c.images.size(), 1u);
  const auto promoted = promotedRecord(c.images[0]);
  EXPECT_EQ(promoted->colourBitmap().pixel(0, 0), makePixel(255, 0, 0, 255));
  EXPECT_EQ(promoted->colourBitmap().pixel(2, 3), makePixel(0, 0, 255, 255));
  EXPECT_EQ(c.images[0].colourBitmap().palette()[200], (Rgb{0, 0, 0}));
}

TEST(IcoReader, FifteenAndSixteenBitPixelsBecomeTwentyFourBit) {
  for (int bits : {15, 16}) {
    BitmapSpec s;
    s.width = 3, s.height = 2, s.bits = bits;
    s.pixel = [](int x, int) { return x == 0 ? 0x7C00u : x == 1 ? 0x03E0u : 0x0010u; };
    s.masked = [](int x, int y) { return x == 2 && y == 1; };
    const Collected c = readAll(iconFile({bitmap(s)}));
    ASSERT_EQ(c.images.size(), 1u) << bits;
    const auto promoted = promotedRecord(c.images[0]);
    const PackedBitmap bmp = promoted->colourBitmap();
    EXPECT_EQ(bmp.pixel(0, 0), makePixel(255, 0, 0, 255));
    EXPECT_EQ(bmp.pixel(1, 1), makePixel(0, 255, 0, 255));
    EXPECT_EQ(bmp.pixel(2, 0), makePixel(0, 0, 132, 255));
    EXPECT_EQ(bmp.pixel(2, 1), makePixel(0, 0, 132, 0));
  }
}

TEST(IcoReader, StorePassKeepsFullAlphaSlotsAndLaterDuplicates) {
  Opened eight = open(iconFile({bitmap(rgba(256, 1)), bitmap(rgba(128, 1)), bitmap(rgba(96, 1)),
                                bitmap(rgba(64, 1)), bitmap(rgba(48, 1)), bitmap(rgba(32, 1)),
                                bitmap(rgba(24, 1)), bitmap(rgba(16, 1))}),
                       false);
  EXPECT_EQ(eight.read, 8);
  EXPECT_EQ(eight.doc.imageCount(), 8);

  BitmapSpec tall = rgba(16, 1);
  tall.height = 32;
  Opened o = open(iconFile({bitmap(rgba(16, makePixel(1, 0, 0, 255))), bitmap(tall),
                            bitmap(rgba(16, makePixel(2, 0, 0, 255)))}),
                  true);
  EXPECT_EQ(o.read, 2);
  EXPECT_EQ(o.possible, 3);
  EXPECT_EQ(o.doc.imageCount(), 1);
  EXPECT_EQ(o.doc.slots[7]->colourBitmap().pixel(0, 0), makePixel(2, 0, 0, 255));
}

TEST(IcoReader, PromotePassFillsOnlyEmptySlotsFromTheFirstLowerDepthImage) {
  const auto four = paletted(48, 4, {{0, 0, 0}, {255, 0, 0}}, [](int, int) { return 1u; });
  const auto eight = paletted(48, 8, {{0, 0, 0}, {0, 255, 0}}, [](int, int) { return 1u; });
  Opened promoted = open(iconFile({bitmap(four), bitmap(eight)}), true);
  EXPECT_EQ(promoted.read, 0);
  EXPECT_EQ(promoted.doc.slots[4]->colourBitmap().pixel(5, 5), makePixel(255, 0, 0, 255));

  Opened declined = open(iconFile({bitmap(four)}), false);
  EXPECT_EQ(declined.doc.imageCount(), 0);

  // A full-alpha image of the size was stored first; promotion leaves it alone.
  Opened kept = open(iconFile({bitmap(rgba(48, makePixel(9, 9, 9, 9))), bitmap(eight)}), true);
  EXPECT_EQ(kept.read, 1);
  EXPECT_EQ(kept.possible, 2);
  EXPECT_EQ(kept.doc.slots[4]->colourBitmap().pixel(0, 0), makePixel(9, 9, 9, 9));
}

TEST(IcoReader, PromotionTakesAlphaFromTheMaskAndKeepsHiddenColours) {
  auto s = paletted(16, 8, {{0, 0, 0}, {1, 2, 3}}, [](int, int) { return 1u; });
  s.masked = [](int x, int y) { return x == 3 && y == 4; };
  Opened o = open(iconFile({bitmap(s)}), true);
  const PackedBitmap bmp = o.doc.slots[7]->colourBitmap();
  EXPECT_EQ(bmp.pixel(0, 0), makePixel(1, 2, 3, 255));
  EXPECT_EQ(bmp.pixel(3, 4), makePixel(1, 2, 3, 0));

  // 1-bit pixels are black and white whatever the file's palette.
  auto mono = paletted(16, 1, {{255, 0, 0}, {0, 0, 255}}, [](int x, int) { return x % 2u; });
  Opened m = open(iconFile({bitmap(mono)}), true);
  EXPECT_EQ(m.doc.slots[7]->colourBitmap().pixel(1, 0), makePixel(255, 255, 255, 255));
}

Bytes pngOf(int w, int h, PixelValue v) {
  auto bmp = PackedBitmap::create(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp->setPixel(x, y, v + static_cast<PixelValue>(x));
  return *encodePng(*bmp);
}

TEST(IcoReader, PngEntriesDecodeWhereverTheyAreAndHugeOnesAreSkipped) {
  Entry first{32, 32, pngOf(32, 32, makePixel(0, 5, 6, 7)), 32};
  Entry second = bitmap(rgba(16, makePixel(1, 1, 1, 1)));
  Entry huge{0, 0, pngOf(1025, 1, 0), 32};
  Bytes cutPng = pngOf(24, 24, 0);
  cutPng.resize(40);
  Entry broken{24, 24, cutPng, 32};
  const Collected c = readAll(iconFile({first, huge, broken, second}));
  ASSERT_EQ(c.error, GraphicError::Ok);
  ASSERT_EQ(c.images.size(), 2u);
  EXPECT_EQ(c.images[0].depth(), 32);
  EXPECT_EQ(c.images[0].colourBitmap().pixel(3, 9), makePixel(3, 5, 6, 7));
  EXPECT_EQ(c.read, 2);
  EXPECT_EQ(c.possible, 4);

  Entry notPng{16, 16, Bytes(60, 0x42), 32};
  EXPECT_EQ(readAll(iconFile({notPng})).error, GraphicError::CorruptedFile);
}

TEST(IcoReader, ManyEntriesSharingOneImageFinishQuickly) {
  // 65535 directory entries pointing at one 256 x 256 image: bounded work, no error.
  Entry one = bitmap(rgba(256, 1));
  Bytes file(6 + 16 * 65535, 0);
  file[2] = 1, file[4] = 0xFF, file[5] = 0xFF;
  const auto offset = static_cast<std::uint32_t>(file.size());
  for (int i = 0; i < 65535; ++i) writeLe32(file.data() + 6 + 16 * i + 12, offset);
  file.insert(file.end(), one.image.begin(), one.image.end());
  int taken = 0;
  EXPECT_EQ(readIconBytes(file, [&](const IconImage&) { return ++taken, true; }), GraphicError::Ok);
  EXPECT_GT(taken, 0);
  EXPECT_LT(taken, 65535);
}

}  // namespace
}  // namespace tsl
