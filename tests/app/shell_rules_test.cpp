#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/command_rules.h"
#include "app/main_layout.h"
#include "app/window_placement.h"
#include "ui/message_numbers.h"

namespace tsl {
namespace {

struct PlacementCase {
  const char* name;
  WindowPlacement remembered;
  WindowRect expected;
};

const WindowRect kScreen{0, 0, 1920, 1080};

TEST(WindowPlacementTest, RestoreFitsTheRememberedRectangleToA1920By1080Screen) {
  const PlacementCase cases[] = {
      {"first start", {-1, -1, -1, -1}, {24, 24, 1920 - 72, 1080 - 72}},
      {"one edge unknown", {100, 100, -1, 700}, {24, 24, 1920 - 72, 1080 - 72}},
      {"as remembered", {100, 50, 900, 750}, {100, 50, 800, 700}},
      {"wider than the screen", {0, 0, 2500, 700}, {0, 0, 1920, 700}},
      {"too small", {200, 100, 300, 150}, {200, 100, 620, 460}},
      {"past the right edge, moved in whole", {1700, 100, 2500, 700}, {1120, 100, 800, 600}},
      {"past the bottom edge", {100, 1000, 900, 1300}, {100, 620, 800, 460}},
      {"dragged 300 px past the left edge, as wide as it was", {-300, 100, 1000, 800}, {0, 100, 1300, 700}},
      {"left of and above the screen", {-300, -40, 500, 600}, {0, 0, 800, 640}},
      {"wholly off the screen", {5000, 3000, 5800, 3600}, {1120, 480, 800, 600}},
      {"garbled edges", {2147483647, 5, -2147483647, 6}, {1300, 5, 620, 460}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(restorePlacement(c.remembered, std::span(&kScreen, 1)), c.expected) << c.name;
}

// The window cannot be made smaller than its layout allows (about 750 x 560): the remembered
// rectangle is fitted at that size, so that no edge runs past the screen.
TEST(WindowPlacementTest, TheWindowsRealMinimumIsKeptInsideTheScreen) {
  const PlacementCase cases[] = {
      {"small, at the bottom right", {1700, 900, 2100, 1200}, {1170, 520, 750, 560}},
      {"small, off the screen", {1900, 1070, 1920, 1080}, {1170, 520, 750, 560}},
      {"first start", {-1, -1, -1, -1}, {24, 24, 1848, 1008}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(restorePlacement(c.remembered, std::span(&kScreen, 1), 750, 560), c.expected) << c.name;
  // A screen smaller than the minimum: the window at its top left, at its minimum.
  const WindowRect small{1920, 0, 640, 480};
  EXPECT_EQ(restorePlacement({2000, 100, 2300, 300}, std::span(&small, 1), 750, 560),
            (WindowRect{1920, 0, 750, 560}));
  EXPECT_EQ(restorePlacement({-1, -1, -1, -1}, std::span(&small, 1)), (WindowRect{1940, 20, 620, 460}));
}

TEST(WindowPlacementTest, TheRectangleIsFittedToTheAvailableAreaOfItsOwnScreen) {
  // A panel of 32 pixels at the top of the primary screen; a second screen to its right.
  const std::vector<WindowRect> areas = {{0, 32, 1920, 1048}, {1920, 0, 1280, 1024}};
  const PlacementCase cases[] = {
      {"under the panel", {100, 0, 900, 600}, {100, 32, 800, 600}},
      {"first start, below the panel", {-1, -1, -1, -1}, {24, 56, 1848, 976}},
      {"on the second screen", {2000, 100, 2800, 700}, {2000, 100, 800, 600}},
      {"past the second screen's right edge", {3000, 100, 3700, 700}, {2500, 100, 700, 600}},
      {"mostly on the second screen", {1800, 100, 2600, 700}, {1920, 100, 800, 600}},
      {"on no screen: the primary", {-5000, -5000, -4200, -4400}, {0, 32, 800, 600}},
      {"taller than the second screen", {2000, 0, 2800, 1500}, {2000, 0, 800, 1024}},
  };
  for (const auto& c : cases) EXPECT_EQ(restorePlacement(c.remembered, areas), c.expected) << c.name;
}

TEST(WindowPlacementTest, CaptureKeepsThePreviousPlacementWhileMaximised) {
  const WindowPlacement previous{10, 20, 810, 620};
  const WindowPlacement maximised = capturePlacement({0, 0, 1920, 1080}, true, previous);
  EXPECT_EQ(maximised.left, 10);
  EXPECT_EQ(maximised.bottom, 620);
  EXPECT_EQ(capturePlacement({150, 120, 700, 500}, false, previous), (WindowPlacement{150, 120, 850, 620}));
  // Dragged past the left and top edges: remembered shifted at its size, and restored so.
  const WindowPlacement dragged = capturePlacement({-300, -4, 1300, 700}, false, previous);
  EXPECT_EQ(dragged, (WindowPlacement{0, 0, 1300, 700}));
  EXPECT_EQ(restorePlacement(dragged, std::span(&kScreen, 1)), (WindowRect{0, 0, 1300, 700}));
}

TEST(MainLayoutTest, ChildrenTileTheClientAreaBelowTheToolbar) {
  LayoutMetrics m{40, 36, 34, 1, 16};
  const MainLayout l = layoutMainWindow(1200, 800, m);
  EXPECT_EQ(l.toolbar, (WindowRect{0, 0, 1200, 40}));
  EXPECT_EQ(l.toolbox, (WindowRect{0, 40, 38, 13 * 34 + 2}));
  EXPECT_EQ(l.resolutionList, (WindowRect{1200 - 162, 40, 162, 760}));
  EXPECT_EQ(l.settings, (WindowRect{1200 - 402, 40, 240, 760}));
  // The editor fills the gap between the toolbox and the settings panel and stays square
  // while the window is tall enough.
  EXPECT_EQ(l.editor.x, 38);
  EXPECT_EQ(l.editor.x + l.editor.width, l.settings.x);
  EXPECT_EQ(l.editor.height, std::min(l.editor.width, 760));
  EXPECT_EQ(l.settings.x + l.settings.width, l.resolutionList.x);

  const WindowRect min = minimumClientSize(m);
  EXPECT_EQ(min.width, 13 * 34 + 36 + 244);
  EXPECT_EQ(min.height, 40 + 13 * 34 + 4);
}

TEST(CommandRulesTest, EnablingFollowsDocumentSelectionUndoAndClipboard) {
  using namespace cmd;
  auto states = [](CommandContext c) {
    std::map<int, bool> m;
    for (auto [command, on] : commandStates(c)) m[command] = on;
    return m;
  };
  const auto none = states({false, false, false, true});
  for (int c : {kSave, kSaveAs, kSelectAll, kFlipHorizontal, kFlipVertical, kRotate90, kRotate180,
                kRotate270, kResize, kPaste, kUndo, kCut, kCopy})
    EXPECT_FALSE(none.at(c)) << c;

  const auto open = states({true, false, false, false});
  for (int c : {kSave, kSaveAs, kSelectAll, kFlipHorizontal, kRotate270}) EXPECT_TRUE(open.at(c)) << c;
  EXPECT_FALSE(open.at(kResize));  // no selection
  EXPECT_FALSE(open.at(kPaste));   // nothing on the clipboard
  EXPECT_FALSE(open.at(kCut));

  const auto busy = states({true, true, true, true});
  for (int c : {kResize, kPaste, kUndo, kCut, kCopy}) EXPECT_TRUE(busy.at(c)) << c;
  // Undo and the selection commands follow their own flags even without a document.
  const auto stray = states({false, true, true, false});
  EXPECT_TRUE(stray.at(kUndo));
  EXPECT_TRUE(stray.at(kCopy));
  EXPECT_FALSE(stray.at(kResize));
  EXPECT_FALSE(stray.at(kRedo));
  EXPECT_TRUE(states({true, false, false, false, true}).at(kRedo));
}

TEST(CommandRulesTest, EachArgumentIsOneNameTakenAsItCame) {
  struct Case {
    std::vector<std::string> arguments;
    std::string open;
    std::vector<std::string> others;
  };
  const Case cases[] = {
      {{"/home/ann/my icons/app.ico"}, "/home/ann/my icons/app.ico", {}},
      {{"full.ico", "small.ico"}, "full.ico", {"small.ico"}},
      {{"q\"uote.ico"}, "q\"uote.ico", {}},
      {{"bad\xff\xfename.ico"}, "bad\xff\xfename.ico", {}},
      {{"", "a.ico", "", "b.ico", "c.ico"}, "a.ico", {"b.ico", "c.ico"}},
      {{}, "", {}},
  };
  for (const Case& c : cases) {
    const CommandLineFiles files = commandLineFiles(c.arguments);
    EXPECT_EQ(files.open, c.open);
    EXPECT_EQ(files.others, c.others) << c.open;
  }
}

}  // namespace
}  // namespace tsl
