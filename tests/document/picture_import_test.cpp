#include "document/picture_import.h"

#include <gtest/gtest.h>

#include "icon/ico_fixture.h"
#include "icon/png_codec.h"

namespace tsl {
namespace {

PackedBitmap filled(int w, int h, PixelValue p) {
  PackedBitmap b = *PackedBitmap::create(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, p);
  return b;
}

// A picture of the row's size goes in as it is; a wider one is scaled by its larger side and
// centred on transparency, the margins transparent black and the picture's colour kept whole
// where it covers (weighted by alpha, a uniform colour comes out exactly).
TEST(PictureImport, APictureFitsItsRowWithoutStretching) {
  const PixelValue green = makePixel(10, 200, 30, 180);
  const PackedBitmap same = filled(32, 32, green);
  EXPECT_EQ(*fitPictureToSide(same, 32), same);

  const auto fitted = fitPictureToSide(filled(64, 32, green), 32);
  ASSERT_TRUE(fitted);
  ASSERT_EQ(fitted->width(), 32);
  ASSERT_EQ(fitted->height(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(fitted->pixel(x, y), y >= 8 && y < 24 ? green : 0u) << x << "," << y;

  // A lower depth counts as opaque; a small one is enlarged to fill the row.
  const auto tall = fitPictureToSide(*to24Bits(filled(10, 20, makePixel(10, 200, 30, 255))), 16);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->pixel(0, 5), 0u) << "left margin";
  EXPECT_EQ(tall->pixel(8, 0), makePixel(10, 200, 30, 255));
}

// As build does: a square picture of a row's size fills that row, a later one winning; the rows
// the icon already holds are named before they are replaced; the other empty rows may be made
// from the pictures (here from the 40 x 40, the smallest at least as large, or the largest).
TEST(PictureImport, PicturesAsSizesChooseTheirRowsAndNameTheReplacedOnes) {
  IconDocument current;
  current.slots[5] = IconImage::fromBitmap32(filled(32, 32, makePixel(1, 2, 3, 255)));  // 32 x 32
  const std::vector<PackedBitmap> pictures{filled(32, 32, makePixel(10, 200, 30, 255)), filled(16, 16, makePixel(9, 9, 9, 255)),
                                           filled(40, 40, makePixel(200, 10, 30, 255)),
                                           filled(16, 16, makePixel(7, 77, 177, 255))};
  const SizesImport plan = planSizesImport(pictures, current);
  ASSERT_EQ(plan.exact.size(), 2u);
  EXPECT_EQ(plan.exact[0].row, 5);
  EXPECT_EQ(plan.exact[1].row, 7);
  EXPECT_EQ(plan.exact[1].image->colourBitmap().pixel(3, 3), makePixel(7, 77, 177, 255)) << "the later 16 x 16 wins";
  EXPECT_EQ(plan.replacing, (std::vector<int>{5}));
  std::vector<int> completing;
  for (const auto& r : plan.completing) completing.push_back(r.row);
  EXPECT_EQ(completing, (std::vector<int>{0, 1, 2, 3, 4, 6}));
  EXPECT_EQ(plan.completing[4].image->colourBitmap().pixel(20, 20), makePixel(200, 10, 30, 255)) << "48 from the 40";
  EXPECT_EQ(rowsText({5}), "the 32 x 32 image");
  EXPECT_EQ(rowsText({0, 5, 7}), "the 256 x 256, 32 x 32 and 16 x 16 images");
}

TEST(PictureImport, ExportNamesAndPngs) {
  EXPECT_EQ(exportName("/icons/app logo.ico", 32, 32), "app logo-32x32.png");
  const fixture::TempDir dir;
  const auto image = IconImage::fromBitmap32(filled(24, 24, makePixel(10, 200, 30, 128)));
  ASSERT_EQ(exportPng(*image, dir.path() / "out.png"), GraphicError::Ok);
  const auto decoded = decodePng(fixture::readFile(dir.path() / "out.png"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixel(5, 5), makePixel(10, 200, 30, 128)) << "alpha kept";
  EXPECT_EQ(exportPng(*image, dir.path() / "missing" / "out.png"), GraphicError::ErrorWritingFile);
}

}  // namespace
}  // namespace tsl
