/*
 * Drives a real SettingsWindow against a FakeCanvas listener, an OpenDocument and plain client and
 * tool widgets. The tests check layout, per-tool visibility, slider clamping, the brush rebuild
 * timer, picked colours, tolerance and document enabling, listener notifications, the font list,
 * typed numbers, the brush preview and whether texts fit. Controls are reached through
 * window->control(id), using the same ids as the binding tables. choose() sets the fake's current
 * tool and then calls refresh(), so the window re-reads the tool from the listener. Tests that
 * depend on the timer wait out kSettingsTimerMs before reading what the fake heard.
 */
#include "editor/settings_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "document/open_document.h"

namespace tsl {
namespace {

// The canvas as the settings window sees it: it writes down what it hears.
enum class Heard { Grid, Settings, Brush };
// Each notification is appended in arrival order, so tests can check counts as well as the exact
// sequence.
class FakeCanvas : public SettingsListener {
 public:
  int currentTool() const override { return current; }
  QWidget* activeToolWindow() const override { return tool; }
  void gridChanged() override { heard.push_back(Heard::Grid); }
  void toolSettingsChanged() override { heard.push_back(Heard::Settings); }
  void brushChanged() override { heard.push_back(Heard::Brush); }
  int count(Heard h) const { return static_cast<int>(std::count(heard.begin(), heard.end(), h)); }

  // Starts with no tool; choose() changes it.
  int current = kNoTool;
  QWidget* tool = nullptr;
  std::vector<Heard> heard;
};

class SettingsWindowTest : public ::testing::Test {
 protected:
  SettingsWindowTest() {
    // The document is opened before the window is built, so the document controls start out
    // enabled.
    document.open(IconDocument{}, "/icons/a.ico", true, false);
    canvas.tool = &tool;
    window = new SettingsWindow(settings, document, canvas, &client);
    window->resize(240, 560);
    deliverQueuedCalls();
  }

  // refresh() must follow the change, because the window learns the tool only by asking the
  // listener.
  void choose(int t) {
    canvas.current = t;
    window->refresh();
  }
  QScrollBar* slider(int id) { return static_cast<QScrollBar*>(window->control(id)); }
  QString text(int id) { return static_cast<QLabel*>(window->control(id))->text(); }
  // The number beside a slider.
  int shown(int id) { return static_cast<QSpinBox*>(window->control(id))->value(); }
  // One timer period plus 150 ms of slack, long enough for a restarted timer to fire.
  void waitForTimers() { QTest::qWait(kSettingsTimerMs + 150); }

