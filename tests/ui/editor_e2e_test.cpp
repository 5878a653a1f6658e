// The real program on a virtual display with a window manager, driven from the keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "document/document_fixture.h"
#include "ui/editor_session.h"
#include "icon/icon_sinks.h"

using namespace tsl::e2e;

namespace {

// On a first start, File > Exit must end the editor normally and write the settings, including the
// dismissed banner and the window placement.
TEST(EditorEndToEndTest, ExitFromTheFileMenuWritesTheSettingsFile) {
  // Skipped rather than failed where the display tools cannot be run.
  if (peerToolsMissing()) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  QProcess& editor = session.editor;
  QTemporaryDir& config = session.config;
  // A first start shows the banner; closing it with Return dismisses it for good.
  const QString id = session.start({}, QStringLiteral("Tessaline Icon Editor Lumo \\[ NO FILE \\]"));
  ASSERT_FALSE(id.isEmpty()) << "no main window";
  // The keys may arrive before the menu takes them, so Alt+F then X is repeated up to five times
  // while the editor runs, each attempt waiting up to 3 seconds for it to exit.
  for (int attempt = 0; attempt < 5 && editor.state() == QProcess::Running; ++attempt) {
    session.press(id, QStringLiteral("alt+f"));
    QThread::msleep(300);
    xdotool(session.env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("x")});
    if (editor.waitForFinished(3000)) break;
  }
  if (editor.state() != QProcess::NotRunning) {
    // The editor is ended before the failure is reported, so no process is left running.
    editor.kill();
    editor.waitForFinished();
    FAIL() << "the editor did not exit";
  }
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(editor.exitCode(), 0);

