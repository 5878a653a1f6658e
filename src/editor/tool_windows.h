#pragma once
// The tools that have a window class of their own; createToolWindow picks among them.
#include <memory>

namespace tsl {

class EditorWindow;
class ToolWindow;

std::unique_ptr<ToolWindow> makeEyedropper(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeZoomTool(EditorWindow& editor);
// The line, rectangle and ellipse (by tool number), and the polygon.
std::unique_ptr<ToolWindow> makeShapeTool(EditorWindow& editor, int tool);
std::unique_ptr<ToolWindow> makePolygonTool(EditorWindow& editor);
// None while the editor has no glyph renderer.
std::unique_ptr<ToolWindow> makeTextTool(EditorWindow& editor);

}  // namespace tsl
