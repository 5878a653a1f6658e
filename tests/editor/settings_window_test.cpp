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
class FakeCanvas : public SettingsListener {
 public:
  int currentTool() const override { return current; }
  QWidget* activeToolWindow() const override { return tool; }
  void gridChanged() override { heard.push_back(Heard::Grid); }
  void toolSettingsChanged() override { heard.push_back(Heard::Settings); }
  void brushChanged() override { heard.push_back(Heard::Brush); }
  int count(Heard h) const { return static_cast<int>(std::count(heard.begin(), heard.end(), h)); }

  int current = kNoTool;
  QWidget* tool = nullptr;
  std::vector<Heard> heard;
};

class SettingsWindowTest : public ::testing::Test {
 protected:
  SettingsWindowTest() {
    document.open(IconDocument{}, "/icons/a.ico", true, false);
    canvas.tool = &tool;
    window = new SettingsWindow(settings, document, canvas, &client);
    window->resize(240, 560);
    deliverQueuedCalls();
  }

  void choose(int t) {
    canvas.current = t;
    window->refresh();
  }
  QScrollBar* slider(int id) { return static_cast<QScrollBar*>(window->control(id)); }
  QString text(int id) { return static_cast<QLabel*>(window->control(id))->text(); }
  void waitForTimers() { QTest::qWait(kSettingsTimerMs + 150); }

  ToolSettings settings;
  OpenDocument document;
  FakeCanvas canvas;
  QWidget client;
  QWidget tool;
  SettingsWindow* window;
};

TEST_F(SettingsWindowTest, SlidersCarryTheirRangeLabelAndValueDisplay) {
  EXPECT_EQ(window->objectName(), QLatin1String(kSettingsClassName));
  EXPECT_EQ(controlId(window), 502);
  for (const SliderBinding& s : kSliders) {
    QScrollBar* bar = slider(s.id);
    ASSERT_TRUE(bar) << s.id;
    EXPECT_EQ(bar->geometry(), QRect(72, s.y, 124, 16)) << s.id;
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    const int value = sliderValue(s, settings);
    const SliderRange r = sliderRange(s, settings);
    EXPECT_EQ(bar->windowTitle(), QString::asprintf("%d,%d,%d", r.minimum, r.maximum, value)) << s.id;
    EXPECT_EQ(text(s.id + 1), QLatin1String(s.label));
    EXPECT_EQ(window->control(s.id + 1)->x(), 8);
    EXPECT_EQ(text(s.id + 2), QString::asprintf(" %d ", value));
    EXPECT_EQ(window->control(s.id + 2)->geometry(), QRect(204, s.y, 26, 16));
  }
  EXPECT_EQ(window->control(ctl::kPaint)->geometry(), QRect(8, 24, 72, 24));
  EXPECT_EQ(window->control(ctl::kBrushPreview)->geometry(), QRect(72, 417, 124, 124));
  EXPECT_EQ(window->control(ctl::kFontList)->geometry().width(), 156);
}

