// File > Setup in the real editor on a virtual display, through the keyboard as a user drives
// it: the undo levels set to 3 reach the family file, whose other lines stay.
#include <gtest/gtest.h>

#include <fstream>

#include <QThread>

#include "config/config_paths.h"
#include "e2e/editor_session.h"
#include "platform/small_file.h"

namespace {

using namespace tsl::e2e;

TEST(SetupEndToEndTest, UndoLevelsSetInSetupReachTheFamilyFileAndStay) {
  if (peerToolsMissing()) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  ASSERT_TRUE(session.writeSettings("[Tessaline]\nShowStartupBanner = 1\nSetupPageIndex = 1\n"));
  const std::filesystem::path family = (session.config.path() + QStringLiteral("/Velmara/Tessaline 11.ini")).toStdString();
  std::ofstream(family) << "; the family's own\n[Tessaline]\nTipWait = 300\nUndoLevels = 10\n";
  const QString title = QStringLiteral("Tessaline Icon Editor Lumo \\[ NO FILE \\]");
  const QString id = session.start({}, title);
  ASSERT_FALSE(id.isEmpty());
  session.press(id, QStringLiteral("alt+f"));
  QThread::msleep(300);
  xdotool(session.env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("t")});
  const QString setup = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QStringLiteral("^Setup$")});
  ASSERT_FALSE(setup.isEmpty()) << "File > Setup opened no window";
  QThread::msleep(700);
  // The Editing page was the last shown; Alt+U reaches its undo levels.
  for (const char* keys : {"alt+u", "ctrl+a", "3", "Return"}) {
    session.press(setup.section(u'\n', 0, 0), QLatin1String(keys));
    QThread::msleep(200);
  }
  QThread::msleep(500);
  session.quit();
  const std::string text = tsl::readSmallFile(family, 1 << 16).value_or("");
  EXPECT_NE(text.find("UndoLevels = 3"), std::string::npos) << text;
  EXPECT_NE(text.find("; the family's own"), std::string::npos) << text;
  EXPECT_NE(text.find("TipWait = 300"), std::string::npos) << text;

  // Started again and closed: the file keeps what Setup wrote.
  ASSERT_FALSE(session.start({}, title).isEmpty());
  session.quit();
  EXPECT_EQ(tsl::readSmallFile(family, 1 << 16).value_or(""), text);
}

}  // namespace
