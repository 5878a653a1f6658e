#include "app/main_layout.h"

#include <algorithm>

namespace tsl {

WindowRect minimumClientSize(const LayoutMetrics& m) {
  return WindowRect{0, 0, 13 * m.toolHeight + m.toolWidth + 244,
                    m.toolbarHeight + 13 * m.toolHeight + 4};
}

MainLayout layoutMainWindow(int clientWidth, int clientHeight, const LayoutMetrics& m) {
  const int side = 2 * m.border + m.scrollBarWidth;
  const int top = m.toolbarHeight;
  const int below = std::max(clientHeight - top, 0);
  MainLayout out;
  out.toolbar = {0, 0, clientWidth, m.toolbarHeight};
  out.toolbox = {0, top, m.toolWidth + 2 * m.border, 13 * m.toolHeight + 2 * m.border};
  out.resolutionList = {clientWidth - (side + kListWidth), top, side + kListWidth, below};
  out.settings = {clientWidth - (side + kRightPanelWidth), top, kSettingsWidth, below};
  const int editorWidth = std::max(clientWidth - (side + out.toolbox.width + kRightPanelWidth), 0);
  out.editor = {out.toolbox.width, top, editorWidth, std::min(editorWidth, below)};
  return out;
}

}  // namespace tsl
