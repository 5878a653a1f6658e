#pragma once
// Which commands are enabled, decided in one place from the document's state.
#include <string>
#include <utility>
#include <vector>

namespace tsl {

struct CommandContext {
  bool documentOpen = false;
  bool undoAvailable = false;
  bool selectionExists = false;
  bool clipboardHasBitmap = false;
  bool redoAvailable = false;
};

// The commands the rules decide, each with its state; other commands keep theirs.
std::vector<std::pair<int, bool>> commandStates(const CommandContext& context);

// Paste alone, as the clipboard watch keeps it between two runs of the rules.
bool pasteEnabled(const CommandContext& context);

// The file named on the command line: the arguments joined by blanks, every double quote
// removed. Empty when there is none.
std::string commandLineFile(const std::vector<std::string>& arguments);

}  // namespace tsl
