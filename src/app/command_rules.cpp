#include "app/command_rules.h"

#include <algorithm>

#include "ui/message_numbers.h"

namespace tsl {

bool pasteEnabled(const CommandContext& c) { return c.documentOpen && c.clipboardHasBitmap; }

std::vector<std::pair<int, bool>> commandStates(const CommandContext& c) {
  using namespace cmd;
  const bool open = c.documentOpen;
  return {
      {kUndo, c.undoAvailable},
      {kRedo, c.redoAvailable},
      {kCut, c.selectionExists},
      {kCopy, c.selectionExists},
      {kClear, c.selectionExists},
      {kSave, open},
      {kSaveAs, open},
      {kSelectAll, open},
      {kFlipHorizontal, open},
      {kFlipVertical, open},
      {kRotate90, open},
      {kRotate180, open},
      {kRotate270, open},
      {kResize, open && c.selectionExists},
      {kPaste, pasteEnabled(c)},
  };
}

std::string commandLineFile(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& a : arguments) {
    if (!line.empty()) line += ' ';
    line += a;
  }
  std::erase(line, '"');
  // A command line of blanks names no file.
  if (std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' '; })) line.clear();
  return line;
}

}  // namespace tsl
