#pragma once
// The tools that have a window class of their own; createToolWindow picks among them.
#include <memory>

namespace tsl {

class EditorWindow;
class ToolWindow;

std::unique_ptr<ToolWindow> makeEyedropper(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeZoomTool(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeFloodFillTool(EditorWindow& editor);
std::unique_ptr<ToolWindow> makePen(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeSoftBrush(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeEraser(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeRectSelector(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeLassoTool(EditorWindow& editor);

// The key flag of the press Select all gives the rectangle selector: lift the whole image.
inline constexpr int kSelectAllFlag = 1 << 19;
// The line, rectangle and ellipse (by tool number), and the polygon.
std::unique_ptr<ToolWindow> makeShapeTool(EditorWindow& editor, int tool);
std::unique_ptr<ToolWindow> makePolygonTool(EditorWindow& editor);
// None while the editor has no glyph renderer.
std::unique_ptr<ToolWindow> makeTextTool(EditorWindow& editor);

}  // namespace tsl
