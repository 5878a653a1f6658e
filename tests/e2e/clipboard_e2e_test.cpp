// The real editor beside another program that holds the clipboard and never answers, or that
// offers a huge bitmap: the window never waits for it longer than Paste allows.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "e2e/clipboard_peer.h"
#include "e2e/editor_session.h"

using namespace tsl::e2e;

namespace {

class ClipboardEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peerToolsMissing({"xclip"})) GTEST_SKIP() << "Xvfb, openbox, xdotool or xclip is not installed";
    ASSERT_TRUE(session.prepare());
  }
  void TearDown() override {
    if (session.editor.state() != QProcess::NotRunning) session.quit();
  }
  // The owner in `mode` on the clipboard, then the editor on an unmodified 32 x 32 icon.
  void start(const QStringList& mode) {
    ASSERT_TRUE(owner.start(session.env, mode));
    ASSERT_TRUE(session.writeSettings("[Tessaline]\nShowStartupBanner = 1\n"));
    const std::filesystem::path icon = (session.config.path() + QStringLiteral("/clip.ico")).toStdString();
    tsl::test::writeDocument(icon, iconOf([](int x, int y) { return tsl::makePixel(10 * x, 10 * y, 90, 255); }));
    window = session.start({QString::fromStdString(icon.string())}, QStringLiteral("Tessaline Icon Editor Lumo \\[ clip.ico \\]"));
    ASSERT_FALSE(window.isEmpty()) << "the editor did not show the icon";
    started.start();
  }
  void key(const QString& keys) { xdotool(session.env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}); }
  // Ctrl+V: the message box that answers it, and the milliseconds it took to show.
  std::pair<QString, qint64> paste() {
    xdotool(session.env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QElapsedTimer clock;
    clock.start();
    key(QStringLiteral("ctrl+v"));
    const QString box = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QStringLiteral("^Message$")}, 15000);
    return {box.section(u'\n', 0, 0), clock.elapsed()};
  }
  // A message box's text, as the user can select and copy it.
  QString textOf(const QString& box) {
    xdotool(session.env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    xdotool(session.env, {QStringLiteral("mousemove"), QStringLiteral("--window"), box, QStringLiteral("70"), QStringLiteral("24"),
                          QStringLiteral("click"), QStringLiteral("1")});
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("ctrl+c"));
    QThread::msleep(300);
    return QString::fromUtf8(xclip(session.env, {QStringLiteral("-o")}));
  }
  // Alt+F4 on the unmodified icon: the milliseconds until the editor ended, or -1.
  qint64 closeTime() {
    xdotool(session.env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QElapsedTimer clock;
    clock.start();
    key(QStringLiteral("alt+F4"));
    if (!session.editor.waitForFinished(15000)) {
      session.quit();
      return -1;
    }
    return clock.elapsed();
  }

  EditorSession session;
  ClipboardOwner owner;
  QString window;
  QElapsedTimer started;
};

TEST_F(ClipboardEndToEndTest, AHungOwnerDoesNotHoldUpClosing) {
  start({QStringLiteral("hung")});
  const qint64 ms = closeTime();
  ASSERT_GE(ms, 0) << "the editor did not end";
  EXPECT_LT(ms, 2000);
}

// Paste is on once the owner has failed to say what it holds, so that Paste can say why.
TEST_F(ClipboardEndToEndTest, PasteFromAHungOwnerSaysItDoesNotAnswer) {
  start({QStringLiteral("hung")});
  QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 3000 - started.elapsed())));
  const auto [box, ms] = paste();
  ASSERT_FALSE(box.isEmpty()) << "Ctrl+V showed nothing";
  EXPECT_LT(ms, 3000);
  EXPECT_EQ(textOf(box), QStringLiteral("The program that holds the clipboard does not answer"));
  session.press(box, QStringLiteral("Return"));
  const qint64 closing = closeTime();
  ASSERT_GE(closing, 0) << "the editor did not end";
  EXPECT_LT(closing, 2000);
}

// A 12000 x 12000 bitmap is refused from its header; the owner hands over no more than its first piece.
TEST_F(ClipboardEndToEndTest, AHugeBitmapIsRefusedAtOnce) {
  start({QStringLiteral("bmp"), QStringLiteral("12000")});
  QThread::msleep(500);  // the owner's answer to what it holds
  const auto [box, ms] = paste();
  ASSERT_FALSE(box.isEmpty()) << "Ctrl+V showed nothing";
  EXPECT_LT(ms, 1000);
  EXPECT_LE(owner.served(), 64u * 1024);
  EXPECT_EQ(textOf(box), QStringLiteral("Unable to paste: the picture is larger than 100 million pixels or 16384 pixels on a side"));
}

}  // namespace
