// The zoom tool: left steps the zoom up, right down, middle (or Shift with left) back to
// 100 %; the view centres on the pressed point either way.
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"

namespace tsl {
namespace {

class ZoomTool final : public ToolWindow {
 public:
  explicit ZoomTool(ToolHost& host) : ToolWindow(host, tool::kZoom) {}

 protected:
  void press(const ToolMouse& m) override {
    const int old = host().zoomIndex();
    const bool up = m.button == Qt::LeftButton && !(m.keyFlags & keyflag::kShift);
    int next = old;
    if (up) next = std::min(old + 1, kLastZoom);
    else if (m.button == Qt::RightButton) next = std::max(old - 1, 0);
    else if (m.button == Qt::LeftButton || m.button == Qt::MiddleButton) next = 0;
    else return;
    ToolHost& canvas = host();  // outlives this press: the zoom tool stays chosen
    const CanvasView before = view();
    const QPoint at = m.window + pos();
    if (up) canvas.centreOn(at, before, next);
    canvas.chooseZoom(next);
    if (!up) canvas.centreOn(at, before, next);
  }
};

}  // namespace

std::unique_ptr<ToolWindow> makeZoomTool(ToolHost& host) { return std::make_unique<ZoomTool>(host); }

}  // namespace tsl
