// File > Check icon in the real program on a virtual display, driven with the keyboard; the
// report reaches the desktop's clipboard with the window's Copy (Ctrl+C).
#include <gtest/gtest.h>

#include <QProcess>

#include "e2e/editor_session.h"

using namespace tsl::e2e;

namespace {

QString clipboardText(const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
  if (!p.waitForFinished(15000)) p.kill();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A 32 x 32 icon alone lacks 16 (and 24, 48 and 256) of the usual sizes.
TEST(CheckEndToEnd, CheckIconOnAnIconWithoutItsSixteenSaysItLacks16) {
  if (peerToolsMissing({"import", "xclip"})) GTEST_SKIP() << "Xvfb, openbox, xdotool, import or xclip is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  const OpenedIcon o = openIcon(session, "[Tessaline]\nShowStartupBanner = 1\n",
                                iconOf([](int x, int y) { return tsl::makePixel(40 + x, 60 + y, 200, 255); }),
                                QStringLiteral("no16.ico"), qRgb(40, 60, 200));
  ASSERT_TRUE(shown(o));

  QString check;
  for (int attempt = 0; attempt < 3 && check.isEmpty(); ++attempt) {
    session.press(o.window, QStringLiteral("alt+f"));
    QThread::msleep(300);
    xdotool(session.env, {QStringLiteral("key"), QStringLiteral("c")});
    check = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QStringLiteral("^Check icon$")},
                    5000);
  }
  ASSERT_FALSE(check.isEmpty()) << "File > Check icon opened no window";
  QString report;
  for (int attempt = 0; attempt < 5 && !report.contains(QLatin1String("lacks")); ++attempt) {
    session.press(check.section(u'\n', 0, 0), QStringLiteral("ctrl+c"));
    QThread::msleep(300);
    report = clipboardText(session.env);
  }
  EXPECT_TRUE(report.startsWith(QStringLiteral("no16.ico as it would be saved now: clean\n"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("\nlacks 16, 24, 48, 256\n"))) << report.toStdString();
  session.quit();
}

}  // namespace
