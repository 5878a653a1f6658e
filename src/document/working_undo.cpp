#include "document/working_undo.h"

#include <utility>

namespace tsl {

void pushUndo(OpenDocument& doc) {
  if (!doc.colourPlane() || !doc.alphaPlane()) return;
  doc.undo().push(doc.editedRow(), *doc.colourPlane(), *doc.alphaPlane());
}

bool stepUndo(OpenDocument& doc, UndoStep step) {
  UndoTable& table = doc.undo();
  const bool undo = step == UndoStep::Undo;
  const std::optional<int> row = undo ? table.undoRow() : table.redoRow();
  if (!row) return false;
  if (*row != doc.editedRow() && !doc.editRow(*row)) return false;
  PackedBitmap* colour = doc.colourPlane();
  PackedBitmap* alpha = doc.alphaPlane();
  if (!colour || !alpha) return false;
  PlaneRecord current{*row, std::move(*colour), std::move(*alpha)};
  std::optional<PlaneRecord> record = undo ? table.undo(std::move(current)) : table.redo(std::move(current));
  *colour = std::move(record->colour);
  *alpha = std::move(record->alpha);
  return true;
}

}  // namespace tsl
