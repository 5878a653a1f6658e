// Start-up of the real program on a virtual display: what lies in the folder it is started
// from, and names on its command line that are not plain text.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include "document/document_fixture.h"
#include "e2e/editor_session.h"
#include "support/bundle_fixture.h"

using namespace tsl::e2e;

namespace {

const QRgb kGreen = qRgb(10, 200, 30);

tsl::IconDocument greenIcon() {
  return iconOf([](int, int) { return tsl::makePixel(10, 200, 30, 255); });
}

// A crafted TESSAL.EXE in the folder the editor is started from is none of its business: the
// editor takes the bundle beside it, shows the banner and the icon, and keeps running, also
// when About reads the bundle again.
TEST(StartupEndToEndTest, ACraftedBundleInTheCurrentFolderIsNotTaken) {
  if (peerToolsMissing({"import"})) GTEST_SKIP() << "Xvfb, openbox, xdotool or import is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  QFile crafted(session.config.path() + QStringLiteral("/TESSAL.EXE"));  // the editor's current folder
  ASSERT_TRUE(crafted.open(QIODevice::WriteOnly));
  crafted.write(QByteArray::fromStdString(tsl::test::craftedBundle()));
  crafted.close();

  const OpenedIcon o = openIcon(session, "[Tessaline]\nShowStartupBanner = 1\n", greenIcon(),
                                QStringLiteral("start.ico"), kGreen);
  ASSERT_TRUE(shown(o));
  session.press(o.window, QStringLiteral("alt+h"));
  QThread::msleep(300);
  xdotool(session.env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("a")});
  const QString about = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                              QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                              QStringLiteral("^About Tessaline Icon Editor Lumo$")});
  EXPECT_FALSE(about.isEmpty()) << "no About box";
  if (!about.isEmpty()) session.press(about.section(u'\n', 0, 0), QStringLiteral("Return"));
  QThread::msleep(1000);
  EXPECT_EQ(session.editor.state(), QProcess::Running) << "the editor ended";
  session.quit();
}

// `bytes` as one argument, byte for byte: QProcess would pass text as UTF-8, so the shell's
// printf writes the bytes.
QStringList rawArgument(const std::string& bytes) {
  QString escaped;
  for (unsigned char c : bytes) {
    if (c == '\\')
      escaped += QStringLiteral("\\\\");
    else if (c < 0x20 || c >= 0x7f)
      escaped += QStringLiteral("\\0%1").arg(c, 3, 8, QLatin1Char('0'));
    else
      escaped += QLatin1Char(c);
  }
  return {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\""),
          QStringLiteral(TSL_BIN_DIR "/tessaline-icon-editor"), escaped};
}

// A double quote is part of a name, and a name whose bytes are not UTF-8 reaches the file as it
// is: both open from the command line; the title shows the second with U+FFFD.
TEST(StartupEndToEndTest, NamesWithAQuoteOrBytesThatAreNotUtf8OpenFromTheCommandLine) {
  if (peerToolsMissing({"import"})) GTEST_SKIP() << "Xvfb, openbox, xdotool or import is not installed";
  const std::pair<std::string, QString> names[] = {
      {"q\"uote.ico", QStringLiteral("q\"uote\\.ico")},
      {"bad\xff\xfename.ico", QStringLiteral("bad.+name\\.ico")},
  };
  for (const auto& [name, pattern] : names) {
    EditorSession session;
    ASSERT_TRUE(session.prepare());
    ASSERT_TRUE(session.writeSettings("[Tessaline]\nShowStartupBanner = 1\n"));
    const std::filesystem::path icon = std::filesystem::path(session.config.path().toStdString()) / name;
    tsl::test::writeDocument(icon, greenIcon());
    const QString window =
        session.start(rawArgument(icon.string()), QStringLiteral("Tessaline Icon Editor Lumo \\[ %1 \\]").arg(pattern),
                      QStringLiteral("/bin/sh"));
    EXPECT_FALSE(window.isEmpty()) << name << " was not opened";
    if (!window.isEmpty()) {
      xdotool(session.env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
      QThread::msleep(500);
      const QImage shot = screenshot(session.env, session.config.path() + QStringLiteral("/shot.png"));
      EXPECT_GE(findColour(shot, kGreen).x(), 0) << name << ": the image is not on the canvas";
    }
    session.quit();
    std::filesystem::remove(icon);  // QTemporaryDir cannot remove a name that is not UTF-8
  }
}

}  // namespace
