#include "document/undo_table.h"

#include <gtest/gtest.h>

#include "icon/packed_bitmap.h"

namespace tsl {
namespace {

// Planes of a `side` square whose every pixel carries `mark`, so records tell themselves apart.
PlaneRecord planes(int row, int side, std::uint8_t mark) {
  PackedBitmap colour = *PackedBitmap::create(side, side, 24);
  PackedBitmap alpha = *PackedBitmap::create(side, side, standardPalette(8), 8);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      colour.setPixel(x, y, makePixel(mark, mark, mark));
      alpha.setPixel(x, y, mark);
    }
  return {row, std::move(colour), std::move(alpha)};
}

std::uint8_t markOf(const UndoRecord& r) { return static_cast<std::uint8_t>(std::get<PlaneRecord>(r).alpha.pixel(0, 0)); }
const PlaneRecord& planesOf(const std::optional<UndoRecord>& r) { return std::get<PlaneRecord>(*r); }
int rowOf(const UndoRecord* r) { return r ? std::get<PlaneRecord>(*r).row : -1; }

void push(UndoTable& t, const PlaneRecord& r) { t.push(r.row, r.colour, r.alpha); }

TEST(UndoTable, DepthThreeKeepsTheLastThreeOfFourChanges) {
  UndoTable table(3);
  for (std::uint8_t mark = 1; mark <= 4; ++mark) push(table, planes(0, 4, mark));
  EXPECT_EQ(table.undoCount(), 3);
  std::uint8_t current = 5;
  for (std::uint8_t expected : {4, 3, 2}) {
    auto record = table.undo(planes(0, 4, current));
    ASSERT_TRUE(record);
    EXPECT_EQ(markOf(*record), expected);
    EXPECT_EQ(planesOf(record).colour.pixel(3, 3), makePixel(expected, expected, expected, 255));
    current = expected;
  }
  EXPECT_FALSE(table.canUndo());
  EXPECT_FALSE(table.undo(planes(0, 4, 9))) << "the fourth undo finds nothing";
  EXPECT_EQ(table.redoCount(), 3);
}

TEST(UndoTable, RedoReturnsWhatUndoDisplacedAndAnyChangeEndsIt) {
  UndoTable table(10);
  push(table, planes(0, 4, 1));
  auto undone = table.undo(planes(0, 4, 2));
  ASSERT_TRUE(undone);
  EXPECT_EQ(markOf(*undone), 1);
  auto redone = table.redo(planes(0, 4, 1));
  ASSERT_TRUE(redone);
  EXPECT_EQ(markOf(*redone), 2);
  EXPECT_TRUE(table.canUndo()) << "redo puts the displaced planes back on the undo table";

  table.undo(planes(0, 4, 2));
  ASSERT_TRUE(table.canRedo());
  push(table, planes(0, 4, 7));
  EXPECT_FALSE(table.canRedo());
  EXPECT_FALSE(table.redo(planes(0, 4, 7)));
}

TEST(UndoTable, RecordsRememberTheirRowAcrossUndoAndRedo) {
  UndoTable table(10);
  push(table, planes(0, 8, 1));  // a change on the 8-pixel row 0
  push(table, planes(7, 2, 2));  // then one on the 2-pixel row 7
  EXPECT_EQ(rowOf(table.nextUndo()), 7);
  auto first = table.undo(planes(7, 2, 3));
  ASSERT_TRUE(first);
  EXPECT_EQ(planesOf(first).row, 7);
  EXPECT_EQ(planesOf(first).colour.width(), 2);
  EXPECT_EQ(rowOf(table.nextUndo()), 0);
  auto second = table.undo(planes(0, 8, 4));
  ASSERT_TRUE(second);
  EXPECT_EQ(planesOf(second).row, 0);
  EXPECT_EQ(planesOf(second).colour.width(), 8);

  EXPECT_EQ(rowOf(table.nextRedo()), 0);
  EXPECT_EQ(planesOf(table.redo(planes(0, 8, 1))).row, 0);
  EXPECT_EQ(rowOf(table.nextRedo()), 7);
  auto back = table.redo(planes(7, 2, 2));
  ASSERT_TRUE(back);
  EXPECT_EQ(planesOf(back).row, 7);
  EXPECT_EQ(markOf(*back), 3);
}

TEST(UndoTable, DepthIsHeldToItsBoundsAndShrinkingDropsTheOldest) {
  EXPECT_EQ(UndoTable(0).depth(), 1);
  EXPECT_EQ(UndoTable(-5).depth(), 1);
  EXPECT_EQ(UndoTable(34).depth(), 33);
  UndoTable table(33);
  for (int i = 0; i < 40; ++i) push(table, planes(0, 1, static_cast<std::uint8_t>(i)));
  EXPECT_EQ(table.undoCount(), 33);
  table.setDepth(2);
  EXPECT_EQ(table.undoCount(), 2);
  EXPECT_EQ(markOf(*table.undo(planes(0, 1, 99))), 39);
  table.clear();
  EXPECT_FALSE(table.canUndo());
  EXPECT_FALSE(table.canRedo());
}

// A change that turned out to change nothing takes its record back and leaves the table as it
// was: the redo history and, on a full table, the oldest record too.
TEST(UndoTable, ACancelledPushLeavesTheTablesAsTheyWere) {
  UndoTable table(2);
  push(table, planes(0, 2, 1));
  push(table, planes(0, 2, 2));
  table.undo(planes(0, 2, 3));
  ASSERT_EQ(table.redoCount(), 1);
  push(table, planes(0, 2, 4));  // full again: record 1 makes room
  EXPECT_FALSE(table.canRedo());
  table.cancelPush();
  EXPECT_EQ(table.undoCount(), 1);
  EXPECT_EQ(markOf(*table.nextUndo()), 1);
  EXPECT_EQ(markOf(*table.nextRedo()), 3);
  table.cancelPush();  // nothing left to cancel
  EXPECT_EQ(table.undoCount(), 1);
  EXPECT_EQ(table.redoCount(), 1);
}

// Records of rows and of planes count alike towards the depth.
TEST(UndoTable, TheDepthCountsEveryKindOfRecord) {
  UndoTable table(3);
  push(table, planes(5, 2, 1));
  table.push(RowsRecord{{{7, std::nullopt}}, 5});
  push(table, planes(5, 2, 2));
  table.push(RowsRecord{{{6, std::nullopt}, {7, std::nullopt}}, 5});
  EXPECT_EQ(table.undoCount(), 3);
  EXPECT_EQ(std::get<RowsRecord>(*table.nextUndo()).rows.size(), 2u);
  table.undo(RowsRecord{});
  EXPECT_EQ(markOf(*table.nextUndo()), 2);
  table.undo(planes(5, 2, 9));
  EXPECT_EQ(std::get<RowsRecord>(*table.nextUndo()).rows.at(0).row, 7);
}

}  // namespace
}  // namespace tsl
