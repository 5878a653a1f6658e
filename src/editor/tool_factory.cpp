#include "editor/editor_window.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"

namespace tsl {

std::unique_ptr<ToolWindow> createToolWindow(int tool, EditorWindow& editor) {
  switch (tool) {
    case tool::kEyedropper: return makeEyedropper(editor);
    case tool::kZoom: return makeZoomTool(editor);
    case tool::kFloodFill: return makeFloodFillTool(editor);
    case tool::kPen: return makePen(editor);
    case tool::kSoftBrush: return makeSoftBrush(editor);
    case tool::kEraser: return makeEraser(editor);
    case tool::kRectSelect: return makeRectSelector(editor);
    case tool::kLasso: return makeLassoTool(editor);
    case tool::kLine:
    case tool::kRectangle:
    case tool::kEllipse: return makeShapeTool(editor, tool);
    case tool::kPolygon: return makePolygonTool(editor);
    case tool::kText: return makeTextTool(editor);
    default: break;
  }
  if (isContinuous(tool)) return std::make_unique<ToolWindow>(editor, tool);
  return nullptr;
}

}  // namespace tsl
