#include <algorithm>
#include <array>

#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"

namespace tsl {
namespace {

using MakeTool = std::unique_ptr<ToolWindow> (*)(ToolHost&);

// In the order of the tool table.
constexpr std::array<MakeTool, kToolCount> kMakers = {
    makeRectSelector, makeLassoTool,     makeEraser,        makeEyedropper, makeZoomTool,
    makePen,          makeSoftBrush,     makeLineTool,      makeRectangleTool, makeEllipseTool,
    makePolygonTool,  makeFloodFillTool, makeTextTool,
};
// A row left out would leave an empty maker at the end.
static_assert(std::ranges::none_of(kMakers, [](MakeTool m) { return m == nullptr; }));

}  // namespace

std::unique_ptr<ToolWindow> createToolWindow(int tool, ToolHost& host) {
  return validTool(tool) ? kMakers[tool](host) : nullptr;
}

}  // namespace tsl
