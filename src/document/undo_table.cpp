#include "document/undo_table.h"

#include <algorithm>
#include <utility>

namespace tsl {

UndoTable::UndoTable(int depth) : depth_(std::clamp(depth, kMinDepth, kMaxDepth)) {}

void UndoTable::setDepth(int depth) {
  depth_ = std::clamp(depth, kMinDepth, kMaxDepth);
  for (auto* table : {&undo_, &redo_})
    while (static_cast<int>(table->size()) > depth_) table->pop_front();
}

void UndoTable::keep(std::deque<PlaneRecord>& table, PlaneRecord record) {
  if (static_cast<int>(table.size()) >= depth_) table.pop_front();
  table.push_back(std::move(record));
}

void UndoTable::push(int row, const PackedBitmap& colour, const PackedBitmap& alpha) {
  keep(undo_, PlaneRecord{row, colour, alpha});
  redo_.clear();
}

std::optional<int> UndoTable::undoRow() const {
  if (undo_.empty()) return std::nullopt;
  return undo_.back().row;
}

std::optional<int> UndoTable::redoRow() const {
  if (redo_.empty()) return std::nullopt;
  return redo_.back().row;
}

std::optional<PlaneRecord> UndoTable::undo(PlaneRecord current) {
  if (undo_.empty()) return std::nullopt;
  PlaneRecord out = std::move(undo_.back());
  undo_.pop_back();
  keep(redo_, std::move(current));
  return out;
}

std::optional<PlaneRecord> UndoTable::redo(PlaneRecord current) {
  if (redo_.empty()) return std::nullopt;
  PlaneRecord out = std::move(redo_.back());
  redo_.pop_back();
  keep(undo_, std::move(current));
  return out;
}

void UndoTable::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tsl
