// The document's core: recent files, names, resolution editing and the new icon's images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "document/document_fixture.h"
#include "document/document_names.h"
#include "document/recent_files.h"
#include "document/open_document.h"
#include "document/resolution_edit.h"
#include "config/config_paths.h"
#include "document/new_icon.h"
#include "transform/resample.h"

namespace tsl {
namespace {

using test::documentWith;
using test::filledImage;
using test::patternImage;

// ---------------------------------------------------------------- recent files

// Only the paths in `existing` are files.
FileExists filesIn(std::set<std::string> existing) {
  return [existing = std::move(existing)](const std::string& p) { return existing.count(p) > 0; };
}

std::vector<std::string> pathsOf(const RecentFileList& list) {
  std::vector<std::string> out;
  for (const auto& e : list.entries()) out.push_back(e.path);
  return out;
}

TEST(RecentFiles, AddKeepsNewestFirstAndMovesARepeatToTheTop) {
  RecentFileList list(3, filesIn({"/a/one.ico", "/a/two.ico", "/a/three.ico", "/a/four.ico", "/a/One.ico"}));
  EXPECT_TRUE(list.add("/a/one.ico", 100));
  EXPECT_TRUE(list.add("/a/two.ico", 200));
  EXPECT_TRUE(list.add("/a/one.ico", 300));
  EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"/a/one.ico", "/a/two.ico"}));
  EXPECT_TRUE(list.add("/a/One.ico", 350));  // another file: letter case counts
  EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"/a/One.ico", "/a/one.ico", "/a/two.ico"}));
  EXPECT_TRUE(list.add("/a/three.ico", 400));
  EXPECT_TRUE(list.add("/a/four.ico", 500));  // full: the oldest go
  EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"/a/four.ico", "/a/three.ico", "/a/One.ico"}));
}

// Two editors' lists at close: every entry of both once, newest first, within the capacity;
// what this run took out stays out.
TEST(RecentFiles, MergeOfTwoRunsKeepsBothNewestFirst) {
  const auto files = filesIn({"/x/a.ico", "/x/A.ico", "/x/b.ico", "/x/c.ico", "/x/d.ico", "/x/e.ico", "/x/gone.ico"});
  RecentFileList ours(5, files), theirs(5, files);
  ours.add("/x/e.ico", 2);
  ours.add("/x/gone.ico", 5);
  ours.add("/x/a.ico", 10);
  ours.add("/x/c.ico", 30);
  ASSERT_EQ(ours.take(2)->path, "/x/gone.ico");  // chosen after its file went
  theirs.add("/x/gone.ico", 6);
  theirs.add("/x/A.ico", 20);
  theirs.add("/x/b.ico", 25);
  theirs.add("/x/a.ico", 40);  // opened later over there
  theirs.add("/x/d.ico", 1);
  ours.merge(theirs);
  EXPECT_EQ(ours.entries(), (std::vector<RecentFile>{
                                {"/x/a.ico", 40}, {"/x/c.ico", 30}, {"/x/b.ico", 25}, {"/x/A.ico", 20}, {"/x/e.ico", 2}}));
}

TEST(RecentFiles, AddRefusesWhatCannotBeListed) {
  RecentFileList list(10, filesIn({"/a/b.ico", "a.i"}));
  EXPECT_FALSE(list.add("/a/missing.ico", 1));
  EXPECT_FALSE(list.add("a.i", 1));  // shorter than 4 characters
  EXPECT_TRUE(list.entries().empty());

  RecentFileList none(0, filesIn({"/a/b.ico"}));
  EXPECT_FALSE(none.add("/a/b.ico", 1));
  EXPECT_TRUE(none.entries().empty());
  EXPECT_EQ(RecentFileList(99).capacity(), 10);
  EXPECT_EQ(RecentFileList(-5).capacity(), 0);
}

