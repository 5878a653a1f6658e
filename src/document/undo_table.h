#pragma once
// Undo and redo of the working image: whole copies of the colour and alpha planes, each
// remembering the row it was taken from, in two tables of at most `depth` records. Undo and
// redo are the same swap: the record taken out is replaced, on the other table, by the planes
// it displaces.
#include <deque>
#include <optional>

#include "icon/packed_bitmap.h"

namespace tsl {

struct PlaneRecord {
  int row = -1;  // the row of the resolution table the planes belong to
  PackedBitmap colour;
  PackedBitmap alpha;
};

class UndoTable {
 public:
  static constexpr int kMinDepth = 1;
  static constexpr int kMaxDepth = 33;

  explicit UndoTable(int depth = 10);

  int depth() const { return depth_; }
  // Held to kMinDepth ... kMaxDepth; records beyond a smaller depth go, oldest first.
  void setDepth(int depth);

  // Before a change: keeps copies of the planes, dropping the oldest record when the table is
  // full, and empties the redo table (a new change ends the redo history).
  void push(int row, const PackedBitmap& colour, const PackedBitmap& alpha);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  int undoCount() const { return static_cast<int>(undo_.size()); }
  int redoCount() const { return static_cast<int>(redo_.size()); }
  // The row the next undo or redo restores; the caller makes it the edited row first.
  std::optional<int> undoRow() const;
  std::optional<int> redoRow() const;

  // Takes out the newest undo record and keeps `current` (the planes of that record's row as
  // they are now) on the redo table. None, with nothing changed, when the table is empty.
  std::optional<PlaneRecord> undo(PlaneRecord current);
  // The reverse: the newest redo record comes out, `current` goes back on the undo table.
  std::optional<PlaneRecord> redo(PlaneRecord current);

  void clear();

 private:
  void keep(std::deque<PlaneRecord>& table, PlaneRecord record);

  int depth_;
  std::deque<PlaneRecord> undo_, redo_;  // oldest first
};

}  // namespace tsl
