#pragma once
// The Edit menu's commands on the canvas: Undo (53), Redo, and the flips and turns (67-71) of
// the floating selection or, when nothing floats, of the whole image.
namespace tsl {

class MainWindow;

void installCanvasCommands(MainWindow& window);

}  // namespace tsl
