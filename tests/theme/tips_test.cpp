/*
 * Tests attachTip and attachHover on real, shown widgets. A tip window is found among the
 * top-level widgets by its class name and owner, and mouse moves are sent to the control directly
 * as events. The tests check when the tip shows and hides and where it appears, that no tip window
 * is made when tips are off or the text is empty, and when hover marks a control hot.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "theme/tips.h"

namespace tsl {
namespace {

// Returns the first matching top-level widget, or null; the tests use null to tell that no tip
// window was made.
QWidget* tipOf(QWidget* owner) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(kTipClassName) && w->parentWidget() == owner) return w;
  return nullptr;
}

void move(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
  // The event reports no button as the cause, with `buttons` as the ones held.
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(TipsTest, TipShowsAfterTheWaitAndAPressHidesItAtOnce) {
  QWidget owner;
  owner.resize(300, 200);
  auto* button = new QPushButton(QStringLiteral("b"), &owner);
  button->setGeometry(10, 10, 40, 30);
  owner.show();
  // The later tests show that a first field of 0 makes no tip window and a third field of 0 makes
  // no hover.
  attachTip(&owner, button, QStringLiteral("Opens an existing graphic."), {30, 8, 1});
  QWidget* tip = tipOf(&owner);
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());

  move(button, {5, 5});
  EXPECT_FALSE(tip->isVisible());
  // QTRY keeps processing events for up to 2 seconds, so the timer that shows the tip can fire.
  QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 2000);
  // Below the button's bottom edge, 12 pixels right of its left edge.
  EXPECT_EQ(tip->pos(), button->mapToGlobal(QPoint(12, button->height() + 1)));
  EXPECT_GT(tip->width(), QFontMetrics(tip->font()).horizontalAdvance(QStringLiteral("Opens")));

  QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
  EXPECT_FALSE(tip->isVisible());
  QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});

  // A move with a button held, or outside the control, wants no tip.
  move(button, {5, 5}, Qt::LeftButton);
  // qWait processes events for 80 ms, time in which a tip would show if the move with a held
  // button had started its timer.
  QTest::qWait(80);
  EXPECT_FALSE(tip->isVisible());
}

TEST(TipsTest, NoTipWindowsWhenTipsAreOffOrTheTextIsEmpty) {
  QWidget owner;
  auto* button = new QPushButton(&owner);
  attachTip(&owner, button, QStringLiteral("text"), {0, 8, 1});
  // The first call has tips off, the second has empty text; neither may make a window.
  attachTip(&owner, button, QString(), {250, 8, 1});
  EXPECT_EQ(tipOf(&owner), nullptr);
}

TEST(TipsTest, HoverFeedbackLightsTheControlUntilThePointerLeaves) {
  QWidget owner;
  auto* button = new QPushButton(&owner);
  button->setGeometry(0, 0, 40, 30);
  owner.show();
  attachHover(button, {250, 8, 1});
  EXPECT_FALSE(isHot(button));
  move(button, {3, 3});
  EXPECT_TRUE(isHot(button));
  // A Leave event alone must clear the hot state.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_FALSE(isHot(button));

  auto* plain = new QPushButton(&owner);
  attachHover(plain, {250, 8, 0});
  move(plain, {3, 3});
  EXPECT_FALSE(isHot(plain));
}

}  // namespace
}  // namespace tsl
