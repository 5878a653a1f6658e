/*
 * Tests buildIconDocument, parseSizeList and loadPictures. The builder tests feed noise pictures
 * and compare each resulting slot with a bitmap the test resamples itself, which pins down the
 * picture that feeds each size and the resampler and filter used. The file tests run inside a
 * fresh temporary directory from the fixture: they write PNG or ICO bytes there with
 * writeFileAtomically, then read them back through loadPictures and check the pictures or the
 * error reported.
 */
#include "transform/icon_builder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "icon/ico_writer.h"
#include "icon/icon_image.h"
#include "platform/atomic_file.h"
#include "platform/png_codec.h"
#include "test_bitmaps.h"
#include "transform/resample.h"
#include "transform/resample_filters.h"

namespace tsl {
namespace {

using testing::noiseBitmap;

// Every built picture is 32 bits deep, so a slot copied straight from an input can be compared
// with it exactly.
PackedBitmap picture(int w, int h, std::uint32_t seed) { return noiseBitmap(w, h, 32, seed); }

// The index into doc.slots for a square side at 32 bits; every slot the tests read is found this
// way.
int slotOf(int side) { return slotLookup(side, side, 32); }

PackedBitmap slotBitmap(const IconDocument& doc, int side) { return doc.slots[slotOf(side)]->colourBitmap(); }

TEST(IconBuilder, StandardPicturesFillTheirSlotsAndTheRestIsResampledFromTheBestSource) {
  const std::vector<PackedBitmap> pictures = {picture(300, 300, 1), picture(48, 48, 2), picture(48, 48, 3),
                                              picture(64, 40, 4)};
  // Empty options give the default sizes, which the last builder test shows to be the eight from
  // 256 down to 16, hence eight images.
  const BuildOutcome out = buildIconDocument(pictures, {});
  EXPECT_TRUE(out.failedSizes.empty());
  EXPECT_EQ(out.document.imageCount(), 8);
  // The later 48 x 48 wins its slot, copied exactly; the non-square one is only a source.
  EXPECT_TRUE(slotBitmap(out.document, 48) == pictures[2]);
  // 32 and smaller come from the smallest picture at least as large in both directions:
  // the 48 x 48 in its slot (64 x 40 is too low for 48 but would do for 32 if it were smaller).
  EXPECT_TRUE(slotBitmap(out.document, 32) == *resampleAlphaWeighted(pictures[2], 32, 32, kFilterAutomatic));
  EXPECT_TRUE(slotBitmap(out.document, 16) == *resampleAlphaWeighted(pictures[2], 16, 16, kFilterAutomatic));
  // Sizes above 48 come from the 300 x 300.
  EXPECT_TRUE(slotBitmap(out.document, 64) == *resampleAlphaWeighted(pictures[0], 64, 64, kFilterAutomatic));
  EXPECT_TRUE(slotBitmap(out.document, 256) == *resampleAlphaWeighted(pictures[0], 256, 256, kFilterAutomatic));
  // Every slot is 32 bits, the copied 48 x 48 included.
  for (const auto& slot : out.document.slots) EXPECT_EQ(slot->depth(), 32);
}

// With straightAlpha set, the plain resample is expected rather than the alpha-weighted one, and
// the chosen Catrom filter replaces Automatic.
TEST(IconBuilder, WithoutALargeEnoughPictureTheLargestIsEnlarged) {
  const std::vector<PackedBitmap> pictures = {picture(20, 20, 1), picture(30, 10, 2), picture(16, 16, 3)};
  BuildOptions options;
  options.sizes = {256, 24, 16};
  options.filter = kFilterCatrom;
  options.straightAlpha = true;
  const BuildOutcome out = buildIconDocument(pictures, options);
  EXPECT_EQ(out.document.imageCount(), 3);
  // No picture reaches 256 in both directions; 30 x 10 is wider than 20 x 20 but only 10 high, so
  // the 20 x 20 is enlarged.
  EXPECT_TRUE(slotBitmap(out.document, 256) == *resample(pictures[0], 256, 256, kFilterCatrom));
  // The same holds for 24, which is still above 20.
  EXPECT_TRUE(slotBitmap(out.document, 24) == *resample(pictures[0], 24, 24, kFilterCatrom));
  // The 16 x 16 fills its own slot and is copied unchanged.
  EXPECT_TRUE(slotBitmap(out.document, 16) == pictures[2]);
}

TEST(IconBuilder, LowerDepthsCountAsOpaqueAndNothingToBuildFromFailsEverySize) {
  const PackedBitmap colour = noiseBitmap(16, 16, 24, 5);
  // A 24-bit picture with filter 0 (Automatic) and sizes 16 and 32: the 16 slot holds it promoted
  // by to32Bits, and 32 is filled by enlarging it.
  const BuildOutcome out = buildIconDocument(std::vector<PackedBitmap>{colour}, {.filter = 0, .sizes = {16, 32}});
  ASSERT_TRUE(out.document.occupied(slotOf(16)));
  EXPECT_TRUE(slotBitmap(out.document, 16) == *to32Bits(colour));
  EXPECT_TRUE(out.document.occupied(slotOf(32)));

  // With no pictures, nothing is built and each default size is reported as failed, largest first.
  const BuildOutcome none = buildIconDocument({}, {});
  EXPECT_EQ(none.document.imageCount(), 0);
  EXPECT_EQ(none.failedSizes, (std::vector<int>{256, 128, 96, 64, 48, 32, 24, 16}));
}

TEST(IconBuilder, SizeLists) {
  EXPECT_EQ(parseSizeList("256,48,16"), (std::vector<int>{256, 48, 16}));
  EXPECT_EQ(parseSizeList("32"), (std::vector<int>{32}));
  // Rejected: empty text, a leading or trailing comma, 20, a repeated size, a space, a sign, an
  // exponent and a number too large for an int.
  for (const char* bad : {"", "256,", ",16", "20", "16,16", "48 ,16", "+16", "1e2", "99999999999"})
    EXPECT_EQ(parseSizeList(bad), std::nullopt) << bad;
}

// Gives each test its own directory from mkdtemp and removes it with everything in it afterwards.
class IconBuilderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tsl-builder-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so pattern holds the created path once it succeeds.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(IconBuilderFiles, LoadsPngAndIconInputs) {
  const PackedBitmap art = picture(40, 30, 9);
  const auto png = encodePng(art);
  ASSERT_TRUE(png);
  ASSERT_EQ(writeFileAtomically(dir_ / "art.png", *png), AtomicWriteResult::Ok);
  const LoadedPictures fromPng = loadPictures(dir_ / "art.png");
  ASSERT_EQ(fromPng.error, GraphicError::Ok);
  ASSERT_EQ(fromPng.pictures.size(), 1u);
  EXPECT_TRUE(fromPng.pictures[0] == art);