  ToolSettings settings;
  OpenDocument document;
  FakeCanvas canvas;
  QWidget client;
  QWidget tool;
  // A raw pointer; the last test detaches the window from client and deletes it itself.
  SettingsWindow* window;
};

TEST_F(SettingsWindowTest, SlidersCarryTheirRangeLabelAndValueDisplay) {
  EXPECT_EQ(window->objectName(), QLatin1String(kSettingsClassName));
  EXPECT_EQ(controlId(window), 502);
  for (const SliderBinding& s : kSliders) {
    QScrollBar* bar = slider(s.id);
    ASSERT_TRUE(bar) << s.id;
    // Every slider row shares one layout: the bar at x 72, 124 by 16, at the binding's y; the
    // label at x 8; the number field at x 204, 30 by 16.
    EXPECT_EQ(bar->geometry(), QRect(72, s.y, 124, 16)) << s.id;
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    const int value = sliderValue(s, settings);
    const SliderRange r = sliderRange(s, settings);
    // The bar's window title carries "minimum,maximum,value", so the clamped range and value can
    // be read off the control.
    EXPECT_EQ(bar->windowTitle(), QString::asprintf("%d,%d,%d", r.minimum, r.maximum, value)) << s.id;
    EXPECT_EQ(text(s.id + 1), QLatin1String(s.label));
    EXPECT_EQ(window->control(s.id + 1)->x(), 8);
    EXPECT_EQ(shown(s.id + 2), value) << s.id;
    EXPECT_EQ(window->control(s.id + 2)->geometry(), QRect(204, s.y, 30, 16));
  }
  EXPECT_EQ(window->control(ctl::kPaint)->geometry(), QRect(8, 24, 72, 24));
  EXPECT_EQ(window->control(ctl::kBrushPreview)->geometry(), QRect(72, 417, 124, 124));
  EXPECT_EQ(window->control(ctl::kFontList)->geometry().width(), 156);
}

TEST_F(SettingsWindowTest, ShowsExactlyTheCurrentToolsControls) {
  for (int t = kNoTool; t < kSettingsToolCount; ++t) {
    choose(t);
    // Only direct children are checked, and widgets with a negative id are skipped. Tool controls
    // follow shownForTool, while every other control stays visible for each tool, kNoTool
    // included.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const int id = controlId(child);
      if (id < 0) continue;
      const bool expected = isToolControl(id) ? shownForTool(t, id) : true;
      EXPECT_EQ(child->isVisibleTo(window), expected) << "tool " << t << " id " << id;
    }
  }
}

TEST_F(SettingsWindowTest, SliderStepsStoreTheValueHeldToTheRange) {
  choose(tool::kLine);
  QScrollBar* line = slider(48);
  // The line thickness already sits at its minimum, so a single step down stores 1 again, and the
  // field at 48 + 2 = 50 shows 1.
  line->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(settings.settingsLineThickness, 1);
  EXPECT_EQ(shown(50), 1);

  QScrollBar* alpha = slider(kAlphaSlider);
  // A page is 255 / 8 = 31, so 255 drops to 224.
  alpha->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(settings.settingsAlphaLevel, 255 - 31);
  EXPECT_EQ(shown(32), 224);
  // Moving the thumb stores the value at once, without waiting for a release.
  alpha->setSliderPosition(3);
  EXPECT_EQ(settings.settingsAlphaLevel, 3);

  // A wild value from the settings file shows in range and reaches the field only in range.
  settings.settingsBrushThickness = 100000;
  choose(tool::kPen);
  EXPECT_EQ(slider(72)->value(), 64);
  EXPECT_EQ(shown(74), 64);
  // The step starts from the clamped 64, not from the stored 100000, so it stores 63.
  slider(72)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(settings.settingsBrushThickness, 63);
}

TEST_F(SettingsWindowTest, ABurstOfSliderMovesRebuildsTheBrushOnce) {
  choose(tool::kSoftBrush);
  // Ten single steps 20 ms apart each restart the brush timer. So there is no rebuild while they
  // last, and once the timer runs there is exactly one Brush notification and nothing else.
  // Flatness goes from 0 to 10.
  for (int i = 0; i < 10; ++i) {
    slider(75)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QTest::qWait(20);
  }
  EXPECT_EQ(canvas.count(Heard::Brush), 0);
  waitForTimers();
  EXPECT_EQ(canvas.heard, std::vector<Heard>{Heard::Brush});
  EXPECT_EQ(settings.settingsBrushFlat, 10);

  // Shape and type choices restart the same timer; without a document nobody is told.
  document.close();
  auto* shape = static_cast<QComboBox*>(window->control(kBrushShapeList));
  shape->setCurrentIndex(1);
  Q_EMIT shape->activated(1);
  EXPECT_EQ(settings.settingsBrushShape, 1);
  waitForTimers();
  // The shape choice was stored, yet the count stays at the one Brush notification heard before
  // the close.
  EXPECT_EQ(canvas.count(Heard::Brush), 1);
}

TEST_F(SettingsWindowTest, PickedColoursAndAlphaReachFieldsAndControls) {
  // Mask 8 sets only alpha, from the low byte: 0x1FF stores 255 and 0x140 stores 0x40, which the
  // bar and the number field (64) both show.
  window->pickColour(8, 0x1FF);
  EXPECT_EQ(settings.settingsAlphaLevel, 255);
  window->pickColour(8, 0x140);
  EXPECT_EQ(slider(kAlphaSlider)->value(), 0x40);
  EXPECT_EQ(shown(32), 64);

  // Mask 0 sets paint, fill and paper and updates each of their colour buttons; the background
  // button keeps its own colour.
  window->pickColour(0, 0x2050A0);
  for (int id : {ctl::kPaint, ctl::kFill, ctl::kPaper})
    EXPECT_EQ(static_cast<ColourButton*>(window->control(id))->colour(), 0x2050A0u) << id;
  EXPECT_EQ(settings.settingsPaperColor, 0x2050A0u);
  EXPECT_EQ(static_cast<ColourButton*>(window->control(ctl::kBackground))->colour(), 0x00CCFFu);
}

TEST_F(SettingsWindowTest, IdenticalToleranceSwapsWhichTolerancesApply) {
  choose(tool::kFloodFill);
  auto* ident = static_cast<QAbstractButton*>(window->control(ctl::kIdenticalTolerance));
  // Identical tolerance starts switched on.
  ASSERT_TRUE(ident->isChecked());
  ident->click();
  EXPECT_EQ(settings.toleranceIdent, 0);
  // With it off, controls 57 to 65 are enabled and 66 to 68 disabled; switching it back on
  // reverses that.
  for (int id = 57; id <= 68; ++id) EXPECT_EQ(window->control(id)->isEnabled(), id <= 65) << id;
  ident->click();
  for (int id = 57; id <= 68; ++id) EXPECT_EQ(window->control(id)->isEnabled(), id >= 66) << id;
  // The window does not watch the field, so applyToleranceRule() must be called after a direct
  // change for the enabling to follow.
  settings.toleranceIdent = 0;
  window->applyToleranceRule();
  EXPECT_TRUE(window->control(57)->isEnabled());
}

TEST_F(SettingsWindowTest, ClosingTheLastDocumentDisablesTheDocumentControls) {
  // With a document open, every existing control from 20 to 56 is enabled; ids with no control
  // return null and are skipped.
  choose(tool::kFloodFill);
  for (int id = 20; id <= 56; ++id) {  // 57 is the red tolerance, off while one tolerance serves all
    QWidget* c = window->control(id);
    if (c) {
      EXPECT_TRUE(c->isEnabled()) << id;
    }
  }
  // After the close, refresh() disables each existing control from 20 to 57, at least 25 of them,
  // while 66, 69, 90 and 91 stay enabled.
  document.close();
  window->refresh();
  int disabled = 0;
  for (int id = 20; id <= 57; ++id) {
    if (QWidget* c = window->control(id)) {
      EXPECT_FALSE(c->isEnabled()) << id;
      ++disabled;
    }
  }
  EXPECT_GE(disabled, 25);
  for (int id : {66, 69, 90, 91}) EXPECT_TRUE(window->control(id)->isEnabled()) << id;
}

TEST_F(SettingsWindowTest, ChangesTellTheEditorAndTheActiveTool) {
  std::optional<std::uint32_t> answer = 0x112233;
  // The hook replaces the colour dialog: it returns answer, and an empty optional acts as a
  // cancel.
  window->chooseColour = [&](QWidget*, std::uint32_t) { return answer; };
  static_cast<QAbstractButton*>(window->control(ctl::kPaint))->click();
  EXPECT_EQ(settings.settingsForegroundColor, 0x112233u);
  EXPECT_EQ(canvas.count(Heard::Settings), 1);
  EXPECT_EQ(canvas.count(Heard::Grid), 0);
  // Paper notifies Grid as well as Settings, which is why Settings reaches 2 before the cancelled
  // fill.
  static_cast<QAbstractButton*>(window->control(ctl::kPaper))->click();
  EXPECT_EQ(canvas.count(Heard::Grid), 1);
  answer.reset();  // cancelled: nothing changes, nobody is told
  static_cast<QAbstractButton*>(window->control(ctl::kFill))->click();
  EXPECT_EQ(settings.settingsBackgroundColor, 0xB2B2B2u);
  EXPECT_EQ(canvas.count(Heard::Settings), 2);

  // The grid shows by default, so the click stores 0 and notifies Grid at once.
  static_cast<QAbstractButton*>(window->control(ctl::kShowGrid))->click();
  EXPECT_EQ(settings.settingsGridShow, 0);
  EXPECT_EQ(canvas.count(Heard::Grid), 2);
  // The spacing is stored at once, but Grid is told only when the timer runs.
  static_cast<QSpinBox*>(window->control(ctl::kGridX))->setValue(8);
  EXPECT_EQ(settings.settingsGridHorizontal, 8);
  waitForTimers();
  EXPECT_EQ(canvas.count(Heard::Grid), 3);

  choose(tool::kText);
  // The default size 16 moves up one page of 48 to 64; with italic and right alignment that makes
  // three more Settings notifications, 2 + 3 = 5.
  slider(kFontSizeSlider)->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(settings.settingsTextFontSize, 16 + 48);
  static_cast<QAbstractButton*>(window->control(ctl::kItalic))->click();
  static_cast<QAbstractButton*>(window->control(ctl::kAlignRight))->click();
  EXPECT_EQ(settings.settingsTextFontItal, 1);
  EXPECT_EQ(settings.settingsTextFontJust, 2);
  EXPECT_EQ(canvas.count(Heard::Settings), 5);
  // Draw-on and anti-aliasing change no picture.
  static_cast<QAbstractButton*>(window->control(ctl::kAlpha))->click();
  static_cast<QAbstractButton*>(window->control(ctl::kAntiAlias))->click();
  EXPECT_EQ(settings.settingsDrawOn, 2);
  EXPECT_EQ(settings.settingsAntiAlias, 0);
  EXPECT_EQ(canvas.count(Heard::Settings), 5);
  EXPECT_EQ(canvas.count(Heard::Grid), 3);

  auto* mode = static_cast<QComboBox*>(window->control(kFillModeList));
  Q_EMIT mode->activated(2);
  EXPECT_EQ(settings.fillMode, 2);
}

TEST_F(SettingsWindowTest, FontListFallsBackWithoutLosingTheConfiguredName) {
  auto* fonts = static_cast<QComboBox*>(window->control(ctl::kFontList));
  // The list is filled before any test touches it.
  ASSERT_GT(fonts->count(), 0);
  settings.settingsTextFontName = "No Such Family Here";
  // An unknown name falls back to some valid row, while the configured name is kept as it was.
  window->refresh();
  EXPECT_GE(fonts->currentIndex(), 0);
  EXPECT_EQ(settings.settingsTextFontName, "No Such Family Here");

  // Choosing a row stores that row's text and notifies Settings once.
  Q_EMIT fonts->activated(fonts->count() - 1);
  EXPECT_EQ(settings.settingsTextFontName, fonts->itemText(fonts->count() - 1).toStdString());
  EXPECT_EQ(canvas.count(Heard::Settings), 1);
}

// The box of the preview's dark pixels, and how many of them are mid grey (a soft edge).
struct PreviewInk {
  QRect box;
  int midGrey = 0;
};
PreviewInk previewInk(QWidget* preview) {
  const QImage image = preview->grab().toImage();
  PreviewInk ink;
  // The one-pixel edge of the grab is skipped so the preview's frame is not counted; dark means
  // grey below 128, and mid grey lies strictly between 40 and 215.
  for (int y = 1; y < image.height() - 1; ++y)
    for (int x = 1; x < image.width() - 1; ++x) {
      const int grey = qGray(image.pixel(x, y));
      if (grey < 128) ink.box |= QRect(x, y, 1, 1);
      if (grey > 40 && grey < 215) ++ink.midGrey;
    }
  return ink;
}

// A number typed into the field beside a slider, as a user types it: click, select all, type,
// then Tab out of the field.
class TypedSettings : public SettingsWindowTest {
 protected:
  void SetUp() override {
    // The client is shown and activated first so that the clicks and keys below reach the fields;
    // the base fixture has already built the window inside it.
    client.resize(260, 580);
    client.show();
    client.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&client));
  }
  void type(int id, const QString& text) {
    QWidget* field = window->control(id);
    QTest::mouseClick(field, Qt::LeftButton);
    // Ctrl+A selects the old text so the typed digits replace it, and Tab leaves the field so the
    // value is committed.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  // The preview as it is once the brush timer has run.
  PreviewInk preview() {
    waitForTimers();
    return previewInk(window->control(ctl::kBrushPreview));
  }
};

