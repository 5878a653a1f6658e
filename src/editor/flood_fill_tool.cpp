// The flood fill: a press on the image fills the region around the pixel under it, on the
// colour or the alpha plane as the settings say. A fill that cannot be made beeps; its undo
// record stays, like every press's.
#include <QApplication>

#include "document/open_document.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "config/preferences.h"
#include "paint/flood_fill.h"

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
    beginEdit();
    OpenDocument& doc = document();
    const FillOutcome outcome =
        floodFill(*doc.colourPlane(), *doc.alphaPlane(), settings(), host().preferences().floodFillStackSize,
                  m.image.x, m.image.y, button, (m.keyFlags & keyflag::kShift) != 0);
    if (outcome == FillOutcome::Failed) QApplication::beep();
    imageChanged(QRect(0, 0, doc.colourPlane()->width(), doc.colourPlane()->height()));
    endEdit();  // each fill is an edit of its own
  }
};

}  // namespace

std::unique_ptr<ToolWindow> makeFloodFillTool(ToolHost& host) { return std::make_unique<FloodFillTool>(host); }

}  // namespace tsl
