/*
 * Tests the clipboard layer: Copy puts a picture on the application's clipboard as both BMP and
 * PNG, Paste reads it back as separate colour and alpha planes, a watch reports after each
 * clipboard change whether Paste has a picture, and damaged or oversized data is refused,
 * oversized data from its header alone. The tests share one clipboard, so those that depend on its
 * starting contents clear or replace them first. Pictures are compared after merging the two
 * planes back into one 32-bit bitmap, so colour and alpha are checked together.
 */
#include "ui/clipboard.h"

#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "icon/clipboard_bitmap.h"

namespace tsl {
namespace {

QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

// Views the array's bytes without copying them, so the span is only valid while `a` lives and is
// unchanged; pictureOfType takes its input in this form.
std::span<const std::uint8_t> bytesOf(const QByteArray& a) {
  return {reinterpret_cast<const std::uint8_t*>(a.constData()), static_cast<std::size_t>(a.size())};
}

// What Paste read, merged back into one 32-bit bitmap to compare.
PackedBitmap merged(const PicturePlanes& planes) { return *mergeAlpha(planes.colour, planes.alpha); }

// A 3 x 2 picture with a different colour and alpha in every pixel.
PackedBitmap sample() {
  // Every pixel differs in each channel, so a swapped row, column or channel shows in the
  // comparison; pixel (2, 1), for example, is colour (81, 102, 7) with alpha 30 + 160 + 1 = 191.
  auto b = *PackedBitmap::create(3, 2, 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) b.setPixel(x, y, makePixel(40 * x + 1, 100 * y + 2, 7, 30 + 80 * x + y));
  return b;
}

TEST(Clipboard, EmptyClipboardGivesNothingToPaste) {
  clipboard().clear();
  // Both the question and the taking must give no picture for an empty clipboard.
  EXPECT_FALSE(clipboardOffersPicture());
  EXPECT_FALSE(takeFromClipboard());
}

TEST(Clipboard, CopyOffersBmpAndPngAndPasteGivesBackPixelsAndAlpha) {
  const PackedBitmap picture = sample();
  // Copy is fed the colour and alpha planes of the sample separately; the round trip must restore
  // both exactly.
  ASSERT_TRUE(putOnClipboard(writeClipboardBitmap(*colourOf(picture), *alphaOf(picture))));
  const QMimeData* data = clipboard().mimeData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->hasFormat(QLatin1String(kBmpMime)));
  EXPECT_TRUE(data->hasFormat(QLatin1String(kPngMime)));
  // The BMP form is expected to carry a file header, which begins with the two signature bytes.
  EXPECT_TRUE(data->data(QLatin1String(kBmpMime)).startsWith("BM"));
  auto back = takeFromClipboard();
  ASSERT_TRUE(back);
  EXPECT_EQ(merged(*back), picture);

  // Each form alone carries the same pixels and alpha.
  for (const char* mime : {kBmpMime, kPngMime}) {
    // A fresh QMimeData holding only one format proves each form decodes on its own, not just with
    // the other form to fall back on.
    QMimeData only;
    only.setData(QLatin1String(mime), data->data(QLatin1String(mime)));
    auto one = pictureFrom(&only);
    ASSERT_TRUE(one) << mime;
    EXPECT_EQ(merged(*one), picture) << mime;
  }
}

// Paste follows each change from the answer kept for it: a picture, text, nothing.
TEST(Clipboard, TheWatchKeepsPasteInStepWithEachChange) {
  clipboard().clear();
  int told = 0;
  // The callback counts notifications; EXPECT_GE below allows more than one call for a single
  // change.
  ClipboardWatch watch(nullptr, [&told] { ++told; });
  EXPECT_FALSE(watch.offersPicture());
  const PackedBitmap picture = sample();
  ASSERT_TRUE(putOnClipboard(writeClipboardBitmap(*colourOf(picture), *alphaOf(picture))));
  EXPECT_GE(told, 1);
  EXPECT_TRUE(watch.offersPicture());
  clipboard().setText(QStringLiteral("words"));
  EXPECT_FALSE(watch.offersPicture());
  auto image = std::make_unique<QMimeData>();
  // An image given only through setImageData, with no BMP or PNG bytes, must still count as a
  // picture.
  image->setImageData(QImage(2, 2, QImage::Format_ARGB32));
  clipboard().setMimeData(image.release());
  EXPECT_TRUE(watch.offersPicture());
  clipboard().clear();
  EXPECT_FALSE(watch.offersPicture());
}

TEST(Clipboard, PicturesOfOtherProgramsKeepTheirAlpha) {
  // Alpha differs in every pixel and is 0 in the left column, e.g. (3, 2) has alpha 60 * 3 + 2 =
  // 182, so a reader that dropped alpha or lost colour under zero alpha would fail the comparison.
  QImage image(4, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, qRgba(10 * x, 20 * y, 200, 60 * x + y));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));

  QMimeData pngOnly;
  pngOnly.setData(QLatin1String(kPngMime), png);
  QMimeData imageOnly;
  imageOnly.setImageData(image);
  // The same picture is checked through raw PNG bytes and through Qt's own image data.
  for (const QMimeData* data : {&pngOnly, &imageOnly}) {
    EXPECT_TRUE(clipboardOffersPicture(data));
    auto planes = pictureFrom(data);
    ASSERT_TRUE(planes);
    const PackedBitmap bitmap = merged(*planes);
    ASSERT_EQ(bitmap.width(), 4);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.pixel(x, y), makePixel(10 * x, 20 * y, 200, 60 * x + y));
  }
}

