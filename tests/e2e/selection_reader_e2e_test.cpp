// The X11 clipboard reader against other programs on a virtual display: one that never answers,
// one that serves huge bitmaps, xclip with real pictures.
#include "ui/x11_selection_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include "e2e/clipboard_peer.h"
#include "e2e/editor_session.h"

namespace tsl::e2e {
namespace {

using Reader = X11SelectionReader;

bool hasType(const Reader::Targets& t, const char* type) {
  return t.answered && std::find(t.names.begin(), t.names.end(), type) != t.names.end();
}

class SelectionReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peerToolsMissing({"xclip"})) GTEST_SKIP() << "Xvfb, openbox, xdotool or xclip is not installed";
    ASSERT_TRUE(display.start());
    env = display.environment();
    reader = Reader::open(env.value(QStringLiteral("DISPLAY")).toLocal8Bit());
    ASSERT_TRUE(reader);
    reader->setTargetsListener([this](const Reader::Targets& t) { told.push_back(t); });
  }

  // xclip returns before its copy in the background holds the clipboard.
  bool offered(const char* type) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      const std::size_t before = told.size();
      reader->askTargets();
      if (QTest::qWaitFor([&] { return told.size() > before; }, 3000) && hasType(told.back(), type)) return true;
      QTest::qWait(100);
    }
    return false;
  }

  // The picture on the clipboard, and the milliseconds it took to come.
  std::pair<Reader::Picture, qint64> fetch() {
    auto got = std::make_shared<std::optional<Reader::Picture>>();
    QElapsedTimer clock;
    clock.start();
    reader->fetchPicture({"image/jpeg"}, [got](Reader::Picture p) { *got = std::move(p); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return got->has_value(); }, 30000)) << "the reader never answered";
    return {got->value_or(Reader::Picture{}), clock.elapsed()};
  }

  VirtualDisplay display;
  QProcessEnvironment env;
  std::vector<Reader::Targets> told;
  std::unique_ptr<Reader> reader;
};

// A bitmap as clipboard_owner serves it: its header, then byte i of the pixels is (i * 29) & 0xFF.
void expectServedBitmap(const std::vector<std::uint8_t>& bytes, int side) {
  ASSERT_EQ(bytes.size(), 54u + 4u * side * side);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[18] | bytes[19] << 8, side);
  for (std::size_t i = 0; i < bytes.size() - 54; ++i)
    ASSERT_EQ(bytes[54 + i], static_cast<std::uint8_t>((i * 29) & 0xFF)) << i;
}

// The question on each change and Paste's fetch are given up after the limit, and the reader
// ends at once however long the owner would keep it.
TEST_F(SelectionReaderTest, AnOwnerThatNeverAnswersIsGivenUpAfterTheLimit) {
  ClipboardOwner owner;
  ASSERT_TRUE(owner.start(env, {QStringLiteral("hung")}));
  QElapsedTimer clock;
  clock.start();
  reader->askTargets();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10000));
  EXPECT_FALSE(told.back().answered);
  EXPECT_GE(clock.elapsed(), 1500);
  EXPECT_LT(clock.elapsed(), 4000);

  const auto [picture, ms] = fetch();
  EXPECT_EQ(picture.outcome, Reader::Outcome::NoAnswer);
  EXPECT_GE(ms, 1500);
  EXPECT_LT(ms, 4000);

  reader->askTargets();
  QTest::qWait(100);
  clock.restart();
  reader.reset();
  EXPECT_LT(clock.elapsed(), 500) << "ending waited for the owner";
}

// A question the owner never answers gives way at once when the clipboard changes again.
TEST_F(SelectionReaderTest, ANewerQuestionTakesOverFromAnUnansweredOne) {
  ClipboardOwner owner;
  ASSERT_TRUE(owner.start(env, {QStringLiteral("hung")}));
  reader->askTargets();
  QTest::qWait(300);
  ClipboardOwner next;
  ASSERT_TRUE(next.start(env, {QStringLiteral("bmp"), QStringLiteral("2")}));
  QElapsedTimer clock;
  clock.start();
  reader->askTargets();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty() && hasType(told.back(), "image/bmp"); }, 10000));
  EXPECT_LT(clock.elapsed(), 1000);
}

// Refused from the header before the rest is copied: through pieces (the owner hands over one
// piece and no more) and in one property. The next fetch, from a new owner, reads a whole bitmap
// in pieces.
TEST_F(SelectionReaderTest, HugeBitmapsAreRefusedFromTheirFirstBytes) {
  for (const QStringList& mode : {QStringList{QStringLiteral("bmp"), QStringLiteral("12000")}, QStringList{QStringLiteral("bigprop")}}) {
    ClipboardOwner owner;
    ASSERT_TRUE(owner.start(env, mode));
    const auto [picture, ms] = fetch();
    EXPECT_EQ(picture.outcome, Reader::Outcome::TooLarge) << mode.join(u' ').toStdString();
    EXPECT_LT(ms, 1000) << mode.join(u' ').toStdString();
    if (mode.front() == QLatin1String("bmp")) {
      EXPECT_LE(owner.served(), 64u * 1024);
    }
  }
  ClipboardOwner owner;
  ASSERT_TRUE(owner.start(env, {QStringLiteral("bmp"), QStringLiteral("300")}));
  const auto [picture, ms] = fetch();
  ASSERT_EQ(picture.outcome, Reader::Outcome::Read);
  EXPECT_EQ(picture.type, "image/bmp");
  expectServedBitmap(picture.bytes, 300);
}

// xclip's own transfers, in one property and (past its piece size) in pieces, come whole. One
// display each: a new xclip takes the clipboard from the last one only some time after it starts.
class PngReaderTest : public SelectionReaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(PngReaderTest, PngsOfAnotherProgramComeWhole) {
  const int side = GetParam();
  QImage image(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image.setPixel(x, y, QRandomGenerator::global()->generate());  // does not compress
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("p.png"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(png) == png.size());
  out.close();
  xclip(env, {QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), file});
  ASSERT_TRUE(offered("image/png"));

  const auto [picture, ms] = fetch();
  ASSERT_EQ(picture.outcome, Reader::Outcome::Read);
  EXPECT_EQ(picture.type, "image/png");
  EXPECT_TRUE(picture.bytes == std::vector<std::uint8_t>(png.begin(), png.end())) << picture.bytes.size() << " of " << png.size();
}

INSTANTIATE_TEST_SUITE_P(SmallAndInPieces, PngReaderTest, ::testing::Values(4, 700));

}  // namespace
}  // namespace tsl::e2e