TEST(RecentFiles, TakeRemovesOneEntry) {
  RecentFileList list(5, filesIn({"/x/1.ico", "/x/2.ico"}));
  list.add("/x/1.ico", 1);
  list.add("/x/2.ico", 2);
  EXPECT_EQ(list.take(1)->path, "/x/1.ico");
  EXPECT_FALSE(list.take(1));
  EXPECT_FALSE(list.take(-1));
  EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"/x/2.ico"}));
}

TEST(RecentFiles, FormatAndParseRoundTripPathsWithCommas) {
  const std::set<std::string> files = {"/p/plain.ico", "/p/a,b/c,d.ico", "/p/x y.ico"};
  RecentFileList list(10, filesIn(files));
  list.add("/p/plain.ico", 30);
  list.add("/p/a,b/c,d.ico", 20);
  list.add("/p/x y.ico", 10);
  const std::string text = list.format();
  EXPECT_EQ(text, "/p/plain.ico,30\n/p/a,b/c,d.ico,20\n/p/x y.ico,10\n");

  RecentFileList back(10, filesIn(files));
  back.parse(text);
  EXPECT_EQ(back.entries(), list.entries());
}

TEST(RecentFiles, AHostileListLoadsWhatItCan) {
  const std::string longPath = "/" + std::string(kMaxRecentPath + 10, 'x');
  RecentFileList list(10, filesIn({"/ok/one.ico", "/ok/two.ico", "/ok/three.ico", longPath}));
  std::string text = "/ok/one.ico,5\r\n"   // CRLF line ends
                     "no comma at all\n"
                     ",17\n"                // no path
                     "/ok/two.ico,notanumber\n"
                     "/ok/two.ico,99999999999999999999999\n"  // out of range
                     "/ok/three.ico, 7 trailing words\n" +
                     longPath + ",3\n" + std::string("/ok/\0one.ico,4\n", 15) + "/missing.ico,9\n";
  list.parse(text);
  EXPECT_EQ(list.entries(), (std::vector<RecentFile>{{"/ok/three.ico", 7}, {"/ok/one.ico", 5}}));

  RecentFileList garbage(10, [](const std::string&) { return true; });
  std::string noise(70000, ',');
  for (std::size_t i = 0; i < noise.size(); i += 3) noise[i] = static_cast<char>(i * 7);
  garbage.parse(noise);
  EXPECT_LE(garbage.entries().size(), 10u);
}

TEST(RecentFiles, SaveCreatesTheFolderAndLoadReadsItBack) {
  fixture::TempDir dir;
  const auto icon = dir / "some.ico";
  fixture::writeFile(icon, {0});
  const auto file = recentFilesPath(dir.path() / "data");
  EXPECT_EQ(file, dir.path() / "data" / "Tessaline 11" / "ReziVadiorFileMenu.txt");

  RecentFileList list(10);
  ASSERT_TRUE(list.add(icon.string(), 1234));
  ASSERT_TRUE(saveRecentFiles(list, file, dir / "lock"));
  const auto bytes = fixture::readFile(file);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), icon.string() + ",1234\n");

  RecentFileList back(10);
  loadRecentFiles(back, file);
  EXPECT_EQ(back.entries(), list.entries());
  EXPECT_FALSE(saveRecentFiles(list, {}, {}));
}

// ---------------------------------------------------------------- names

TEST(DocumentNames, UntitledInAnyLetterCase) {
  EXPECT_TRUE(isUntitled("/home/u/untitled.ico"));
  EXPECT_TRUE(isUntitled("/home/u/UnTiTlEd.IcO"));
  EXPECT_TRUE(isUntitled("untitled.ico"));
  EXPECT_FALSE(isUntitled("/home/u/untitled.ico.bak"));
  EXPECT_FALSE(isUntitled("/home/untitled.ico/other.ico"));
  EXPECT_FALSE(isUntitled("/home/u/untitled.png"));
  EXPECT_EQ(untitledPath("/pics", "/docs"), "/pics/untitled.ico");
  EXPECT_EQ(untitledPath("", "/docs/"), "/docs/untitled.ico");
  EXPECT_EQ(withoutQuotes("\"/a b/c.ico\""), "/a b/c.ico");
}

