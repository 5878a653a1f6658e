// The flood fill: a press on the image fills the region around the pixel under it, on the
// colour or the alpha plane as the settings say. A fill that cannot be made beeps.
#include <QApplication>

#include "document/edit_verbs.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"

namespace tsl {
namespace {

class FloodFillTool final : public ToolWindow {
 public:
  explicit FloodFillTool(ToolHost& host) : ToolWindow(host, tool::kFloodFill) {}

 protected:
  void press(const ToolMouse& m) override {
    if (!m.insideImage) return;
    const FillButton button = m.button == Qt::RightButton    ? FillButton::Right
                              : m.button == Qt::MiddleButton ? FillButton::Middle
                                                             : FillButton::Left;
    if (verbs().fill(m.image, button, (m.keyFlags & keyflag::kShift) != 0) == FillOutcome::Failed)
      QApplication::beep();
  }
};

}  // namespace

std::unique_ptr<ToolWindow> makeFloodFillTool(ToolHost& host) { return std::make_unique<FloodFillTool>(host); }

}  // namespace tsl
