// The eyedropper: a press on the image copies the colour or the alpha value under it into the
// tool settings, then the tool that was in use before comes back.
#include "document/open_document.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"

namespace tsl {
namespace {

class Eyedropper final : public ToolWindow {
 public:
  explicit Eyedropper(ToolHost& host) : ToolWindow(host, tool::kEyedropper) {}

 protected:
  void press(const ToolMouse& m) override {
    if (!m.insideImage) return;
    const OpenDocument& doc = document();
    const PixelValue colour = doc.colourPlane()->pixel(m.image.x, m.image.y) & 0x00FFFFFFu;
    const PixelValue alpha = doc.alphaPlane()->pixel(m.image.x, m.image.y);
    int mask = pick::kPaint;
    PixelValue value = colour;
    if (m.keyFlags & keyflag::kControl) mask = pick::kAlphaLevel, value = alpha;
    else if (m.button == Qt::RightButton) mask = pick::kFill;
    else if ((m.keyFlags & keyflag::kShift) || m.button == Qt::MiddleButton) mask = pick::kPaper;
    else if (m.button != Qt::LeftButton) return;
    host().pickColour(mask, value);
    const int back = host().previousTool();
    if (validTool(back) && back != tool::kEyedropper) chooseTool(back);  // this window goes
  }
};

}  // namespace

std::unique_ptr<ToolWindow> makeEyedropper(ToolHost& host) { return std::make_unique<Eyedropper>(host); }

}  // namespace tsl
