#include "document/working_undo.h"

#include <utility>

#include "app/resolution_edit.h"

namespace tsl {
namespace {

void keepFlagInStep(ShellDocument& doc) { doc.undoAvailable = doc.undo.canUndo(); }

}  // namespace

void pushUndo(ShellDocument& doc) {
  if (!doc.colourPlane || !doc.alphaPlane || doc.editedRow < 0) return;
  doc.undo.push(doc.editedRow, *doc.colourPlane, *doc.alphaPlane);
  keepFlagInStep(doc);
}

bool stepUndo(ShellDocument& doc, UndoStep step) {
  const bool undo = step == UndoStep::Undo;
  const std::optional<int> row = undo ? doc.undo.undoRow() : doc.undo.redoRow();
  if (!row) return false;
  if (*row != doc.editedRow && !editRow(doc, *row)) return false;
  if (!doc.colourPlane || !doc.alphaPlane) return false;
  PlaneRecord current{doc.editedRow, std::move(*doc.colourPlane), std::move(*doc.alphaPlane)};
  std::optional<PlaneRecord> record = undo ? doc.undo.undo(std::move(current)) : doc.undo.redo(std::move(current));
  doc.colourPlane = std::move(record->colour);
  doc.alphaPlane = std::move(record->alpha);
  doc.displayCache.reset();
  keepFlagInStep(doc);
  return true;
}

void clearUndo(ShellDocument& doc) {
  doc.undo.clear();
  keepFlagInStep(doc);
}

}  // namespace tsl