  IconDocument doc;
  doc.slots[slotOf(32)] = IconImage::fromBitmap32(picture(32, 32, 1));
  doc.slots[slotOf(16)] = IconImage::fromBitmap32(picture(16, 16, 2));
  // The icon holds 32 x 32 and 16 x 16, and loadPictures returns them in that order with their
  // widths and 32-bit depth kept.
  ASSERT_EQ(writeIconFile(dir_ / "two.ico", DocumentImageSource(doc), false), GraphicError::Ok);
  const LoadedPictures fromIcon = loadPictures(dir_ / "two.ico");
  ASSERT_EQ(fromIcon.error, GraphicError::Ok);
  ASSERT_EQ(fromIcon.pictures.size(), 2u);
  EXPECT_EQ(fromIcon.pictures[0].width(), 32);
  EXPECT_EQ(fromIcon.pictures[0].bitCount(), 32);
  EXPECT_EQ(fromIcon.pictures[1].width(), 16);
}

// One 2 x 2 entry at 24 bits with a mask: promoted to 32 bits, transparent where the mask is set.
TEST_F(IconBuilderFiles, LowerDepthIconEntriesArePromotedWithTheirMask) {
  // A 6-byte header, one 16-byte directory entry, a 40-byte info header, two colour rows of 6
  // bytes padded to 8 and two mask rows of 1 bit per pixel padded to 4 bytes: 86 bytes in all.
  std::vector<std::uint8_t> f(6 + 16 + 40 + 2 * 8 + 2 * 4, 0);
  // Header: type 1, one image.
  writeLe16(&f[2], 1);
  writeLe16(&f[4], 1);
  // Directory entry: width and height 2.
  f[6] = 2, f[7] = 2;
  writeLe16(&f[6 + 4], 1);
  writeLe16(&f[6 + 6], 24);
  // The image data is 40 + 16 + 8 = 64 bytes and starts at offset 22, just after the header and
  // the one entry.
  writeLe32(&f[6 + 8], 40 + 16 + 8);
  writeLe32(&f[6 + 12], 22);
  std::uint8_t* h = &f[22];
  // The info header gives height 4, twice the image height, because an icon entry counts its
  // colour and mask rows together.
  writeLe32(h, 40), writeLe32(h + 4, 2), writeLe32(h + 8, 4), writeLe16(h + 12, 1), writeLe16(h + 14, 24);
  std::uint8_t* rows = h + 40;  // bottom row first: blue, green, red
  // The first stored row is the bottom row of the picture, so colours[0] is y = 1.
  const std::uint8_t colours[2][6] = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}};
  for (int r = 0; r < 2; ++r) std::copy(colours[r], colours[r] + 6, rows + 8 * r);
  // The mask rows follow the 16 colour bytes, bottom row first; 0x40 is the second bit from the
  // top, pixel x = 1, and the top row's mask stays 0.
  rows[16] = 0x40;  // mask, bottom row: the right pixel is transparent
  ASSERT_EQ(writeFileAtomically(dir_ / "old.ico", f), AtomicWriteResult::Ok);

