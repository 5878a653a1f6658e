#pragma once
// The main window's record of the open document. The images and the modified flag live in the
// IconDocument (its fileName is the document's full path); the rest is the shell's and the
// editor's state around it.
#include <optional>

#include "document/undo_table.h"
#include "icon/packed_bitmap.h"
#include "icon/resolution_table.h"

class QWidget;

namespace tsl {

struct ShellDocument {
  bool open = false;
  IconDocument icon;
  QWidget* activeToolWindow = nullptr;  // cleared by the tool window when it goes away
  bool selectionExists = false;         // kept by the selection tools
  std::optional<PackedBitmap> colourPlane, alphaPlane, displayCache;  // the working image
  int editedRow = -1;
  int editedWidth = 0, editedHeight = 0, editedDepth = 0;
  bool dragging = false;
  int zoomIndex = 0;  // 0..3: 100, 200, 400, 800 percent
  bool named = false;
  bool undoAvailable = false;  // kept in step with the undo table
  UndoTable undo;
  int contextRow = -1;

  const std::string& path() const { return icon.fileName; }
  bool modified() const { return icon.modified; }
};

}  // namespace tsl
