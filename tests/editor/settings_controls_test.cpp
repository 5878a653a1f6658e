/*
 * Tests the pure helpers behind the settings controls, with no window involved. They cover
 * stepping and clamping slider values, repairing the font-size range read from the settings, which
 * control ids each tool shows, how a picked colour's mask selects fields, and that control ids
 * never collide. Every case runs on a default ToolSettings and the shared binding tables.
 */
#include "editor/settings_controls.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tsl {
namespace {

// A page is the range maximum divided by eight with integer division, not the span: alpha pages by
// 255 / 8 = 31, so 100 goes to 131 or 69, and 250 + 31 stops at 255. Font size pages by 384 / 8 =
// 48, so 40 - 48 stops at the minimum 4.
TEST(SettingsSlider, StepsByLinePageAndThumbWithinItsRange) {
  struct Case {
    SliderRange range;
    SliderAction action;
    // thumb is read only by Thumb rows, which clamp it straight into the range; the other rows
    // pass 0.
    int position, thumb, expected;
  } cases[] = {
      {{1, 64}, SliderAction::LineLeft, 1, 0, 1},  // "Line thick:" at its minimum stays
      {{1, 64}, SliderAction::LineRight, 1, 0, 2},
      {{0, 255}, SliderAction::PageRight, 100, 0, 131},  // a page of "Alpha:" is 255 / 8
      {{0, 255}, SliderAction::PageLeft, 100, 0, 69},
      {{0, 255}, SliderAction::PageRight, 250, 0, 255},
      {{4, 384}, SliderAction::PageRight, 100, 0, 148},  // of "Font size:" 384 / 8
      {{4, 384}, SliderAction::PageLeft, 40, 0, 4},
      {{0, 359}, SliderAction::Thumb, 10, 200, 200},
      {{0, 359}, SliderAction::Thumb, 10, 5000, 359},
  };
  // The message names the range maximum, the action and the start so a failing row can be found.
  for (const auto& c : cases)
    EXPECT_EQ(sliderStep(c.action, c.position, c.thumb, c.range), c.expected)
        << c.range.maximum << " " << static_cast<int>(c.action) << " " << c.position;
}

TEST(SettingsSlider, ShowsAndStoresOnlyValuesInRange) {
  ToolSettings s;
  const SliderBinding& thick = *findSlider(72);
  // A stored value is clamped only for display, into the brush thickness range 1 to 64: -5 shows
  // as 1 and 100000 as 64.
  for (auto [stored, shown] : {std::pair{-5, 1}, {100000, 64}, {20, 20}}) {
    s.settingsBrushThickness = stored;
    EXPECT_EQ(sliderValue(thick, s), shown);
  }
  // The font size takes its bounds from the settings file, which may hold anything.
  const SliderBinding& size = *findSlider(kFontSizeSlider);
  struct Case {
    int lo, hi;
    SliderRange expected;
  } cases[] = {{4, 384, {4, 384}}, {0, -3, {1, 1}}, {10, 100000, {10, 1000}}, {50, 20, {50, 50}}};
  for (const auto& c : cases) {
    s.settingsTextFontMinSize = c.lo;
    s.settingsTextFontMaxSize = c.hi;
    const SliderRange r = sliderRange(size, s);
    EXPECT_EQ(r.minimum, c.expected.minimum) << c.lo << "," << c.hi;
    EXPECT_EQ(r.maximum, c.expected.maximum) << c.lo << "," << c.hi;
  }
  // A list index is clamped into 0 to count - 1.
  EXPECT_EQ(listChoice(-1, 3), 0);
  EXPECT_EQ(listChoice(7, 3), 2);
}

TEST(SettingsToolControls, EachToolShowsItsOwnGroups) {
  const std::vector<int> opacity{51, 52, 53}, line{48, 49, 50}, pen{70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 89},
      soft{81, 82, 83, 84, 85}, shapes{54, 55, 56},
      fill{57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 90, 91},
      text{98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114};
  // Groups are merged as sets, so their order and any overlap between them do not matter.
  auto join = [](std::initializer_list<const std::vector<int>*> groups) {
    std::set<int> out;
    for (const auto* g : groups) out.insert(g->begin(), g->end());
    return out;
  };
  // One entry per tool index; the empty entries are tools that show no tool controls at all.
  const std::set<int> expected[kSettingsToolCount] = {
      {}, {}, join({&opacity, &pen, &soft}), {}, {}, join({&opacity, &pen}), join({&opacity, &pen, &soft}),
      join({&line, &opacity}), join({&line, &opacity, &shapes}), join({&line, &opacity, &shapes}),
      join({&line, &opacity, &shapes}), join({&opacity, &fill}), join({&opacity, &text}),
  };
  for (int tool = 0; tool < kSettingsToolCount; ++tool) {
    const auto ids = toolControls(tool);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expected[tool]) << "tool " << tool;
    EXPECT_LE(ids.size(), 30u);
  }
  // kNoTool and an index past the table both get an empty list.
  EXPECT_TRUE(toolControls(kNoTool).empty());
  EXPECT_TRUE(toolControls(13).empty());
  // The airbrush, spray can and replacer have controls but no tool.
  for (int id : {86, 92, 95, 115, 118})
    for (int tool = 0; tool < kSettingsToolCount; ++tool) EXPECT_FALSE(shownForTool(tool, id));
}