  const LoadedPictures loaded = loadPictures(dir_ / "old.ico");
  ASSERT_EQ(loaded.error, GraphicError::Ok);
  ASSERT_EQ(loaded.pictures.size(), 1u);
  const PackedBitmap& p = loaded.pictures[0];
  ASSERT_EQ(p.bitCount(), 32);
  EXPECT_EQ(p.pixel(0, 0), makePixel(0, 0, 255, 255));
  EXPECT_EQ(p.pixel(1, 0), makePixel(255, 255, 255, 255));
  EXPECT_EQ(p.pixel(0, 1), makePixel(255, 0, 0, 255));
  // Only the masked bottom-right pixel loses its alpha; its colour is left unchecked.
  EXPECT_EQ(alphaOf(p.pixel(1, 1)), 0);
}

TEST_F(IconBuilderFiles, UnreadableInputsReportAnError) {
  EXPECT_EQ(loadPictures(dir_ / "missing.png").error, GraphicError::ErrorOpeningFile);
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  ASSERT_EQ(writeFileAtomically(dir_ / "text.ico", text), AtomicWriteResult::Ok);
  EXPECT_NE(loadPictures(dir_ / "text.ico").error, GraphicError::Ok);
  // The PNG signature followed by filler must be reported as corrupted rather than as unopenable.
  std::vector<std::uint8_t> brokenPng(ico::kPngSignature, ico::kPngSignature + 8);
  brokenPng.resize(40, 0x11);
  ASSERT_EQ(writeFileAtomically(dir_ / "broken.png", brokenPng), AtomicWriteResult::Ok);
  EXPECT_EQ(loadPictures(dir_ / "broken.png").error, GraphicError::CorruptedFile);
  // A directory named like a PNG must still fail to load.
  std::filesystem::create_directory(dir_ / "folder.png");
  EXPECT_NE(loadPictures(dir_ / "folder.png").error, GraphicError::Ok);
}

}  // namespace
}  // namespace tsl
