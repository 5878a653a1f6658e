#include "document/undo_table.h"

#include <algorithm>
#include <utility>

namespace tsl {

UndoTable::UndoTable(int depth) : depth_(std::clamp(depth, kMinDepth, kMaxDepth)) {}

void UndoTable::setDepth(int depth) {
  depth_ = std::clamp(depth, kMinDepth, kMaxDepth);
  lastPush_.reset();
  for (auto* table : {&undo_, &redo_})
    while (static_cast<int>(table->size()) > depth_) table->pop_front();
}

void UndoTable::keep(std::deque<UndoRecord>& table, UndoRecord record) {
  if (static_cast<int>(table.size()) >= depth_) table.pop_front();
  table.push_back(std::move(record));
}

void UndoTable::push(UndoRecord record) {
  Displaced displaced;
  if (static_cast<int>(undo_.size()) >= depth_) {
    displaced.oldest = std::move(undo_.front());
    undo_.pop_front();
  }
  undo_.push_back(std::move(record));
  displaced.redo = std::move(redo_);
  redo_.clear();
  lastPush_ = std::move(displaced);
}

void UndoTable::cancelPush() {
  if (!lastPush_ || undo_.empty()) return;
  undo_.pop_back();
  if (lastPush_->oldest) undo_.push_front(std::move(*lastPush_->oldest));
  redo_ = std::move(lastPush_->redo);
  lastPush_.reset();
}

std::optional<UndoRecord> UndoTable::undo(UndoRecord current) {
  if (undo_.empty()) return std::nullopt;
  lastPush_.reset();
  UndoRecord out = std::move(undo_.back());
  undo_.pop_back();
  keep(redo_, std::move(current));
  return out;
}

std::optional<UndoRecord> UndoTable::redo(UndoRecord current) {
  if (redo_.empty()) return std::nullopt;
  lastPush_.reset();
  UndoRecord out = std::move(redo_.back());
  redo_.pop_back();
  keep(undo_, std::move(current));
  return out;
}

int UndoTable::recordsHeld() const {
  int held = undoCount() + redoCount();
  if (lastPush_) held += static_cast<int>(lastPush_->oldest.has_value()) + static_cast<int>(lastPush_->redo.size());
  return held;
}

void UndoTable::clear() {
  undo_.clear();
  redo_.clear();
  lastPush_.reset();
}

}  // namespace tsl