TEST_F(SettingsWindowTest, ShowsExactlyTheCurrentToolsControls) {
  for (int t = kNoTool; t < kSettingsToolCount; ++t) {
    choose(t);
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
  line->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(settings.settingsLineThickness, 1);
  EXPECT_EQ(text(50), QLatin1String(" 1 "));

  QScrollBar* alpha = slider(kAlphaSlider);
  alpha->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(settings.settingsAlphaLevel, 255 - 31);
  EXPECT_EQ(text(32), QLatin1String(" 224 "));
  alpha->setSliderPosition(3);
  EXPECT_EQ(settings.settingsAlphaLevel, 3);

  // A wild value from the settings file shows in range and reaches the field only in range.
  settings.settingsBrushThickness = 100000;
  choose(tool::kPen);
  EXPECT_EQ(slider(72)->value(), 64);
  EXPECT_EQ(text(74), QLatin1String(" 64 "));
  slider(72)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(settings.settingsBrushThickness, 63);
}

TEST_F(SettingsWindowTest, ABurstOfSliderMovesRebuildsTheBrushOnce) {
  choose(tool::kSoftBrush);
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
  EXPECT_EQ(canvas.count(Heard::Brush), 1);
}

TEST_F(SettingsWindowTest, PickedColoursAndAlphaReachFieldsAndControls) {
  window->pickColour(8, 0x1FF);
  EXPECT_EQ(settings.settingsAlphaLevel, 255);
  window->pickColour(8, 0x140);
  EXPECT_EQ(slider(kAlphaSlider)->value(), 0x40);
  EXPECT_EQ(text(32), QLatin1String(" 64 "));

  window->pickColour(0, 0x2050A0);
  for (int id : {ctl::kPaint, ctl::kFill, ctl::kPaper})
    EXPECT_EQ(static_cast<ColourButton*>(window->control(id))->colour(), 0x2050A0u) << id;
  EXPECT_EQ(settings.settingsPaperColor, 0x2050A0u);
  EXPECT_EQ(static_cast<ColourButton*>(window->control(ctl::kBackground))->colour(), 0x00CCFFu);
}

TEST_F(SettingsWindowTest, IdenticalToleranceSwapsWhichTolerancesApply) {
  choose(tool::kFloodFill);
  auto* ident = static_cast<QAbstractButton*>(window->control(ctl::kIdenticalTolerance));
  ASSERT_TRUE(ident->isChecked());
  ident->click();
  EXPECT_EQ(settings.toleranceIdent, 0);
  for (int id = 57; id <= 68; ++id) EXPECT_EQ(window->control(id)->isEnabled(), id <= 65) << id;
  ident->click();
  for (int id = 57; id <= 68; ++id) EXPECT_EQ(window->control(id)->isEnabled(), id >= 66) << id;
  settings.toleranceIdent = 0;
  window->applyToleranceRule();
  EXPECT_TRUE(window->control(57)->isEnabled());
}

TEST_F(SettingsWindowTest, ClosingTheLastDocumentDisablesTheDocumentControls) {
  choose(tool::kFloodFill);
  for (int id = 20; id <= 56; ++id) {  // 57 is the red tolerance, off while one tolerance serves all
    QWidget* c = window->control(id);
    if (c) {
      EXPECT_TRUE(c->isEnabled()) << id;
    }
  }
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
  window->chooseColour = [&](QWidget*, std::uint32_t) { return answer; };
  static_cast<QAbstractButton*>(window->control(ctl::kPaint))->click();
  EXPECT_EQ(settings.settingsForegroundColor, 0x112233u);
  EXPECT_EQ(canvas.count(Heard::Settings), 1);
  EXPECT_EQ(canvas.count(Heard::Grid), 0);
  static_cast<QAbstractButton*>(window->control(ctl::kPaper))->click();
  EXPECT_EQ(canvas.count(Heard::Grid), 1);
  answer.reset();  // cancelled: nothing changes, nobody is told
  static_cast<QAbstractButton*>(window->control(ctl::kFill))->click();
  EXPECT_EQ(settings.settingsBackgroundColor, 0xB2B2B2u);
  EXPECT_EQ(canvas.count(Heard::Settings), 2);

  static_cast<QAbstractButton*>(window->control(ctl::kShowGrid))->click();
  EXPECT_EQ(settings.settingsGridShow, 0);
  EXPECT_EQ(canvas.count(Heard::Grid), 2);
  static_cast<QSpinBox*>(window->control(ctl::kGridX))->setValue(8);
  EXPECT_EQ(settings.settingsGridHorizontal, 8);
  waitForTimers();
  EXPECT_EQ(canvas.count(Heard::Grid), 3);

  choose(tool::kText);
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
  ASSERT_GT(fonts->count(), 0);
  settings.settingsTextFontName = "No Such Family Here";
  window->refresh();
  EXPECT_GE(fonts->currentIndex(), 0);
  EXPECT_EQ(settings.settingsTextFontName, "No Such Family Here");

  Q_EMIT fonts->activated(fonts->count() - 1);
  EXPECT_EQ(settings.settingsTextFontName, fonts->itemText(fonts->count() - 1).toStdString());
  EXPECT_EQ(canvas.count(Heard::Settings), 1);
}

// Width of the dark part of the preview's middle row.
int darkWidth(QWidget* preview) {
  const QImage image = preview->grab().toImage();
  const int y = image.height() / 2 + 2;
  int first = -1, last = -1;
  for (int x = 1; x < image.width() - 1; ++x)
    if (qGray(image.pixel(x, y)) < 128) {
      if (first < 0) first = x;
      last = x;
    }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(SettingsWindowTest, BrushPreviewDrawsTheTipHalfAsLargeAgain) {
  choose(tool::kPen);
  tool.setObjectName(QLatin1String(kPenClassName));  // the pen's tip is hard-edged
  QWidget* preview = window->control(ctl::kBrushPreview);
  settings.settingsBrushThickness = 20;
  EXPECT_EQ(darkWidth(preview), 30);
  settings.settingsBrushThickness = 4;
  EXPECT_EQ(darkWidth(preview), 16);
  document.close();
  EXPECT_EQ(darkWidth(preview), 0);
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// Every visible text fits its control for every tool. With TSL_SCREENSHOT_DIR set, each
// tool's panel is also written there (run with QT_SCALE_FACTOR=2 for the 200 % pictures).
TEST_F(SettingsWindowTest, EveryToolsPanelFitsItsTexts) {
  QApplication::setStyle(QStringLiteral("Fusion"));
  window->setParent(nullptr);
  window->setFixedSize(240, 560);
  window->show();
  const QString folder = qEnvironmentVariable("TSL_SCREENSHOT_DIR");
  for (int t = kNoTool; t < kSettingsToolCount; ++t) {
    choose(t);
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
          << "tool " << t << " " << label->text().toStdString();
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
  delete window;
}

}  // namespace
}  // namespace tsl
