// The eyedropper: a press on the image copies the colour or the alpha value under it into the
// tool settings, then the tool that was in use before comes back.
#include "document/open_document.h"
#include "editor/editor_window.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"

namespace tsl {
namespace {

// Target masks of message 1228.
constexpr int kPaint = 1, kFill = 2, kPaper = 4, kAlphaLevel = 8;

class Eyedropper final : public ToolWindow {
 public:
  explicit Eyedropper(EditorWindow& editor) : ToolWindow(editor, tool::kEyedropper) {}

 protected:
  void press(const ToolMouse& m) override {
    if (!m.insideImage) return;
    const OpenDocument& doc = document();
    const PixelValue colour = doc.colourPlane()->pixel(m.image.x, m.image.y) & 0x00FFFFFFu;
    const PixelValue alpha = doc.alphaPlane()->pixel(m.image.x, m.image.y);
    int mask = kPaint;
    PixelValue value = colour;
    if (m.keyFlags & keyflag::kControl) mask = kAlphaLevel, value = alpha;
    else if (m.button == Qt::RightButton) mask = kFill;
    else if ((m.keyFlags & keyflag::kShift) || m.button == Qt::MiddleButton) mask = kPaper;
    else if (m.button != Qt::LeftButton) return;
    sendMessage(editor().settingsWindow(), msg::kColourPicked, mask, value);
    const int back = editor().previousTool();
    if (validTool(back) && back != tool::kEyedropper) chooseTool(back);  // this window goes
  }
};

}  // namespace

std::unique_ptr<ToolWindow> makeEyedropper(EditorWindow& editor) { return std::make_unique<Eyedropper>(editor); }

}  // namespace tsl
