#pragma once
// Each tool's window class, made by the factory table of tool_factory.cpp.
#include <memory>

namespace tsl {

class ToolHost;
class ToolWindow;

std::unique_ptr<ToolWindow> makeEyedropper(ToolHost& host);
std::unique_ptr<ToolWindow> makeZoomTool(ToolHost& host);
std::unique_ptr<ToolWindow> makeFloodFillTool(ToolHost& host);
std::unique_ptr<ToolWindow> makePen(ToolHost& host);
std::unique_ptr<ToolWindow> makeSoftBrush(ToolHost& host);
std::unique_ptr<ToolWindow> makeEraser(ToolHost& host);
std::unique_ptr<ToolWindow> makeRectSelector(ToolHost& host);
std::unique_ptr<ToolWindow> makeLassoTool(ToolHost& host);

// The key flag of the press Select all gives the rectangle selector: lift the whole image.
inline constexpr int kSelectAllFlag = 1 << 19;
// The line, rectangle and ellipse share one window class; the polygon has its own.
std::unique_ptr<ToolWindow> makeLineTool(ToolHost& host);
std::unique_ptr<ToolWindow> makeRectangleTool(ToolHost& host);
std::unique_ptr<ToolWindow> makeEllipseTool(ToolHost& host);
std::unique_ptr<ToolWindow> makePolygonTool(ToolHost& host);
// None while the editor has no glyph renderer.
std::unique_ptr<ToolWindow> makeTextTool(ToolHost& host);

}  // namespace tsl