  // prepare pointed XDG_CONFIG_HOME at the session's temporary folder, so the settings file is
  // looked for there.
  QFile file(config.path() + QStringLiteral("/Velmara/TSL Icon Editor Lumo 11.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no settings file";
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral(";TessalineReziVadi"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("[Tessaline]")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nShowStartupBanner = 0")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nStartMaximized = 0")));
  // The placement of a first start on a 1600 x 1000 screen: 24, 24, 1552, 952.
  EXPECT_TRUE(text.contains(QStringLiteral("\nStickyWindowLeft = 24"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nStickyWindowTop = 24"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nStickyWindowRight = 1552"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nStickyWindowBottom = 952"))) << text.toStdString();
}

}  // namespace

namespace {

// Ctrl+S on an icon named on the command line writes it back with the same images.
TEST(EditorEndToEndTest, AnIconFromTheCommandLineSavesWithCtrlS) {
  if (peerToolsMissing()) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  QProcess& editor = session.editor;

  // Written with PNG entries; the editor writes bitmap entries, so the bytes change and the
  // images must not.
  tsl::IconDocument original;
  original.slots[1] = tsl::test::patternImage(1, 3);
  original.slots[5] = tsl::test::patternImage(5, 4);
  original.slots[7] = tsl::test::patternImage(7, 5);
  const std::filesystem::path icon = (session.config.path() + QStringLiteral("/My Icon.ico")).toStdString();
  tsl::test::writeDocument(icon, original, true);
  // The file's bytes are kept so that a save is detected by a change of content.
  const auto before = tsl::fixture::readFile(icon);

  const QString id = session.start({QString::fromStdString(icon.string())},
                                   QStringLiteral("Tessaline Icon Editor Lumo \\[ My Icon.ico \\]"));
  ASSERT_FALSE(id.isEmpty()) << "the icon was not opened";
  bool written = false;
  // Up to five Ctrl+S presses, each followed by polling the file every 100 ms for 3 seconds.
  for (int attempt = 0; attempt < 5 && !written; ++attempt) {
    session.press(id, QStringLiteral("ctrl+s"));
    for (int i = 0; i < 30 && !written; ++i) {
      QThread::msleep(100);
      written = tsl::fixture::readFile(icon) != before;
    }
  }
  editor.terminate();
  // Kill follows only if the editor has not ended within 5 seconds of terminate.
  if (!editor.waitForFinished(5000)) editor.kill();
  editor.waitForFinished();
  // Checked after the editor has ended, so a failed assertion leaves no process behind.
  ASSERT_TRUE(written) << "Ctrl+S wrote nothing";

  tsl::IconDocument saved;
  ASSERT_EQ(tsl::loadIconDocument(icon, saved, {}).error, tsl::GraphicError::Ok);
  // The images are compared slot by slot rather than as bytes, since the entry format changes on
  // saving.
  EXPECT_EQ(saved.slots, original.slots);
}

}  // namespace

namespace {

// A resolution deleted, then File > Exit answered with Y: the file is saved without it.
TEST(EditorEndToEndTest, ExitAfterDeletingAResolutionSavesWithoutIt) {
  if (peerToolsMissing()) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  QProcess& editor = session.editor;

  tsl::IconDocument original;
  // The test deletes slot 0, the list's first row, and expects slot 7 to survive unchanged.
  original.slots[0] = tsl::test::patternImage(0, 6);
  original.slots[7] = tsl::test::patternImage(7, 7);
  const std::filesystem::path icon = (session.config.path() + QStringLiteral("/two.ico")).toStdString();
  tsl::test::writeDocument(icon, original);

  const QString id = session.start({QString::fromStdString(icon.string())},
                                   QStringLiteral("Tessaline Icon Editor Lumo \\[ two.ico \\]"));
  ASSERT_FALSE(id.isEmpty()) << "the icon was not opened";
  const QProcessEnvironment& env = session.env;
  // Each key is followed by a 300 ms pause so the editor can react before the next one.
  auto key = [&](const QString& k) {
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), k});
    QThread::msleep(300);
  };
  // The list is the rightmost column; its first row (256 x 256, 152 pixels high) is at the top.
  const QString geometry = xdotool(env, {QStringLiteral("getwindowgeometry"), id});
  // Takes the "WxH" text after "Geometry: " on its line; for "Geometry: 800x600" the width is 800
  // and the click lands at x = 730.
  const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
  const int width = size.section(u'x', 0, 0).toInt();
  ASSERT_GT(width, 300) << geometry.toStdString();
  // The point is 70 pixels in from the window's right edge and 170 down from its top.
  const QString x = QString::number(width - 70), y = QString::number(170);
  xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
  xdotool(env, {QStringLiteral("mousemove"), QStringLiteral("--window"), id, x, y});
  xdotool(env, {QStringLiteral("click"), QStringLiteral("1")});  // focus only: the highlight stays
  key(QStringLiteral("Down"));  // edit the 16 x 16, so that the 256 x 256 may go
  xdotool(env, {QStringLiteral("mousemove"), QStringLiteral("--window"), id, x, y});
  // A right click opens the row's context menu; the pause lets it appear before the keys.
  xdotool(env, {QStringLiteral("click"), QStringLiteral("3")});
  QThread::msleep(500);
  key(QStringLiteral("Down"));  // "Delete this resolution", the menu's first item
  key(QStringLiteral("Return"));
  // While there are unsaved changes, the title shows an asterisk after the file name, escaped here
  // with the brackets for the regular expression.
  const QString modified = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("\\[ two.ico\\* \\]")}, 5000);
  EXPECT_FALSE(modified.isEmpty()) << "the title shows no unsaved change";

  session.press(id, QStringLiteral("alt+f"));
  QThread::msleep(300);
  key(QStringLiteral("x"));
  const QString question = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^Message$")});
  ASSERT_FALSE(question.isEmpty()) << "no unsaved-changes question";
  // A search may give several ids, one per line; only the first is activated.
  xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), question.section(u'\n', 0, 0)});
  key(QStringLiteral("y"));  // Yes, without Alt
  // The save and the exit together get up to 10 seconds.
  const bool ended = editor.waitForFinished(10000);
  if (!ended) {
    editor.kill();
    editor.waitForFinished();
  }
  ASSERT_TRUE(ended) << "the editor did not exit";

  tsl::IconDocument saved;
  ASSERT_EQ(tsl::loadIconDocument(icon, saved, {}).error, tsl::GraphicError::Ok);
  // Slot 0 must be gone and slot 7 must keep its pixels.
  EXPECT_FALSE(saved.occupied(0));
  ASSERT_TRUE(saved.occupied(7));
  EXPECT_EQ(saved.slots[7], original.slots[7]);
}

}  // namespace