// ---------------------------------------------------------------- resolution editing

TEST(ResolutionEdit, EditThenStoreBackKeepsTheImageExactly) {
  OpenDocument doc;
  IconDocument images;
  images.slots[3] = patternImage(3);
  doc.open(std::move(images), "/icons/a.ico", true, false);
  const IconImage original = *doc.icon().slots[3];
  EXPECT_FALSE(doc.editRow(2));  // empty
  EXPECT_FALSE(doc.editRow(8));
  EXPECT_EQ(doc.colourPlane(), nullptr);
  ASSERT_TRUE(doc.editRow(3));
  EXPECT_EQ(doc.editedRow(), 3);
  EXPECT_EQ(doc.colourPlane()->bitCount(), 24);
  EXPECT_EQ(doc.alphaPlane()->bitCount(), 8);
  EXPECT_EQ(doc.colourPlane()->width(), 64);

  doc.putWorkingImageBack();
  EXPECT_EQ(*doc.icon().slots[3], original);
  EXPECT_FALSE(doc.modified());

  doc.alphaPlane()->setPixel(0, 0, 17);
  doc.colourPlane()->setPixel(0, 0, makePixel(1, 2, 3));
  ASSERT_TRUE(doc.storeBack());
  EXPECT_TRUE(doc.modified());
  EXPECT_EQ(doc.icon().slots[3]->colourBitmap().pixel(0, 0), makePixel(1, 2, 3, 17));
}

TEST(ResolutionEdit, SwitchingRowsStoresThePlanesIntoTheOldRow) {
  OpenDocument doc;
  doc.open(documentWith({{1, 0xFF0000FF}, {5, 0xFF00FF00}}), "/icons/a.ico", true, false);
  ASSERT_TRUE(doc.editRow(1));
  doc.colourPlane()->setPixel(4, 4, makePixel(9, 9, 9));
  ASSERT_TRUE(doc.editRow(5));
  EXPECT_EQ(doc.icon().slots[1]->colourBitmap().pixel(4, 4), makePixel(9, 9, 9, 255));
  EXPECT_EQ(doc.editedRow(), 5);
}

TEST(ResolutionEdit, OpenAndCloseForgetTheEditedRowAndTheHistory) {
  OpenDocument doc;
  doc.open(documentWith({{1, 0xFF0000FF}}), "/icons/a.ico", true, false);
  ASSERT_TRUE(doc.editRow(1));
  doc.undo().push(1, *doc.colourPlane(), *doc.alphaPlane());
  doc.close();
  EXPECT_FALSE(doc.isOpen());
  EXPECT_EQ(doc.editedRow(), -1);
  EXPECT_EQ(doc.colourPlane(), nullptr);
  EXPECT_FALSE(doc.undo().canUndo());
  EXPECT_EQ(doc.icon().imageCount(), 0);
  EXPECT_EQ(doc.path(), "/icons/a.ico");
}

TEST(ResolutionEdit, DeleteIsGrayedOnTheLastImageAndOnTheEditedRow) {
  IconDocument one = documentWith({{7, 0xFF000000}});
  EXPECT_FALSE(canDeleteResolution(one, 7, -1));
  IconDocument two = documentWith({{0, 0xFF000000}, {7, 0xFF000000}});
  EXPECT_TRUE(canDeleteResolution(two, 7, 0));
  EXPECT_FALSE(canDeleteResolution(two, 0, 0));
  EXPECT_TRUE(deleteResolution(two, 7));
  EXPECT_FALSE(two.occupied(7));
  EXPECT_TRUE(two.modified);
  two.modified = false;
  EXPECT_FALSE(deleteResolution(two, 7));
  EXPECT_FALSE(two.modified);
  EXPECT_FALSE(canDeleteResolution(two, 0, -1));
}

