#include "document/edit_session.h"

#include <algorithm>
#include <utility>

namespace tsl {

void EditSession::addListener(EditListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void EditSession::removeListener(EditListener& listener) {
  std::erase(listeners_, &listener);
}

Rect EditSession::wholeImage() const {
  const PackedBitmap* colour = doc_.colourPlane();
  return colour ? Rect{0, 0, colour->width(), colour->height()} : Rect{};
}

void EditSession::begin() {
  if (open_) settle();
  open_ = true;
  if (doc_.colourPlane() && doc_.alphaPlane()) {
    doc_.undo().push(doc_.editedRow(), *doc_.colourPlane(), *doc_.alphaPlane());
    recordOpen_ = true;
  }
  tell([](EditListener& l) { l.historyChanged(); });
}

void EditSession::continueEdit() {
  if (!open_) begin();
}

void EditSession::touched(const Rect& box) {
  const Rect inside = intersected(box, wholeImage());
  dirty_ = true;
  if (!inside.empty()) tell([&](EditListener& l) { l.pixelsChanged(inside, false); });
}

void EditSession::end() {
  open_ = false;
  const bool wasModified = doc_.modified();
  if (recordOpen_) {
    recordOpen_ = false;
    const auto* record = std::get_if<PlaneRecord>(doc_.undo().nextUndo());
    if (record && doc_.colourPlane() && doc_.alphaPlane() && record->row == doc_.editedRow() &&
        record->colour == *doc_.colourPlane() && record->alpha == *doc_.alphaPlane()) {
      doc_.undo().cancelPush();
      dirty_ = false;
    }
  }
  if (dirty_ && doc_.colourPlane()) doc_.storeBack();
  dirty_ = false;
  settle(wasModified);
}

void EditSession::settle(bool wasModified) {
  const Rect whole = wholeImage();
  tell([&](EditListener& l) { l.pixelsChanged(whole, true); });
  if (doc_.modified() != wasModified) tell([&](EditListener& l) { l.modifiedChanged(doc_.modified()); });
  tell([](EditListener& l) { l.historyChanged(); });
}

void EditSession::stateChanged() {
  tell([](EditListener& l) { l.floatingChanged(); });
  tell([](EditListener& l) { l.historyChanged(); });
}

void EditSession::markModified() {
  if (!doc_.isOpen() || doc_.modified()) return;
  doc_.setModified(true);
  tell([](EditListener& l) { l.modifiedChanged(true); });
}

void EditSession::settle() {
  if (settling_) return;  // putting down ends the edit through end(), which lands here no more
  settling_ = true;
  if (pending_) pending_->putDown();
  if (open_) end();
  settling_ = false;
  tell([](EditListener& l) { l.pendingSettled(); });
}

bool EditSession::step(bool undo) {
  settle();
  UndoTable& table = doc_.undo();
  const UndoRecord* next = undo ? table.nextUndo() : table.nextRedo();
  if (next && std::holds_alternative<RowsRecord>(*next)) return stepRows(undo);
  const std::optional<int> row = next ? std::optional(std::get<PlaneRecord>(*next).row) : std::nullopt;
  const bool rowChanges = row && *row != doc_.editedRow();
  // A record of another row makes that row the edited one first, so a plane never lands in a
  // row of another size.
  if (!row || (rowChanges && !doc_.editRow(*row)) || !doc_.colourPlane() || !doc_.alphaPlane()) {
    tell([](EditListener& l) { l.historyChanged(); });
    return false;
  }
  PackedBitmap& colour = *doc_.colourPlane();
  PackedBitmap& alpha = *doc_.alphaPlane();
  PlaneRecord current{*row, std::move(colour), std::move(alpha)};
  std::optional<UndoRecord> record = undo ? table.undo(std::move(current)) : table.redo(std::move(current));
  colour = std::move(std::get<PlaneRecord>(*record).colour);
  alpha = std::move(std::get<PlaneRecord>(*record).alpha);
  if (rowChanges) tell([&](EditListener& l) { l.editedRowChanged(*row); });
  dirty_ = true;
  end();
  return true;
}

// The rows a resolution command changed go back as the record holds them; what they are now
// goes on the other table, so redo gives back the command's own result.
bool EditSession::stepRows(bool undo) {
  UndoTable& table = doc_.undo();
  const bool wasModified = doc_.modified();
  doc_.putWorkingImageBack();
  const UndoRecord* next = undo ? table.nextUndo() : table.nextRedo();
  if (!next || !std::holds_alternative<RowsRecord>(*next)) {
    tell([](EditListener& l) { l.historyChanged(); });
    return false;
  }
  RowsRecord current;
  // Undo gives back the step's before, Redo its after, edited row included, wherever the user
  // has gone since.
  current.editedRow = std::get<RowsRecord>(*next).otherEditedRow;
  current.otherEditedRow = std::get<RowsRecord>(*next).editedRow;
  for (const RowsRecord::Row& r : std::get<RowsRecord>(*next).rows)
    current.rows.push_back({r.row, doc_.icon().occupied(r.row) ? doc_.icon().slots[r.row] : std::nullopt});
  std::optional<UndoRecord> record = undo ? table.undo(std::move(current)) : table.redo(std::move(current));
  const RowsRecord& restored = std::get<RowsRecord>(*record);
  doc_.restoreRows(restored.rows, restored.editedRow);
  dirty_ = false;
  tell([&](EditListener& l) { l.editedRowChanged(doc_.editedRow()); });
  rowsSettled(wasModified);
  return true;
}

void EditSession::rowsSettled(bool wasModified) {
  tell([](EditListener& l) { l.rowsChanged(); });
  if (doc_.modified() != wasModified) tell([&](EditListener& l) { l.modifiedChanged(doc_.modified()); });
  tell([](EditListener& l) { l.historyChanged(); });
}

template <class F>
auto EditSession::recordRows(F command) {
  doc_.putWorkingImageBack();
  const auto before = doc_.icon().slots;
  RowsRecord record;
  record.editedRow = doc_.editedRow();
  auto result = command();
  for (int r = 0; r < static_cast<int>(before.size()); ++r)
    if (doc_.icon().slots[r] != before[r]) record.rows.push_back({r, before[r]});
  record.otherEditedRow = doc_.editedRow();
  if (!record.rows.empty()) doc_.undo().push(std::move(record));
  return result;
}

bool EditSession::undo() { return step(true); }
bool EditSession::redo() { return step(false); }

bool EditSession::editRow(int row) {
  settle();
  if (!doc_.editRow(row)) return false;
  tell([&](EditListener& l) { l.editedRowChanged(row); });
  return true;
}

bool EditSession::deleteResolution(int row) {
  settle();
  const bool wasModified = doc_.modified();
  const bool deleted = recordRows([&] { return doc_.deleteResolution(row); });
  rowsSettled(wasModified);
  return deleted;
}

bool EditSession::createResolution(int sourceRow, int targetRow, PngEntries storage) {
  // The new image is made from the row as the user sees it: what floats goes in first.
  settle();
  const bool wasModified = doc_.modified();
  const bool made = recordRows([&] { return doc_.createResolution(sourceRow, targetRow, storage); });
  if (made && targetRow == doc_.editedRow()) tell([&](EditListener& l) { l.editedRowChanged(targetRow); });
  rowsSettled(wasModified);
  return made;
}

int EditSession::completeResolutions(int sourceRow, PngEntries storage) {
  settle();
  const bool wasModified = doc_.modified();
  const int made = recordRows([&] { return doc_.completeResolutions(sourceRow, storage); });
  rowsSettled(wasModified);
  return made;
}

void EditSession::replaceRows(const std::vector<RowsRecord::Row>& rows) {
  if (rows.empty()) return;
  settle();
  const bool wasModified = doc_.modified();
  recordRows([&] {
    doc_.restoreRows(rows, doc_.editedRow());
    return true;
  });
  tell([&](EditListener& l) { l.editedRowChanged(doc_.editedRow()); });
  rowsSettled(wasModified);
}

void EditSession::documentReplaced() {
  dirty_ = false;
  open_ = recordOpen_ = false;
  tell([&](EditListener& l) { l.editedRowChanged(doc_.editedRow()); });
  tell([&](EditListener& l) { l.modifiedChanged(doc_.modified()); });
  tell([](EditListener& l) { l.historyChanged(); });
}

}  // namespace tsl
