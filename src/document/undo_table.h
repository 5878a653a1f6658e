#pragma once
// Undo and redo of the document: whole copies of the working planes (an edit of the image) or
// of the rows a resolution command changed, in two tables of at most `depth` records. Undo and
// redo are the same swap: the record taken out is replaced, on the other table, by the state it
// displaces.
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "icon/icon_image.h"
#include "icon/packed_bitmap.h"

namespace tsl {

// The working planes of one row.
struct PlaneRecord {
  int row = -1;  // the row of the resolution table the planes belong to
  PackedBitmap colour;
  PackedBitmap alpha;
};

// Rows as a resolution command found them (an empty row is a state too), the row edited then,
// and the row edited on the other side of the step, which the record that replaces it restores.
struct RowsRecord {
  struct Row {
    int row = -1;
    std::optional<IconImage> image;
  };
  std::vector<Row> rows;
  int editedRow = -1;
  int otherEditedRow = -1;
};

using UndoRecord = std::variant<PlaneRecord, RowsRecord>;

class UndoTable {
 public:
  static constexpr int kMinDepth = 1;
  static constexpr int kMaxDepth = 33;

  explicit UndoTable(int depth = 10);

  int depth() const { return depth_; }
  // Held to kMinDepth ... kMaxDepth; records beyond a smaller depth go, oldest first.
  void setDepth(int depth);

  // Before a change: keeps the record, dropping the oldest when the table is full, and empties
  // the redo table (a new change ends the redo history).
  void push(UndoRecord record);
  void push(int row, const PackedBitmap& colour, const PackedBitmap& alpha) { push(PlaneRecord{row, colour, alpha}); }
  // The last push made no change after all: the table is as it was before it, redo history and
  // the oldest record included. Nothing when something else happened since.
  void cancelPush();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  int undoCount() const { return static_cast<int>(undo_.size()); }
  int redoCount() const { return static_cast<int>(redo_.size()); }
  // The record the next undo or redo restores; none when the table is empty.
  const UndoRecord* nextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
  const UndoRecord* nextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }
  // Every record held, those kept to cancel the last push included: at most 2 x depth + 1.
  int recordsHeld() const;

  // Takes out the newest undo record and keeps `current` (the same rows or planes as they are
  // now) on the redo table. None, with nothing changed, when the table is empty.
  std::optional<UndoRecord> undo(UndoRecord current);
  // The reverse: the newest redo record comes out, `current` goes back on the undo table.
  std::optional<UndoRecord> redo(UndoRecord current);

  void clear();

 private:
  // What the last push displaced, while it may still be cancelled.
  struct Displaced {
    std::optional<UndoRecord> oldest;
    std::deque<UndoRecord> redo;
  };
  void keep(std::deque<UndoRecord>& table, UndoRecord record);

  int depth_;
  std::deque<UndoRecord> undo_, redo_;  // oldest first
  std::optional<Displaced> lastPush_;
};

}  // namespace tsl