TEST(ResolutionEdit, CompleteAllFillsOnlyTheSmallerEmptyRows) {
  IconDocument icon = documentWith({{1, 0xFF112233}, {3, 0xFF445566}, {6, 0xFF778899}});
  const IconImage kept = *icon.slots[6];
  EXPECT_TRUE(canCompleteResolutions(icon, 3));
  EXPECT_FALSE(canCompleteResolutions(icon, 2));  // an empty row has nothing to give
  EXPECT_FALSE(canCreateResolution(icon, 2));
  EXPECT_TRUE(canCreateResolution(icon, 6));
  EXPECT_EQ(completeResolutions(icon, 3), 3);  // rows 4, 5 and 7; 6 already holds one
  EXPECT_TRUE(icon.modified);
  EXPECT_FALSE(icon.occupied(0));
  EXPECT_FALSE(icon.occupied(2));
  for (int row : {4, 5, 7}) {
    ASSERT_TRUE(icon.occupied(row)) << row;
    EXPECT_EQ(icon.slots[row]->width(), kResolutionSlots[row].width);
    EXPECT_EQ(icon.slots[row]->colourBitmap().pixel(3, 3), 0xFF445566u) << row;
  }
  EXPECT_EQ(*icon.slots[6], kept);
}

TEST(ResolutionEdit, CompleteAllFromTheSmallestRowCreatesNothing) {
  IconDocument icon = documentWith({{7, 0xFF0000FF}});
  EXPECT_EQ(completeResolutions(icon, 7), 0);
  EXPECT_EQ(icon.imageCount(), 1);
  EXPECT_EQ(completeResolutions(icon, 3), 0);  // an empty source row
  EXPECT_FALSE(icon.modified);
  IconDocument full;
  for (int row = 0; row < kSlotCount; ++row) full.slots[row] = filledImage(row, 0xFF000000);
  EXPECT_FALSE(canCompleteResolutions(full, 0));
  // Every size but the 48: only a row above it has something to complete.
  full.slots[4].reset();
  EXPECT_TRUE(canCompleteResolutions(full, 3));
  EXPECT_FALSE(canCompleteResolutions(full, 5));
  EXPECT_FALSE(canCompleteResolutions(full, 7));
}

TEST(ResolutionEdit, Create256From16Enlarges) {
  IconDocument icon;
  icon.slots[7] = patternImage(7);
  ASSERT_TRUE(createResolution(icon, 7, 0));
  const PackedBitmap big = icon.slots[0]->colourBitmap();
  EXPECT_EQ(icon.slots[0]->depth(), 32);
  EXPECT_EQ(big.width(), 256);
  EXPECT_EQ(big.height(), 256);
  // The resampler's first filter, colour weighted by alpha.
  EXPECT_EQ(big, *resampleAlphaWeighted(icon.slots[7]->colourBitmap(), 256, 256, 0));
  EXPECT_TRUE(icon.modified);
  EXPECT_FALSE(createResolution(icon, 3, 1));  // nothing to take from
  EXPECT_FALSE(icon.occupied(1));
}

// A white disc with a soft edge on transparent black: the smaller sizes made from it keep
// their edge pixels white, only their alpha fades.
TEST(ResolutionEdit, NewSizesOfAWhiteDiscHaveNoDarkFringe) {
  PackedBitmap disc = *PackedBitmap::create(256, 256, 32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double d = std::hypot(x + 0.5 - 128, y + 0.5 - 128);
      const double cover = std::clamp(100.5 - d, 0.0, 1.0);
      disc.setPixel(x, y, cover > 0 ? makePixel(255, 255, 255, static_cast<std::uint8_t>(cover * 255)) : 0u);
    }
  IconDocument icon;
  icon.slots[0] = *IconImage::fromBitmap32(disc);
  ASSERT_EQ(completeResolutions(icon, 0), 7);
  for (int row = 1; row < kSlotCount; ++row) {
    const PackedBitmap b = icon.slots[row]->colourBitmap();
    int edge = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) {
        const PixelValue p = b.pixel(x, y);
        if (alphaOf(p) == 0) continue;
        edge += alphaOf(p) < 255;
        ASSERT_EQ(p & 0xFFFFFFu, 0xFFFFFFu) << b.width() << " at " << x << "," << y << " alpha " << alphaOf(p);
      }
    EXPECT_GT(edge, 0) << b.width();
  }
}