TEST_F(TypedSettings, NumbersTypedBesideASliderMoveItWithinItsRange) {
  choose(tool::kPen);
  const struct {
    int field;
    const char* typed;
    int stored;
    std::int32_t ToolSettings::*setting;
  } cases[] = {{74, "40", 40, &ToolSettings::settingsBrushThickness},
               {74, "99", 64, &ToolSettings::settingsBrushThickness},
               {32, "0", 0, &ToolSettings::settingsAlphaLevel},
               {32, "1000", 255, &ToolSettings::settingsAlphaLevel},
               {80, "400", 359, &ToolSettings::settingsBrushAngle},
               {ctl::kGridX, "2", 4, &ToolSettings::settingsGridHorizontal},
               {ctl::kGridY, "12", 12, &ToolSettings::settingsGridVertical}};
  // Typed values out of range are clamped before they are stored: thickness 99 stores 64, alpha
  // 1000 stores 255, angle 400 stores 359, and a grid spacing of 2 stores 4. When the field sits
  // beside a slider (slider id = field - 2), the bar must move as well.
  for (const auto& c : cases) {
    type(c.field, QString::fromLatin1(c.typed));
    EXPECT_EQ(settings.*c.setting, c.stored) << c.field << " " << c.typed;
    EXPECT_EQ(static_cast<QSpinBox*>(window->control(c.field))->value(), c.stored) << c.field;
    if (const SliderBinding* s = findSlider(c.field - 2)) {
      EXPECT_EQ(slider(s->id)->value(), c.stored);
    }
  }
}

