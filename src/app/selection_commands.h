#pragma once
// The Edit menu's commands on selections: Cut (54), Copy (55), Paste (56), Clear (57), Select
// all (58) and Resize (72) of the floating selection.
namespace tsl {

class MainWindow;

void installSelectionCommands(MainWindow& window);

}  // namespace tsl
