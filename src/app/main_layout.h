#pragma once
// Where the main window's children go, from the theme's metrics and the client size.
#include "app/window_placement.h"

namespace tsl {

struct LayoutMetrics {
  int toolbarHeight = 0;  // theme metric 1
  int toolWidth = 0;      // theme metric 12
  int toolHeight = 0;     // theme metric 13
  int border = 1;         // width of a child window's border
  int scrollBarWidth = 16;
};

struct MainLayout {
  WindowRect toolbar, toolbox, settings, editor, resolutionList;
};

// The width of the list plus its border and scroll bar, and of the panel right of the editor.
inline constexpr int kListWidth = 144;
inline constexpr int kRightPanelWidth = 384;
inline constexpr int kSettingsWidth = 240;

// Minimum client size (below the menu bar): the toolbox column and the editor beside it.
WindowRect minimumClientSize(const LayoutMetrics& m);

// Every child below the toolbar ends at the bottom of the client area.
MainLayout layoutMainWindow(int clientWidth, int clientHeight, const LayoutMetrics& m);

}  // namespace tsl