// Mask bits 1, 2, 4 and 8 choose paint, fill, paper and alpha, mask 0 means all three colours, and
// the return is the set of fields changed. Colours drop the top byte (0xFF123456 stores 0x123456)
// and alpha takes the low byte (0x1FF gives 255). The untouched expectations are the ToolSettings
// defaults.
TEST(SettingsPickedColour, MaskChoosesWhatChanges) {
  struct Case {
    unsigned mask;
    std::uint32_t value;
    unsigned changed;
    std::uint32_t paint, fill, paper;
    int alpha;
  } cases[] = {
      {8, 0x1FF, 8, 0x000000, 0xB2B2B2, 0xFFFFFF, 255},  // alpha keeps the low byte only
      {0, 0xFF123456, 7, 0x123456, 0x123456, 0x123456, 255},
      {2, 0x0000FF, 2, 0x000000, 0x0000FF, 0xFFFFFF, 255},
      {9, 0x000040, 9, 0x000040, 0xB2B2B2, 0xFFFFFF, 0x40},
  };
  for (const auto& c : cases) {
    ToolSettings s;
    EXPECT_EQ(applyPickedColour(s, c.mask, c.value), c.changed) << c.mask;
    EXPECT_EQ(s.settingsForegroundColor, c.paint) << c.mask;
    EXPECT_EQ(s.settingsBackgroundColor, c.fill) << c.mask;
    EXPECT_EQ(s.settingsPaperColor, c.paper) << c.mask;
    EXPECT_EQ(s.settingsAlphaLevel, c.alpha) << c.mask;
  }
}

TEST(SettingsControls, IdsAreUniqueAndToolControlsAreInTheirBand) {
  std::set<int> ids;
  auto add = [&](int id) { EXPECT_TRUE(ids.insert(id).second) << id; };
  // Each slider occupies three ids: the bar, its label at id + 1 and its number field at id + 2.
  for (const SliderBinding& s : kSliders) add(s.id), add(s.id + 1), add(s.id + 2);
  for (const ListBinding& l : kLists) add(l.id), add(l.labelId);
  for (int id : {25, 20, 21, 22, 23, 29, 26, 27, 28, 33, 34, 35, 36, 37, 56, 69, 90, 91, 98, 99, 103, 104, 105, 106,
                 107, 108, 89, 118})
    add(id);
  // Every id a tool shows must lie in the tool-control band and be one of the ids registered
  // above.
  for (int tool = 0; tool < kSettingsToolCount; ++tool)
    for (int id : toolControls(tool)) {
      EXPECT_TRUE(isToolControl(id)) << id;
      EXPECT_TRUE(ids.count(id)) << id;
    }
}

}  // namespace
}  // namespace tsl
