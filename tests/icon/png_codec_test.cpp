// PNG streams of every colour type and bit depth, made by ImageMagick, decode here to the
// RGBA that ImageMagick itself reads from them.
#include "icon/png_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "icon/ico_fixture.h"
#include "icon/icon_sinks.h"
#include "support/tool_run.h"

namespace tsl {
namespace {

using namespace fixture;

Bytes run(const std::string& command) { return peerOutput(command); }

TEST(PngCodec, EveryColourTypeAndDepthDecodesLikeImageMagickReadsIt) {
  TempDir dir;
  const std::string source = (dir / "src.png").string();
  // Colour and grey gradients with a soft disc of alpha, 37 pixels wide (odd, around row padding).
  run("/usr/bin/convert -size 37x23 gradient:red-blue \\( -size 37x23 xc:black -fill white "
      "-draw 'circle 18,11 18,2' -blur 0x2 \\) -alpha off -compose copy_opacity -composite " + source);
  struct Case { const char* name; const char* options; int bits; };
  const Case cases[] = {
      {"rgba8", "PNG32:", 32},
      {"rgb8", "-background white -alpha remove PNG24:", 24},
      {"rgba16", "-depth 16 PNG64:", 32},
      {"rgb16", "-background white -alpha remove -depth 16 PNG48:", 24},
      {"grey1", "-alpha off -colorspace gray -depth 1 -define png:color-type=0 -define png:bit-depth=1 PNG:", 24},
      {"grey2", "-alpha off -colorspace gray -depth 2 -define png:color-type=0 -define png:bit-depth=2 PNG:", 24},
      {"grey4", "-alpha off -colorspace gray -depth 4 -define png:color-type=0 -define png:bit-depth=4 PNG:", 24},
      {"grey8", "-alpha off -colorspace gray -depth 8 -define png:color-type=0 PNG:", 24},
      {"grey16", "-alpha off -colorspace gray -depth 16 -define png:color-type=0 PNG:", 24},
      {"greyalpha", "-colorspace gray -depth 8 -define png:color-type=4 PNG:", 32},
      {"greyalpha16", "-colorspace gray -depth 16 -define png:color-type=4 PNG:", 32},
      {"palette", "-alpha off -colors 200 PNG8:", 8},
      {"palette4", "-alpha off -colors 9 -define png:bit-depth=4 -define png:color-type=3 PNG:", 8},
      {"palette-trns", "-channel A -threshold 50% +channel -colors 60 PNG8:", 32},
      {"interlaced", "-interlace PNG PNG32:", 32},
  };
  for (const Case& c : cases) {
    const std::string png = (dir / (std::string(c.name) + ".png")).string();
    run("/usr/bin/convert " + source + " " + c.options + png);
    const auto bmp = decodePng(readFile(png));
    ASSERT_TRUE(bmp) << c.name;
    EXPECT_EQ(bmp->bitCount(), c.bits) << c.name;
    const Bytes theirs = run("/usr/bin/convert " + png + " -depth 8 rgba:-");
    ASSERT_EQ(theirs.size(), 37u * 23 * 4) << c.name;
    const auto full = bmp->bitCount() == 32 ? std::optional<PackedBitmap>(*bmp) : to32Bits(*bmp);
    int differing = 0;
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        const PixelValue p = full->pixel(x, y);
        const std::uint8_t* t = theirs.data() + 4 * (37 * y + x);
        // 16-bit samples may round differently by one; elsewhere exact.
        const int slack = std::string(c.name).find("16") != std::string::npos ? 1 : 0;
        const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
        if (!near(alphaOf(p), t[3]) ||
            (t[3] != 0 && !(near(redOf(p), t[0]) && near(greenOf(p), t[1]) && near(blueOf(p), t[2]))))
          ++differing;
      }
    EXPECT_EQ(differing, 0) << c.name;
    // Paste's planes, split row by row as the stream is decoded, hold the same at 32 bits.
    const auto planes = decodePngPlanes(readFile(png));
    ASSERT_TRUE(planes) << c.name;
    EXPECT_EQ(planes->colour, *colourOf(*full)) << c.name;
    EXPECT_EQ(planes->alpha, *alphaOf(*full)) << c.name;
  }
}

TEST(PngCodec, EncodedBitmapsKeepEveryChannelAndBrokenStreamsGiveNothing) {
  auto bmp = PackedBitmap::create(7, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) bmp->setPixel(x, y, makePixel(x * 30, y * 80, x ^ y, x * 40 + y));
  const auto png = encodePng(*bmp);
  ASSERT_TRUE(png);
  EXPECT_EQ(decodePng(*png), bmp);
  EXPECT_EQ(pngSize(*png)->width, 7u);

  EXPECT_FALSE(decodePng(Bytes(png->begin(), png->begin() + png->size() / 2)));
  EXPECT_FALSE(decodePngPlanes(Bytes(png->begin(), png->begin() + png->size() / 2)));
  EXPECT_FALSE(decodePng(Bytes{1, 2, 3}));
  EXPECT_FALSE(decodePng(*png, 6));  // wider than allowed
  Bytes corrupt = *png;
  corrupt[corrupt.size() / 2] ^= 0xFF;
  EXPECT_FALSE(decodePng(corrupt));

  // A text chunk declaring about 1 GiB right after the header: refused without allocating it.
  Bytes hugeChunk(png->begin(), png->begin() + 33);
  hugeChunk.insert(hugeChunk.end(), {0x44, 0x00, 0x00, 0x25, 't', 'E', 'X', 't', 'a', '=', 'b'});
  EXPECT_FALSE(decodePng(hugeChunk));
}

// Icon entries holding PNG pictures of every colour type and depth open in the document with
// the colours ImageMagick reads from them; a palette of two colours is not black and white.
TEST(PngEntries, EveryColourTypeAndDepthOpensWithItsColours) {
  TempDir dir;
  const std::string two = (dir / "two.png").string(), four = (dir / "four.png").string();
  run("/usr/bin/convert -size 16x16 xc:red -fill blue -draw 'rectangle 0,0 6,15' PNG24:" + two);
  run("/usr/bin/convert -size 16x16 xc:red -fill blue -draw 'rectangle 0,0 6,15' -fill '#00ff80' "
      "-draw 'rectangle 7,0 15,3' -fill '#ffff40' -draw 'point 12,12' PNG24:" + four);
  struct Case { const char* name; const std::string& source; const char* options; int depth, colourType; };
  const Case cases[] = {
      {"palette1", two, "-colors 2 -define png:bit-depth=1 PNG8:", 1, 3},
      {"palette2", four, "-define png:bit-depth=2 PNG8:", 2, 3},
      {"palette4", four, "-define png:bit-depth=4 PNG8:", 4, 3},
      {"palette8", four, "-define png:bit-depth=8 PNG8:", 8, 3},
      {"palette-trns", four, "-transparent red -define png:bit-depth=2 PNG8:", 2, 3},
      {"grey1", two, "-colorspace gray -threshold 50% -define png:bit-depth=1 -define png:color-type=0 PNG:", 1, 0},
      {"grey4", four, "-colorspace gray -define png:bit-depth=4 -define png:color-type=0 PNG:", 4, 0},
      {"rgb", four, "PNG24:", 8, 2},
      {"rgba", four, "-transparent blue PNG32:", 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto png = dir / (std::string(c.name) + ".png");
    run("/usr/bin/convert " + c.source + " " + c.options + png.string());
    const Bytes bytes = readFile(png);
    ASSERT_GT(bytes.size(), 26u);
    ASSERT_EQ(bytes[24], c.depth);  // the case is the one it claims to be
    ASSERT_EQ(bytes[25], c.colourType);
    const auto icon = dir / (std::string(c.name) + ".ico");
    writeFile(icon, iconFile({Entry{16, 16, bytes, 32}}));
    IconDocument doc;
    ASSERT_EQ(loadIconDocument(icon, doc, [](int, int) { return true; }).error, GraphicError::Ok);
    ASSERT_TRUE(doc.occupied(7));
    const PackedBitmap opened = doc.slots[7]->colourBitmap();
    const Bytes theirs = run("/usr/bin/convert " + png.string() + " -depth 8 rgba:-");
    ASSERT_EQ(theirs.size(), 16u * 16 * 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const std::uint8_t* t = theirs.data() + 4 * (16 * y + x);
        const PixelValue expected = t[3] == 0 ? alphaOf(opened.pixel(x, y)) == 0 ? opened.pixel(x, y) : 0
                                              : makePixel(t[0], t[1], t[2], t[3]);
        ASSERT_EQ(opened.pixel(x, y), expected) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tsl
