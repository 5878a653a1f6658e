#pragma once
// A cursor's own commands: Edit > Set hotspot and File > Export X cursor.
namespace tsl {

class MainWindow;

void installCursorCommands(MainWindow& window);

}  // namespace tsl