TEST_F(TypedSettings, TheBrushPreviewShowsTheTipTheToolBuildsScaledToFit) {
  choose(tool::kPen);
  // Thicknesses above 42 once all looked alike.
  type(74, QStringLiteral("43"));
  const PreviewInk at43 = preview();
  type(74, QStringLiteral("64"));
  const PreviewInk at64 = preview();
  EXPECT_GT(at64.box.width(), at43.box.width());
  // The preview is 124 wide, so 122 is what lies inside its one-pixel frame.
  EXPECT_LE(at64.box.width(), 122) << "inside the frame";
  EXPECT_GE(at64.box.width(), 100) << "the thickest tip fills the box";
  // All at one scale: a third of the thickness, a third of the width.
  type(74, QStringLiteral("21"));
  // The scale does not change with thickness: 21 is a third of 64, so three times its width must
  // be within 6 px of the width at 64.
  EXPECT_NEAR(preview().box.width() * 3, at64.box.width(), 6);
  // Flatness and angle shape the preview as they shape the tip.
  type(74, QStringLiteral("40"));
  // Field 77 is flatness and field 80 is angle: at flatness 60 the tip is more than twice as wide
  // as it is high, and an angle of 90 swaps that.
  type(77, QStringLiteral("60"));
  const PreviewInk flat = preview();
  EXPECT_LT(flat.box.height() * 2, flat.box.width());
  type(80, QStringLiteral("90"));
  const PreviewInk turned = preview();
  EXPECT_LT(turned.box.width() * 2, turned.box.height());

  // The soft brush's type: a hard tip has (nearly) no soft edge.
  choose(tool::kSoftBrush);
  // Flatness 0 on the soft brush, so the two types differ only in their edge.
  type(77, QStringLiteral("0"));
  const PreviewInk soft = preview();
  auto* type = static_cast<QComboBox*>(window->control(kBrushTypeList));
  type->setCurrentIndex(1);
  Q_EMIT type->activated(1);
  const PreviewInk hard = preview();
  // The soft type must have more than four times the hard type's mid-grey pixels, plus 20.
  EXPECT_GT(soft.midGrey, 4 * hard.midGrey + 20);

  document.close();
  // Without a document the preview draws no dark pixels.
  EXPECT_TRUE(preview().box.isEmpty());
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// Every visible text fits its control for every tool. With TSL_SCREENSHOT_DIR set, each
// tool's panel is also written there (run with QT_SCALE_FACTOR=2 for the 200 % pictures).
TEST_F(SettingsWindowTest, EveryToolsPanelFitsItsTexts) {
  // The Fusion style is set so that every run measures texts with the same style; the window is
  // detached from client and fixed at its design size before it is shown.
  QApplication::setStyle(QStringLiteral("Fusion"));
  window->setParent(nullptr);
  window->setFixedSize(240, 560);
  window->show();
  const QString folder = qEnvironmentVariable("TSL_SCREENSHOT_DIR");
  for (int t = kNoTool; t < kSettingsToolCount; ++t) {
    choose(t);
    // The search is recursive here, unlike the visibility test, so nested labels are checked too.
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
          << "tool " << t << " " << label->text().toStdString();
      // A label may be up to 2 px shorter than its font height.
      EXPECT_LE(label->fontMetrics().height(), label->height() + 2) << label->text().toStdString();
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
      // A push button's own hint has a minimum width; a box's is its mark and its text.
      const int needed = qobject_cast<QPushButton*>(b) ? b->fontMetrics().horizontalAdvance(b->text()) + 4
                                                        : b->sizeHint().width() - 4;
      EXPECT_GE(b->width(), needed) << "tool " << t << " " << b->text().toStdString();
    }
    if (!folder.isEmpty())
      window->grab().save(QStringLiteral("%1/settings-tool%2.png").arg(folder).arg(t + 1, 2, 10, QLatin1Char('0')));
  }
  // Once detached from client, the window has no parent to delete it, so it is deleted here.
  delete window;
}

}  // namespace
}  // namespace tsl
