// How each entry is stored, chosen per size in Save as on the real editor, checked in the bytes
// of the written file.
#include <QThread>

#include "e2e/editor_session.h"
#include "icon/icon_sinks.h"

namespace tsl::e2e {
namespace {

// An icon whose 256 x 256 is a PNG and whose 32 x 32 and 16 x 16 are bitmaps: in Save as the
// 32 x 32 is ticked with the keyboard (Alt+P reaches the first size, Tab the next), and the
// file comes out with a PNG 256, a PNG 32 and a bitmap 16.
TEST(StorageEndToEndTest, SaveAsWritesTheStorageChosenPerSize) {
  if (peerToolsMissing()) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  ASSERT_TRUE(session.writeSettings("[Tessaline]\nShowStartupBanner = 1\n"));
  IconDocument icon;
  for (const int row : {0, 5, 7}) icon.slots[row] = test::patternImage(row, static_cast<std::uint32_t>(row) + 1);
  const std::filesystem::path dir = session.config.path().toStdString();
  test::writeDocument(dir / "mixed.ico", test::storedAsPng(icon, {0}));
  const QString id = session.start({QString::fromStdString((dir / "mixed.ico").string())},
                                   QStringLiteral("Tessaline Icon Editor Lumo \\[ mixed.ico \\]"));
  ASSERT_FALSE(id.isEmpty());
  session.press(id, QStringLiteral("ctrl+shift+s"));
  const QString dialog = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Save as$")})
                             .section(u'\n', 0, 0);
  ASSERT_FALSE(dialog.isEmpty());
  QThread::msleep(700);
  session.press(dialog, QStringLiteral("ctrl+a"));
  xdotool(session.env, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("chosen.ico")});
  session.press(dialog, QStringLiteral("alt+p"));
  session.press(dialog, QStringLiteral("Tab"));
  session.press(dialog, QStringLiteral("space"));
  session.press(dialog, QStringLiteral("Return"));
  const std::filesystem::path chosen = dir / "chosen.ico";
  for (int i = 0; i < 50 && !std::filesystem::exists(chosen); ++i) QThread::msleep(100);
  session.quit();
  ASSERT_TRUE(std::filesystem::exists(chosen));
  EXPECT_EQ(test::pngEntriesOfFile(fixture::readFile(chosen)), (std::vector<bool>{true, true, false}));
  IconDocument saved;
  ASSERT_EQ(loadIconDocument(chosen, saved, {}).read, 3);
  for (const int row : {0, 5, 7})
    EXPECT_EQ(bitmap32(*saved.slots[row]), bitmap32(*icon.slots[row])) << "row " << row << ": the pixels as they were";
}

}  // namespace
}  // namespace tsl::e2e
