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
      {kImportPicture, open},
      {kImportSizes, open},
      {kExportSize, open},
      {kExportAllSizes, open},
      {kCheckIcon, open},
      {kSetHotspot, open && c.cursor},
      {kExportXcursor, open && c.cursor},
      {kSelectAll, open},
      {kFlipHorizontal, open},
      {kFlipVertical, open},
      {kRotate90, open},
      {kRotate180, open},
      {kRotate270, open},
      {kResize, open && c.selectionExists},
      {kZoomIn, open},
      {kZoomOut, open},
      {kActualSize, open},
      {kFitZoom, open},
      {kPixelGrid, open},
      {kCheckerboard, open},
      {kPaste, pasteEnabled(c)},
  };
}

CommandLineFiles commandLineFiles(const std::vector<std::string>& arguments) {
  CommandLineFiles files;
  for (const std::string& a : arguments) {
    if (a.empty()) continue;
    if (files.open.empty())
      files.open = a;
    else
      files.others.push_back(a);
  }
  return files;
}

}  // namespace tsl
