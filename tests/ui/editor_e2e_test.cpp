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
#include "icon/icon_sinks.h"

namespace {

class VirtualDisplay {
 public:
  // Xvfb chooses a free display number itself and writes it to its standard output, so that
  // tests running side by side never share a display.
  bool start() {
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted(5000)) return false;
    QByteArray number;
    while (!number.contains('\n') && xvfb_.waitForReadyRead(10000)) number += xvfb_.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    wm_.setProcessEnvironment(environment());
    wm_.start(QStringLiteral("openbox"), {});
    if (!wm_.waitForStarted(5000)) return false;
    QThread::msleep(500);
    return true;
  }
  ~VirtualDisplay() {
    for (QProcess* p : {&wm_, &xvfb_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(3000)) p->kill();
      p->waitForFinished(1000);
    }
  }
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
  }

 private:
  QString display_;
  QProcess xvfb_, wm_;
};

// xdotool on the display; its output, or empty after a failure or `timeoutMs`. A search gives
// up when a window vanishes under it (a dialog closing), so searches are repeated until they
// find something.
QString xdotool(const QProcessEnvironment& env, const QStringList& args, int timeoutMs = 15000) {
  QElapsedTimer clock;
  clock.start();
  const bool search = !args.isEmpty() && args.front() == QLatin1String("search");
  for (;;) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    const int left = std::max<int>(timeoutMs - static_cast<int>(clock.elapsed()), 1);
    if (!p.waitForFinished(left)) {
      p.kill();
      p.waitForFinished();
      return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (!search || !out.isEmpty() || clock.elapsed() >= timeoutMs) return out;
    QThread::msleep(100);
  }
}

bool peerToolsMissing() {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return true;
  return false;
}

// The editor on a display of its own with a configuration folder of its own.
class EditorSession {
  VirtualDisplay display_;  // outlives the editor

 public:
  bool prepare() {
    if (!display_.start() || !config.isValid()) return false;
    env = display_.environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    return true;
  }
  // Starts the editor, closes the first-start banner with Return (Close is its default button)
  // and returns the id of the main window whose title matches `title`, or empty.
  QString start(const QStringList& args, const QString& title) {
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(config.path());
    editor.start(QStringLiteral(TSL_BIN_DIR "/tessaline-icon-editor"), args);
    if (!editor.waitForStarted(5000)) return {};
    const QString banner = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                         QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         QStringLiteral("^Glazewick$")});
    if (banner.isEmpty()) return {};
    xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), banner.section(u'\n', 0, 0)});
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
    const QString main = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    return main.section(u'\n', 0, 0);
  }
  // Activates the window and presses the keys.
  void press(const QString& window, const QString& keys) {
    xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
  }

  QTemporaryDir config;
  QProcessEnvironment env;
  QProcess editor;
};

TEST(EditorEndToEndTest, ExitFromTheFileMenuWritesTheSettingsFile) {
  if (peerToolsMissing()) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  QProcess& editor = session.editor;
  QTemporaryDir& config = session.config;
  // A first start shows the banner; closing it with Return dismisses it for good.
  const QString id = session.start({}, QStringLiteral("Tessaline Icon Editor Lumo \\[ NO FILE \\]"));
  ASSERT_FALSE(id.isEmpty()) << "no main window";
  for (int attempt = 0; attempt < 5 && editor.state() == QProcess::Running; ++attempt) {
    session.press(id, QStringLiteral("alt+f"));
    QThread::msleep(300);
    xdotool(session.env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("x")});
    if (editor.waitForFinished(3000)) break;
  }
  if (editor.state() != QProcess::NotRunning) {
    editor.kill();
    editor.waitForFinished();
    FAIL() << "the editor did not exit";
  }
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(editor.exitCode(), 0);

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
  const auto before = tsl::fixture::readFile(icon);

  const QString id = session.start({QString::fromStdString(icon.string())},
                                   QStringLiteral("Tessaline Icon Editor Lumo \\[ My Icon.ico \\]"));
  ASSERT_FALSE(id.isEmpty()) << "the icon was not opened";
  bool written = false;
  for (int attempt = 0; attempt < 5 && !written; ++attempt) {
    session.press(id, QStringLiteral("ctrl+s"));
    for (int i = 0; i < 30 && !written; ++i) {
      QThread::msleep(100);
      written = tsl::fixture::readFile(icon) != before;
    }
  }
  editor.terminate();
  if (!editor.waitForFinished(5000)) editor.kill();
  editor.waitForFinished();
  ASSERT_TRUE(written) << "Ctrl+S wrote nothing";

  tsl::IconDocument saved;
  ASSERT_EQ(tsl::loadIconDocument(icon, saved, {}).error, tsl::GraphicError::Ok);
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
  original.slots[0] = tsl::test::patternImage(0, 6);
  original.slots[7] = tsl::test::patternImage(7, 7);
  const std::filesystem::path icon = (session.config.path() + QStringLiteral("/two.ico")).toStdString();
  tsl::test::writeDocument(icon, original);

  const QString id = session.start({QString::fromStdString(icon.string())},
                                   QStringLiteral("Tessaline Icon Editor Lumo \\[ two.ico \\]"));
  ASSERT_FALSE(id.isEmpty()) << "the icon was not opened";
  const QProcessEnvironment& env = session.env;
  auto key = [&](const QString& k) {
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), k});
    QThread::msleep(300);
  };
  // The list is the rightmost column; its first row (256 x 256, 152 pixels high) is at the top.
  const QString geometry = xdotool(env, {QStringLiteral("getwindowgeometry"), id});
  const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
  const int width = size.section(u'x', 0, 0).toInt();
  ASSERT_GT(width, 300) << geometry.toStdString();
  const QString x = QString::number(width - 70), y = QString::number(170);
  xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
  xdotool(env, {QStringLiteral("mousemove"), QStringLiteral("--window"), id, x, y});
  xdotool(env, {QStringLiteral("click"), QStringLiteral("1")});  // focus only: the highlight stays
  key(QStringLiteral("Down"));  // edit the 16 x 16, so that the 256 x 256 may go
  xdotool(env, {QStringLiteral("mousemove"), QStringLiteral("--window"), id, x, y});
  xdotool(env, {QStringLiteral("click"), QStringLiteral("3")});
  QThread::msleep(500);
  key(QStringLiteral("Down"));  // "Delete this resolution", the menu's first item
  key(QStringLiteral("Return"));
  const QString modified = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("\\[ two.ico\\* \\]")}, 5000);
  EXPECT_FALSE(modified.isEmpty()) << "the title shows no unsaved change";

  session.press(id, QStringLiteral("alt+f"));
  QThread::msleep(300);
  key(QStringLiteral("x"));
  const QString question = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^Message$")});
  ASSERT_FALSE(question.isEmpty()) << "no unsaved-changes question";
  xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), question.section(u'\n', 0, 0)});
  key(QStringLiteral("y"));  // Yes, without Alt
  const bool ended = editor.waitForFinished(10000);
  if (!ended) {
    editor.kill();
    editor.waitForFinished();
  }
  ASSERT_TRUE(ended) << "the editor did not exit";

  tsl::IconDocument saved;
  ASSERT_EQ(tsl::loadIconDocument(icon, saved, {}).error, tsl::GraphicError::Ok);
  EXPECT_FALSE(saved.occupied(0));
  ASSERT_TRUE(saved.occupied(7));
  EXPECT_EQ(saved.slots[7], original.slots[7]);
}

}  // namespace
