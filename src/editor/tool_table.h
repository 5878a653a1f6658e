#pragma once
// The thirteen tools in toolbox order: what the toolbox draws, what window a tool works in and
// which cursors it shows. Index = the tool's number everywhere (messages, settings, anchors).
#include <array>

namespace tsl {

// Continuous tools get their window when chosen; drag tools get it when the left button goes
// down on the editor, and the window is the rubber band itself.
enum class ToolKind { Continuous, Drag };

struct ToolInfo {
  const char* name;       // string 3900 + index: button tip
  int picture;            // theme tool picture
  const char* className;  // object name of the tool's window
  ToolKind kind;
  int classCursor;        // cursor over the tool window; 0 the arrow
  int editorCursor;       // cursor the editor shows over the image; 0 for none
};

inline constexpr int kToolCount = 13;

namespace tool {
inline constexpr int kRectSelect = 0, kLasso = 1, kEraser = 2, kEyedropper = 3, kZoom = 4, kPen = 5,
                     kSoftBrush = 6, kLine = 7, kRectangle = 8, kEllipse = 9, kPolygon = 10, kFloodFill = 11,
                     kText = 12;
}  // namespace tool

inline constexpr std::array<ToolInfo, kToolCount> kTools = {{
    {"Rectangle selector", 0, "VelmaraReziVadiorRectSelect", ToolKind::Drag, 0, 6008},
    {"Irregular selector", 1, "VelmaraReziVadiorLasso", ToolKind::Continuous, 6022, 6022},
    {"Eraser", 4, "VelmaraReziVadiorEraser", ToolKind::Continuous, 6017, 0},
    {"Eyedropper", 5, "VelmaraReziVadiorEyedropper", ToolKind::Continuous, 6002, 0},
    {"Zoom", 6, "VelmaraReziVadiorZoom", ToolKind::Continuous, 6014, 0},
    {"Pen", 7, "VelmaraReziVadiorPen", ToolKind::Continuous, 6018, 0},
    {"Soft brush", 8, "VelmaraReziVadiorBrush", ToolKind::Continuous, 6016, 0},
    {"Line", 11, "VelmaraReziVadiorLine", ToolKind::Drag, 6013, 6013},
    {"Rectangle", 12, "VelmaraReziVadiorRectangle", ToolKind::Drag, 0, 6012},
    {"Ellipse", 13, "VelmaraReziVadiorEllipse", ToolKind::Drag, 0, 6011},
    {"Polygon", 14, "VelmaraReziVadiorPolygon", ToolKind::Continuous, 6024, 0},
    {"Flood fill", 15, "VelmaraReziVadiorBucket", ToolKind::Continuous, 6009, 0},
    {"Text", 16, "VelmaraReziVadiorText", ToolKind::Drag, 6010, 6010},
}};

constexpr bool validTool(int index) { return index >= 0 && index < kToolCount; }
constexpr bool isContinuous(int index) {
  return validTool(index) && kTools[index].kind == ToolKind::Continuous;
}

}  // namespace tsl
