/*
 * Tests turning pictures into an icon document and loading those pictures from files.
 * buildIconDocument puts each square picture of a standard size into its slot and resamples the
 * other sizes from a chosen source, with non-square pictures centred on transparency. The expected
 * bitmaps are recomputed with the same resample calls, so the tests show which source and filter
 * were used, not just that some image appeared. The helpers parseSizeList, sizesUpTo and
 * madeFromText are checked against literal results. The file loaders read PNG and ICO input,
 * promote lower-depth entries to 32 bits, and report a GraphicError for files they cannot read.
 */
#include "document/icon_builder.h"
#include "document/document_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "icon/ico_fixture.h"
#include "icon/ico_writer.h"
#include "icon/icon_image.h"
#include "icon/png_codec.h"
#include "transform/test_bitmaps.h"
#include "transform/resample.h"
#include "transform/resample_filters.h"

namespace tsl {
namespace {

using bitmaps::noiseBitmap;

// Each seed gives different noise, so an exact bitmap comparison tells which input picture a slot
// was made from.
PackedBitmap picture(int w, int h, std::uint32_t seed) { return noiseBitmap(w, h, 32, seed); }

// The slot index of a square side at 32 bits per pixel.
int slotOf(int side) { return slotLookup(side, side, 32); }

// Dereferences the optional slot, so call it only for a slot that is known to be occupied.
PackedBitmap slotBitmap(const IconDocument& doc, int side) { return doc.slots[slotOf(side)]->colourBitmap(); }

TEST(IconBuilder, StandardPicturesFillTheirSlotsAndTheRestIsResampledFromTheBestSource) {
  // The two 48 x 48 pictures, seeds 2 and 3, show that the later one takes the slot. The 64 x 40
  // is too low for 48 and is never the source in the checks below.
  const std::vector<PackedBitmap> pictures = {picture(300, 300, 1), picture(48, 48, 2), picture(48, 48, 3),
                                              picture(64, 40, 4)};
  // Default options build all eight standard sizes, as the count of 8 and the failed-size list
  // further down confirm.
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
  // Dereferences every slot, so this loop also requires that all eight are occupied.
  for (const auto& slot : out.document.slots) EXPECT_EQ(slot->depth(), 32);
}

TEST(IconBuilder, WithoutALargeEnoughPictureTheLargestIsEnlarged) {
  // Nothing reaches 256 or 24 in both directions, so the 20 x 20, the largest square, is enlarged
  // for both. The 30 x 10 is never chosen, and the 16 x 16 is copied into its own slot.
  const std::vector<PackedBitmap> pictures = {picture(20, 20, 1), picture(30, 10, 2), picture(16, 16, 3)};
  BuildOptions options;
  options.sizes = {256, 24, 16};
  options.filter = kFilterCatrom;
  // With straightAlpha set, the expected bitmaps use plain resample rather than
  // resampleAlphaWeighted.
  options.straightAlpha = true;
  const BuildOutcome out = buildIconDocument(pictures, options);
  EXPECT_EQ(out.document.imageCount(), 3);
  EXPECT_TRUE(slotBitmap(out.document, 256) == *resample(pictures[0], 256, 256, kFilterCatrom));
  EXPECT_TRUE(slotBitmap(out.document, 24) == *resample(pictures[0], 24, 24, kFilterCatrom));
  EXPECT_TRUE(slotBitmap(out.document, 16) == pictures[2]);
}

// A picture that is not square keeps its shape in every size: its longer side fills the size,
// centred on transparency; a square one fills it.
TEST(IconBuilder, APictureThatIsNotSquareKeepsItsShape) {
  struct Case {
    int w, h;
  };
  // One uniform colour at alpha 128 should come through resampling unchanged inside the fitted
  // area.
  const PixelValue colour = makePixel(10, 200, 30, 128);
  for (const Case c : {Case{300, 200}, Case{200, 300}, Case{1024, 1024}, Case{20, 20}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    PackedBitmap p = *PackedBitmap::create(c.w, c.h, 32);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) p.setPixel(x, y, colour);
    const BuildOutcome out = buildIconDocument(std::span(&p, 1), {});
    ASSERT_EQ(out.document.imageCount(), 8);
    for (const int side : {256, 48, 16}) {
      const PackedBitmap made = slotBitmap(out.document, side);
      const FittedSize fit = fitProportionally(c.w, c.h, side, side);
      // For a square picture the fit equals the side, so left and top are 0 and both transparency
      // checks are skipped.
      const int left = (side - fit.width) / 2, top = (side - fit.height) / 2;
      EXPECT_EQ(made.pixel(side / 2, side / 2), colour) << side;
      // The +1 inset keeps the check off the picture's edge, where it may blend with the
      // transparent margin.
      EXPECT_EQ(made.pixel(left + 1, top + 1), colour) << side << ": the picture's corner";
      if (top > 0) EXPECT_EQ(alphaOf(made.pixel(side / 2, top - 1)), 0) << side << ": transparent above";
      if (left > 0) EXPECT_EQ(alphaOf(made.pixel(left - 1, side / 2)), 0) << side << ": transparent beside";
    }
  }
}

TEST(IconBuilder, LowerDepthsCountAsOpaqueAndNothingToBuildFromFailsEverySize) {
  const PackedBitmap colour = noiseBitmap(16, 16, 24, 5);
  // A 24-bit picture becomes the 16 x 16 as an opaque 32-bit copy (to32Bits). The 32 x 32 is still
  // built by enlarging it.
  const BuildOutcome out = buildIconDocument(std::vector<PackedBitmap>{colour}, {.filter = 0, .sizes = {16, 32}});
  ASSERT_TRUE(out.document.occupied(slotOf(16)));
  EXPECT_TRUE(slotBitmap(out.document, 16) == *to32Bits(colour));
  EXPECT_TRUE(out.document.occupied(slotOf(32)));

  // With no pictures, every default size fails, listed largest first.
  const BuildOutcome none = buildIconDocument({}, {});
  EXPECT_EQ(none.document.imageCount(), 0);
  EXPECT_EQ(none.failedSizes, (std::vector<int>{256, 128, 96, 64, 48, 32, 24, 16}));
}

TEST(IconBuilder, SizeLists) {
  EXPECT_EQ(parseSizeList("256,48,16"), (std::vector<int>{256, 48, 16}));
  EXPECT_EQ(parseSizeList("32"), (std::vector<int>{32}));
  // Rejected inputs: empty, a leading or trailing comma, a non-standard size, a duplicate, a
  // space, a sign, an exponent and a number too large for int.
  for (const char* bad : {"", "256,", ",16", "20", "16,16", "48 ,16", "+16", "1e2", "99999999999"})
    EXPECT_EQ(parseSizeList(bad), std::nullopt) << bad;
}

// A picture opened as an icon makes the sizes up to its larger side only: never a 256 x 256
// blown up from a 32 x 32.
TEST(IconBuilder, APictureOpensWithTheSizesUpToItsOwn) {
  EXPECT_EQ(sizesUpTo(48), (std::vector<int>{48, 32, 24, 16}));
  // The result holds only the sizes not above the given side, largest first, so 255 leaves out
  // 256.
  EXPECT_EQ(sizesUpTo(255), (std::vector<int>{128, 96, 64, 48, 32, 24, 16}));
  EXPECT_EQ(sizesUpTo(10), (std::vector<int>{16})) << "at least the smallest";
  EXPECT_EQ(sizesUpTo(4000).size(), 8u);
  PackedBitmap wide = *PackedBitmap::create(40, 20, 32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) wide.setPixel(x, y, makePixel(10, 200, 30, 180));
  const auto made = documentFromPicture(wide);
  ASSERT_TRUE(made);
  // The 40 x 20 has a larger side of 40, so only the rows 32 wide or less are made.
  for (int row = 0; row < kSlotCount; ++row) EXPECT_EQ(made->slots[row].has_value(), kResolutionSlots[row].width <= 32) << row;
  EXPECT_EQ(madeFromText("logo.png", 3), "Made from logo.png: 3 sizes");
  EXPECT_EQ(madeFromText("dot.bmp", 1), "Made from dot.bmp: 1 size");
}

TEST(IconBuilderFiles, LoadsPngAndIconInputs) {
  fixture::TempDir dir;
  const PackedBitmap art = picture(40, 30, 9);
  fixture::writeFile(dir / "art.png", *encodePng(art));
  const LoadedPictures fromPng = loadPictures(dir / "art.png");
  ASSERT_EQ(fromPng.error, GraphicError::Ok);
  ASSERT_EQ(fromPng.pictures.size(), 1u);
  EXPECT_TRUE(fromPng.pictures[0] == art);
  // The error starts at a value other than Ok, so a later Ok proves that loadPngPicture wrote it.
  GraphicError error = GraphicError::MemoryError;
  EXPECT_TRUE(loadPngPicture(dir / "art.png", error) == art);
  EXPECT_EQ(error, GraphicError::Ok);

  IconDocument doc;
  doc.slots[slotOf(32)] = IconImage::fromBitmap32(picture(32, 32, 1));
  doc.slots[slotOf(16)] = IconImage::fromBitmap32(picture(16, 16, 2));
  ASSERT_EQ(writeIconFile(dir / "two.ico", DocumentImageSource(doc), false), GraphicError::Ok);
  const LoadedPictures fromIcon = loadPictures(dir / "two.ico");
  ASSERT_EQ(fromIcon.error, GraphicError::Ok);
  ASSERT_EQ(fromIcon.pictures.size(), 2u);
  // The pictures come back in the order expected here: the 32 x 32 first, then the 16 x 16.
  EXPECT_TRUE(fromIcon.pictures[0] == doc.slots[slotOf(32)]->colourBitmap());
  EXPECT_TRUE(fromIcon.pictures[1] == doc.slots[slotOf(16)]->colourBitmap());
  EXPECT_FALSE(loadPngPicture(dir / "two.ico", error));  // not a PNG
  EXPECT_EQ(error, GraphicError::CorruptedFile);
}

TEST(IconBuilderFiles, LowerDepthIconEntriesArePromotedWithTheirMask) {
  fixture::TempDir dir;
  fixture::BitmapSpec entry;
  entry.width = entry.height = 2, entry.bits = 24;
  // A 2 x 2 24-bit entry with a blue top row and a red-to-yellow bottom row. Only (1, 1) is set in
  // the mask, so only that pixel should come out with alpha 0.
  entry.pixel = [](int x, int y) { return y == 0 ? makePixel(0, 0, 255) : makePixel(255, x * 255, 0); };
  entry.masked = [](int x, int y) { return x == 1 && y == 1; };
  fixture::writeFile(dir / "old.ico", fixture::iconFile({fixture::bitmap(entry)}));

  const LoadedPictures loaded = loadPictures(dir / "old.ico");
  ASSERT_EQ(loaded.error, GraphicError::Ok);
  ASSERT_EQ(loaded.pictures.size(), 1u);
  const PackedBitmap& p = loaded.pictures[0];
  ASSERT_EQ(p.bitCount(), 32);
  EXPECT_EQ(p.pixel(0, 0), makePixel(0, 0, 255, 255));
  EXPECT_EQ(p.pixel(1, 0), makePixel(0, 0, 255, 255));
  EXPECT_EQ(p.pixel(0, 1), makePixel(255, 0, 0, 255));
  EXPECT_EQ(alphaOf(p.pixel(1, 1)), 0);
}

TEST(IconBuilderFiles, UnreadableInputsReportAnError) {
  fixture::TempDir dir;
  EXPECT_EQ(loadPictures(dir / "missing.png").error, GraphicError::ErrorOpeningFile);
  // Plain text is not an icon. Only a failure is required, not a particular error.
  fixture::writeFile(dir / "text.ico", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  EXPECT_NE(loadPictures(dir / "text.ico").error, GraphicError::Ok);
  // A valid PNG signature followed by filler bytes must be read as a PNG and reported as
  // corrupted.
  fixture::Bytes brokenPng(ico::kPngSignature, ico::kPngSignature + 8);
  brokenPng.resize(40, 0x11);
  fixture::writeFile(dir / "broken.png", brokenPng);
  EXPECT_EQ(loadPictures(dir / "broken.png").error, GraphicError::CorruptedFile);
  // A directory with a picture's name must fail, whichever error it gives.
  std::filesystem::create_directory(dir / "folder.png");
  EXPECT_NE(loadPictures(dir / "folder.png").error, GraphicError::Ok);
}

}  // namespace
}  // namespace tsl
