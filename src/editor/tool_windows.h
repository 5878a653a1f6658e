#pragma once
// The tools that have a window class of their own; createToolWindow picks among them.
#include <memory>

namespace tsl {

class EditorWindow;
class ToolWindow;

std::unique_ptr<ToolWindow> makeEyedropper(EditorWindow& editor);
std::unique_ptr<ToolWindow> makeZoomTool(EditorWindow& editor);

}  // namespace tsl
