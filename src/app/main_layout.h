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
  WindowRect toolbar, toolbox, settings, editor, resolutionList, preview;
};

// The width of the list plus its border and scroll bar, and of the panel right of the editor.
inline constexpr int kListWidth = 144;
inline constexpr int kRightPanelWidth = 384;
inline constexpr int kSettingsWidth = 240;

// A row of the resolution list: the thumbnail, at most kThumbMax, and a line of text.
inline constexpr int kThumbMax = 128;
int resolutionRowHeight(int row);
// Every row of the list, one after another.
int resolutionRowsHeight();

// The preview pane under the list takes what the list's rows leave, and at least this much, so
// that a 48 x 48 shows at 1 : 1 even where room is short.
inline constexpr int kPreviewMinHeight = 60;

// Minimum client size (below the menu bar): the toolbox column and the editor beside it.
WindowRect minimumClientSize(const LayoutMetrics& m);

// Every child below the toolbar ends at the bottom of the client area; the editor takes all the
// room between the toolbox and the settings panel.
MainLayout layoutMainWindow(int clientWidth, int clientHeight, const LayoutMetrics& m);

}  // namespace tsl
