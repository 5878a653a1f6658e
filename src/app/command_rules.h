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
  bool cursor = false;  // the document is a cursor, with hotspots to set and to export
};

// The commands the rules decide, each with its state; other commands keep theirs.
std::vector<std::pair<int, bool>> commandStates(const CommandContext& context);

// Paste alone, as the clipboard watch keeps it between two runs of the rules.
bool pasteEnabled(const CommandContext& context);

// The files named on the command line. Each argument is one name, taken byte for byte as it
// came (a blank or a double quote is part of the name; the shell has removed its own quoting).
// One icon is open at a time: the first name is opened, the others are only named back to
// the user. Empty arguments name nothing.
struct CommandLineFiles {
  std::string open;  // empty when there is none
  std::vector<std::string> others;
};
CommandLineFiles commandLineFiles(const std::vector<std::string>& arguments);

}  // namespace tsl