TEST(ResolutionEdit, ComposeOverBlendsByAlphaOrMask) {
  PackedBitmap b = *PackedBitmap::create(2, 1, 32);
  b.setPixel(0, 0, makePixel(200, 100, 0, 0));
  b.setPixel(1, 0, makePixel(200, 100, 0, 128));
  const auto out = composeOver(*IconImage::fromBitmap32(b), Rgb{255, 255, 255});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->pixel(0, 0), makePixel(255, 255, 255, 255));
  // 255 * 127 / 255 + 200 * 128 / 255 = 127 + 100
  EXPECT_EQ(out->pixel(1, 0), makePixel(227, 177, 127, 255));

  PackedBitmap grey = *PackedBitmap::create(2, 1, standardPalette(8), 8);
  grey.setPixel(0, 0, 40);
  grey.setPixel(1, 0, 40);
  PackedBitmap mask = *PackedBitmap::create(2, 1, standardPalette(0), 1);
  mask.setPixel(1, 0, 1);
  const auto record = IconImage::build(grey, nullptr, &mask, 2, 1, 8);
  const auto shown = composeOver(*record, Rgb{1, 2, 3});
  EXPECT_EQ(shown->pixel(0, 0), makePixel(40, 40, 40, 255));
  EXPECT_EQ(shown->pixel(1, 0), makePixel(1, 2, 3, 255));
}

// ---------------------------------------------------------------- the new icon's images

TEST(NewIcon, Mask81WithAlpha0GivesTwoTransparentWhiteImagesLargestFirst) {
  std::vector<IconImage> got;
  const int n = buildNewIconImages(NewIconRequest{0x81, 0, 0xFFFFFF}, [&](IconImage& image) {
    got.push_back(image);
    return true;
  });
  EXPECT_EQ(n, 2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].width(), 256);
  EXPECT_EQ(got[1].width(), 16);
  for (const IconImage& image : got) {
    EXPECT_EQ(image.depth(), 32);
    const PackedBitmap b = image.colourBitmap();
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) ASSERT_EQ(b.pixel(x, y), 0x00FFFFFFu);
  }
}

TEST(NewIcon, CountsOnlyAcceptedImagesAndKeepsAlphaInRange) {
  int calls = 0;
  const int n = buildNewIconImages(NewIconRequest{0xFF, 300, 0xFF102030}, [&](IconImage& image) {
    ++calls;
    EXPECT_EQ(image.colourBitmap().pixel(0, 0), 0xFF102030u);  // colour's top byte dropped, alpha 255
    return image.width() <= 32;
  });
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(n, 3);
}

TEST(NewIcon, RequestFromAndBackToThePreferences) {
  Preferences prefs;
  EXPECT_EQ(newIconRequestFrom(prefs), (NewIconRequest{255, 0, 0xA0A0A0})) << "a new icon starts transparent";
  prefs.newObjectAlphaLevel = 300;
  prefs.newObjectResolutions = 0x1FF;
  EXPECT_EQ(newIconRequestFrom(prefs), (NewIconRequest{255, 255, 0xA0A0A0}));
  rememberNewIconRequest(NewIconRequest{0x81, 7, 0x123456}, prefs);
  EXPECT_EQ(prefs.newObjectResolutions, 0x81);
  EXPECT_EQ(prefs.newObjectAlphaLevel, 7);
  EXPECT_EQ(prefs.newObjectFillColor, 0x123456u);
}

}  // namespace
}  // namespace tsl