// Another program's picture in a type of its own: decoded when its header says it fits, refused
// as too large from the header alone otherwise.
TEST(Clipboard, OtherPictureTypesAreJudgedFromTheirHeader) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImage small(3, 2, QImage::Format_RGB32);
  small.fill(qRgb(200, 40, 10));
  ASSERT_TRUE(small.save(&buffer, "JPG"));
  // The header claims 20000 x 20000 = 400 million pixels, but only 30 bytes follow, so a refusal
  // for size can only come from the header.
  const QByteArray hugePpm = QByteArray("P6\n20000 20000\n255\n") + QByteArray(30, 'x');
  struct Case {
    const char* type;
    QByteArray bytes;
    bool read, tooLarge;
  } cases[] = {
      {"image/jpeg", jpeg, true, false},
      {"image/x-portable-pixmap", hugePpm, false, true},
      {"image/gif", QByteArray("GIF89a broken"), false, false},
  };
  for (const Case& c : cases) {
    // The flag starts opposite to the expected answer, so the check proves pictureOfType wrote it
    // instead of leaving it alone.
    bool tooLarge = !c.tooLarge;
    const auto planes = pictureOfType(c.type, bytesOf(c.bytes), tooLarge);
    EXPECT_EQ(planes.has_value(), c.read) << c.type;
    EXPECT_EQ(tooLarge, c.tooLarge) << c.type;
    // Only the JPEG case decodes, and it keeps the 3-pixel width it was saved with.
    if (planes) EXPECT_EQ(merged(*planes).width(), 3);
  }
}

TEST(Clipboard, BrokenBitmapsAreRefused) {
  QMimeData data;
  QByteArray hostile(54, '\0');
  hostile[0] = 'B', hostile[1] = 'M', hostile[14] = 40, hostile[18] = 0x10, hostile[22] = 0x10, hostile[28] = 32;
  data.setData(QLatin1String(kBmpMime), hostile);  // 4096 x 4096 claimed, no rows
  data.setData(QLatin1String(kPngMime), QByteArray("\x89PNG broken"));
  // A picture is offered because the formats are present, yet both hold broken bytes, so decoding
  // gives nothing.
  EXPECT_TRUE(clipboardOffersPicture(&data));
  EXPECT_FALSE(pictureFrom(&data));
}

// Pictures past 100 million pixels are refused from their header, before anything is decoded,
// and the caller learns why; an 8192 x 8192 header passes that check.
TEST(Clipboard, APictureTooLargeIsRefusedFromItsHeader) {
  // Builds the 8-byte PNG signature, the IHDR chunk's length 13 and type, then width and height as
  // big-endian 32-bit values, which is all the size check reads.
  const auto pngWithSides = [](std::uint32_t w, std::uint32_t h) {
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) png.append(static_cast<char>(v >> shift & 0xFF));
    png.append(QByteArray(9, '\0'));  // the rest of the header and its checksum: never read
    return png;
  };
  QByteArray dib(40, '\0');
  // A bare DIB header with no file header: width and height sit little-endian at offsets 4 and 8
  // as 0x2711, with 1 plane and 32 bits per pixel.
  dib[0] = 40, dib[4] = 0x11, dib[5] = 0x27, dib[8] = 0x11, dib[9] = 0x27, dib[12] = 1, dib[14] = 32;  // 10001 x 10001
  struct Case {
    const char* mime;
    QByteArray bytes;
    bool tooLarge;
  } cases[] = {
      {kPngMime, pngWithSides(10001, 10000), true},
      {kPngMime, pngWithSides(8192, 8192), false},
      {kBmpMime, dib, true},
  };
  // 10001 x 10000 = 100,010,000 pixels is just past the cap, while 8192 x 8192 = 67,108,864 passes
  // it but still has no image data to decode.
  for (const Case& c : cases) {
    QMimeData data;
    data.setData(QLatin1String(c.mime), c.bytes);
    bool tooLarge = !c.tooLarge;
    // No case decodes, so only the flag tells a refusal for size apart from a plain failure.
    EXPECT_FALSE(pictureFrom(&data, &tooLarge));
    EXPECT_EQ(tooLarge, c.tooLarge) << c.mime;
    // Paste tells the same reason.
    auto offered = std::make_unique<QMimeData>();
    offered->setData(QLatin1String(c.mime), c.bytes);
    // setMimeData takes ownership of the data, hence the release.
    clipboard().setMimeData(offered.release());
    ClipboardProblem problem = ClipboardProblem::None;
    EXPECT_FALSE(takeFromClipboard(&problem));
    // The header that passes the size check still fails, and is reported as no picture, not as too
    // large.
    EXPECT_EQ(problem, c.tooLarge ? ClipboardProblem::TooLarge : ClipboardProblem::NoPicture) << c.mime;
  }
  QMimeData image;
  image.setImageData(QImage(1, 1, QImage::Format_ARGB32));
  // The flag starts true, so this shows a successful read clears it.
  bool tooLarge = true;
  EXPECT_TRUE(pictureFrom(&image, &tooLarge));
  EXPECT_FALSE(tooLarge);
}

}  // namespace
}  // namespace tsl
