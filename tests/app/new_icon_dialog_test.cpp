// The New dialog on its own: its OK rule, its fields and what it leaves in the preferences.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "ui/messages.h"
#include "app/new_icon_dialog.h"

namespace tsl {
namespace {

TEST(NewIconDialog, OkIsDisabledWhileNoSizeIsTicked) {
  NewIconDialog dialog(NewIconRequest{0x04, 255, 0}, nullptr);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("NewObjectBox"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New"));
  EXPECT_EQ(dialog.sizeBox(2)->text(), QStringLiteral("96 x 96"));
  EXPECT_EQ(findControl(&dialog, 202), dialog.sizeBox(2));
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  dialog.sizeBox(2)->setChecked(false);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  dialog.sizeBox(7)->setChecked(true);
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  EXPECT_EQ(dialog.request().resolutions, 0x80u);

  NewIconDialog none(NewIconRequest{0, 255, 0}, nullptr);
  EXPECT_FALSE(none.okButton()->isEnabled());
}

TEST(NewIconDialog, AnAlphaOf300IsTakenAs255) {
  NewIconDialog dialog(NewIconRequest{}, nullptr);
  QLineEdit* edit = dialog.alphaField()->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("300"));
  dialog.alphaField()->interpretText();
  EXPECT_EQ(dialog.request().alphaLevel, 255);
}

// Runs askForNewIcon, doing `inside` to the dialog once it is up.
std::optional<NewIconRequest> runDialog(Preferences& prefs, std::function<void(NewIconDialog&)> inside,
                                        const ColourChooser& chooser) {
  QTimer::singleShot(0, [inside] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<NewIconDialog*>(w); d && d->isVisible()) return inside(*d);
    ADD_FAILURE() << "no New dialog";
  });
  return askForNewIcon(nullptr, prefs, [] {}, chooser);
}

TEST(NewIconDialog, CancelKeepsTheThreeValuesAndOkStoresThem) {
  Preferences prefs;
  prefs.newObjectResolutions = 0x3C;
  prefs.newObjectAlphaLevel = 99;
  prefs.newObjectFillColor = 0x010203;
  const ColourChooser chooser = [](QWidget*, std::uint32_t) { return std::optional<std::uint32_t>(0xFFFFFF); };

  const auto cancelled = runDialog(prefs, [](NewIconDialog& d) {
    EXPECT_EQ(d.alphaField()->value(), 99);
    EXPECT_EQ(d.backgroundButton()->colour(), 0x010203u);
    EXPECT_TRUE(d.sizeBox(2)->isChecked());
    EXPECT_FALSE(d.sizeBox(1)->isChecked());
    d.backgroundButton()->click();  // the background changes in the dialog only
    EXPECT_EQ(d.backgroundButton()->colour(), 0xFFFFFFu);
    d.sizeBox(0)->setChecked(true);
    d.cancelButton()->click();
  }, chooser);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(prefs.newObjectResolutions, 0x3C);
  EXPECT_EQ(prefs.newObjectAlphaLevel, 99);
  EXPECT_EQ(prefs.newObjectFillColor, 0x010203u);

  const auto chosen = runDialog(prefs, [](NewIconDialog& d) {
    d.backgroundButton()->click();
    d.sizeBox(0)->setChecked(true);
    d.alphaField()->setValue(0);
    d.okButton()->click();
  }, chooser);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (NewIconRequest{0x3D, 0, 0xFFFFFF}));
  EXPECT_EQ(prefs.newObjectResolutions, 0x3D);
  EXPECT_EQ(prefs.newObjectAlphaLevel, 0);
  EXPECT_EQ(prefs.newObjectFillColor, 0xFFFFFFu);
}

}  // namespace
}  // namespace tsl
