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

#include "app/document_fixture.h"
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

TEST(EditorEndToEndTest, ExitFromTheFileMenuWritesTheSettingsFile) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  VirtualDisplay display;
  ASSERT_TRUE(display.start());
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  QProcessEnvironment env = display.environment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

  QProcess editor;
  editor.setProcessEnvironment(env);
  editor.setWorkingDirectory(config.path());
  editor.start(QStringLiteral(TSL_BIN_DIR "/tessaline-icon-editor"), {});
  ASSERT_TRUE(editor.waitForStarted(5000));

  // A first start shows the banner; Close (its default button) dismisses it for good.
  const QString banner = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                       QStringLiteral("^Glazewick$")});
  ASSERT_FALSE(banner.isEmpty()) << "no banner";
  xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), banner.section(u'\n', 0, 0)});
  xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});

  const QString main = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                     QStringLiteral("Tessaline Icon Editor Lumo \\[ NO FILE \\]")});
  ASSERT_FALSE(main.isEmpty()) << "no main window";
  const QString id = main.section(u'\n', 0, 0);
  for (int attempt = 0; attempt < 5 && editor.state() == QProcess::Running; ++attempt) {
    xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+f")});
    QThread::msleep(300);
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("x")});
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
  for (const char* tool : {"Xvfb", "openbox", "xdotool"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  VirtualDisplay display;
  ASSERT_TRUE(display.start());
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  QProcessEnvironment env = display.environment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

  // Written with PNG entries; the editor writes bitmap entries, so the bytes change and the
  // images must not.
  tsl::IconDocument original;
  original.slots[1] = tsl::test::patternImage(1, 3);
  original.slots[5] = tsl::test::patternImage(5, 4);
  original.slots[7] = tsl::test::patternImage(7, 5);
  const std::filesystem::path icon = (config.path() + QStringLiteral("/My Icon.ico")).toStdString();
  tsl::test::writeDocument(icon, original, true);
  const auto before = tsl::fixture::readFile(icon);

  QProcess editor;
  editor.setProcessEnvironment(env);
  editor.setWorkingDirectory(config.path());
  editor.start(QStringLiteral(TSL_BIN_DIR "/tessaline-icon-editor"), {QString::fromStdString(icon.string())});
  ASSERT_TRUE(editor.waitForStarted(5000));

  const QString banner = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                       QStringLiteral("^Glazewick$")});
  ASSERT_FALSE(banner.isEmpty()) << "no banner";
  xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), banner.section(u'\n', 0, 0)});
  xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});

  const QString main = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                     QStringLiteral("Tessaline Icon Editor Lumo \\[ My Icon.ico \\]")});
  ASSERT_FALSE(main.isEmpty()) << "the icon was not opened";
  const QString id = main.section(u'\n', 0, 0);
  bool written = false;
  for (int attempt = 0; attempt < 5 && !written; ++attempt) {
    xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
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
