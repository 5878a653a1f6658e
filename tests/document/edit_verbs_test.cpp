// The edit verbs through their own protocol: what makes one undo step, what is put down before
// what, and the questions answered both ways. Every case drives the verbs alone, as the tools
// and commands do, with no hand-made begin() or end().
#include "document/edit_verbs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/document_fixture.h"
#include "paint/fake_glyphs.h"

namespace tsl {
namespace {

using test::documentWith;
using test::patternImage;
using Rows = std::array<std::optional<IconImage>, 8>;

// A document of a 64 x 64 and a 32 x 32 (every pixel its own colour and alpha) with its session
// and verbs; the 48, 24 and 16 are empty.
struct Desk {
  Desk() {
    IconDocument icon;
    icon.slots[3] = patternImage(3, 1);
    icon.slots[5] = patternImage(5, 2);
    doc.open(std::move(icon), "/icons/a.ico", true, false);
    verbs.setShapeRenderer(&glyphs);
    verbs.editRow(5);
  }
  // The rows as a save would see them (the planes written back, nothing settled).
  Rows rows() {
    doc.putWorkingImageBack();
    return doc.icon().slots;
  }
  int steps() const { return doc.undo().undoCount(); }

  OpenDocument doc;
  EditSession session{doc};
  Preferences prefs;
  EditVerbs verbs{session, prefs};
  FakeGlyphs glyphs;
};

// A picture of side x side in (10, 200, 30) at alpha 200.
PicturePlanes picture(int side) {
  PicturePlanes p = *createPlanes(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      p.colour.setPixel(x, y, makePixel(10, 200, 30) & 0xFFFFFFu);
      p.alpha.setPixel(x, y, 200);
    }
  return p;
}

// A sequence of verb calls with the name a failure reports.
struct Named {
  const char* name;
  std::function<void(EditVerbs&)> run;
};

PackedBitmap filled(int side, PixelValue value) {
  PackedBitmap b = *PackedBitmap::create(side, side, 32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) b.setPixel(x, y, value);
  return b;
}

// Each sequence, from the document as the desk opens it, must leave one step that Undo takes
// back whole and Redo gives again.
TEST(EditVerbs, EachSequenceIsOneStepThatUndoTakesBackWhole) {
  const Named cases[] = {
      {"select all, clear",
       [](EditVerbs& v) {
         v.selectAll(true);
         v.clearSelection();
       }},
      {"lift, flip twice, place",
       [](EditVerbs& v) {
         v.liftRect({2, 2, 10, 7}, true);
         v.transform(PlaneTransform::FlipHorizontal);
         v.transform(PlaneTransform::Rotate90);
         v.placeSelection(false);
       }},
      {"lift, resize, move, place",
       [](EditVerbs& v) {
         v.liftRect({0, 0, 8, 8}, true);
         ResizeRequest r;
         r.xPercent = r.yPercent = 150;
         v.resizeSelection(r);
         v.moveSelection(5, 3);
         v.placeSelection(false);
       }},
      {"irregular lift, nudge, place with a copy kept",
       [](EditVerbs& v) {
         const Point outline[] = {{1, 1}, {12, 2}, {6, 11}};
         v.liftOutline(outline, true);
         v.nudgeSelection(1, 0);
         v.placeSelection(true);
       }},
      {"paste, move, place",
       [](EditVerbs& v) {
         v.paste(picture(6));
         v.moveSelection(20, 20);
         v.placeSelection(false);
       }},
      {"text typed and laid down",
       [](EditVerbs& v) {
         v.openText({3, 4});
         v.typeText(U"Hi");
         v.closeText();
       }},
      {"a stroke of several segments",
       [](EditVerbs& v) {
         const FreehandTips tips = *buildFreehandTips(FreehandTool::Pen, ToolSettings{});
         v.startStroke(FreehandTool::Pen, tips, {3, 3});
         v.strokeTo({3, 3}, {20, 5});
         v.strokeTo({20, 5}, {7, 25});
         v.endStroke();
       }},
      {"flip the image", [](EditVerbs& v) { v.transform(PlaneTransform::FlipVertical); }},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    const Rows before = desk.rows();
    c.run(desk.verbs);
    EXPECT_FALSE(desk.session.editOpen());
    EXPECT_FALSE(desk.doc.hasSelection());
    const Rows after = desk.rows();
    EXPECT_NE(after, before);
    EXPECT_EQ(desk.steps(), 1);
    ASSERT_TRUE(desk.verbs.undo());
    EXPECT_EQ(desk.rows(), before);
    EXPECT_FALSE(desk.doc.undo().canUndo()) << "a second Undo would change nothing";
    ASSERT_TRUE(desk.verbs.redo());
    EXPECT_EQ(desk.rows(), after);
  }
}

// Whatever an edit holds over the image goes in, inside that edit, before Undo, another row or
// a verb of another edit.
TEST(EditVerbs, WorkUnderWayIsPutDownIntoItsOwnStepFirst) {
  const Point outline[] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
  const Named pendings[] = {
      {"a stroke under way",
       [](EditVerbs& v) {
         v.startStroke(FreehandTool::SoftBrush, *buildFreehandTips(FreehandTool::SoftBrush, ToolSettings{}), {4, 4});
         v.strokeTo({4, 4}, {15, 9});
       }},
      {"a moved selection",
       [](EditVerbs& v) {
         v.liftRect({0, 0, 8, 8}, true);
         v.moveSelection(5, 4);
       }},
      {"an irregular selection, cut out and nudged",
       [&outline](EditVerbs& v) {
         v.liftOutline(outline, true);
         v.nudgeSelection(0, 1);
       }},
      {"a paste", [](EditVerbs& v) { v.paste(picture(7)); }},
      {"an open text box",
       [](EditVerbs& v) {
         v.openText({1, 1});
         v.typeText(U"Ab");
       }},
  };
  for (const Named& p : pendings) {
    SCOPED_TRACE(p.name);
    {  // Undo in the middle: the work so far is its step, which Undo then takes back.
      Desk desk;
      const Rows before = desk.rows();
      p.run(desk.verbs);
      ASSERT_TRUE(desk.verbs.undo());
      EXPECT_EQ(desk.rows(), before);
      EXPECT_FALSE(desk.verbs.stroking());
      EXPECT_FALSE(desk.verbs.strokeTo({1, 1}, {2, 2})) << "the drag after Undo draws nothing";
      EXPECT_FALSE(desk.doc.hasSelection());
      EXPECT_FALSE(desk.doc.textBox());
      EXPECT_TRUE(desk.doc.undo().canRedo());
      EXPECT_FALSE(desk.doc.undo().canUndo());
    }
    {  // Another row: the work lands in the row it was done on, as one step.
      Desk desk;
      const Rows before = desk.rows();
      p.run(desk.verbs);
      ASSERT_TRUE(desk.verbs.editRow(3));
      EXPECT_FALSE(desk.session.editOpen());
      EXPECT_NE(desk.rows()[5], before[5]);
      EXPECT_EQ(desk.rows()[3], before[3]);
      ASSERT_TRUE(desk.verbs.undo());
      EXPECT_EQ(desk.doc.editedRow(), 5);
      EXPECT_EQ(desk.rows(), before);
    }
    {  // A verb of another edit: two steps, never a record taken twice.
      Desk desk;
      const Rows before = desk.rows();
      p.run(desk.verbs);
      desk.verbs.transform(PlaneTransform::FlipVertical);
      EXPECT_FALSE(desk.verbs.stroking());
      if (!desk.doc.hasSelection()) {
        EXPECT_EQ(desk.steps(), 2);
        desk.verbs.undo();
        EXPECT_NE(desk.rows(), before);
        desk.verbs.undo();
        EXPECT_EQ(desk.rows(), before);
      }
    }
  }
}

// Complete all and Create make the new sizes from the image as the user sees it: with the
// floating work put down, exactly as if it had been placed by hand first.
TEST(EditVerbs, CompleteAllAndCreateMakeSizesFromTheImageWithItsFloatingWorkPutDown) {
  const Named pendings[] = {
      {"a paste", [](EditVerbs& v) { v.paste(picture(20)); }},
      {"a moved selection",
       [](EditVerbs& v) {
         v.liftRect({0, 0, 16, 16}, true);
         v.moveSelection(9, 7);
       }},
      {"an open text box",
       [](EditVerbs& v) {
         v.openText({2, 2});
         v.typeText(U"WW");
       }},
  };
  const std::function<void(EditVerbs&)> commands[] = {
      [](EditVerbs& v) { EXPECT_EQ(v.completeResolutions(5), 2); },
      [](EditVerbs& v) { EXPECT_TRUE(v.createResolution(5, 7).done()); },
  };
  for (const Named& p : pendings)
    for (const auto& command : commands) {
      SCOPED_TRACE(p.name);
      Desk plain, pending, byHand;
      command(plain.verbs);
      p.run(pending.verbs);
      command(pending.verbs);
      p.run(byHand.verbs);
      byHand.verbs.putDown();
      command(byHand.verbs);
      EXPECT_FALSE(pending.doc.hasSelection());
      EXPECT_FALSE(pending.doc.textBox());
      EXPECT_EQ(pending.rows(), byHand.rows());
      EXPECT_NE(pending.rows()[7], plain.rows()[7]) << "the 16 x 16 shows the work";
      // Undo takes back the command, then the work: each its own step.
      const Rows before = Desk().rows();
      pending.verbs.undo();
      pending.verbs.undo();
      EXPECT_EQ(pending.rows(), before);
    }
}

TEST(EditVerbs, CreateOverADrawnRowAsksAndEachAnswerIsKept) {
  Desk desk;
  const Rows before = desk.rows();
  const VerbResult asked = desk.verbs.createResolution(5, 3);
  EXPECT_EQ(asked.kind, VerbResult::Kind::Ask);
  EXPECT_EQ(asked.question, "Replace the 64 x 64 image with one made from the 32 x 32?");
  EXPECT_EQ(desk.rows(), before) << "nothing changes before the answer";

  EXPECT_EQ(desk.verbs.createResolution(5, 3, Answer::No).kind, VerbResult::Kind::Unchanged);
  EXPECT_EQ(desk.rows(), before);
  EXPECT_EQ(desk.steps(), 0);

  EXPECT_TRUE(desk.verbs.createResolution(5, 3, Answer::Yes).done());
  EXPECT_NE(desk.rows()[3], before[3]);
  EXPECT_EQ(desk.steps(), 1);
  // An empty target asks nothing.
  EXPECT_TRUE(desk.verbs.createResolution(5, 7).done());
}

TEST(EditVerbs, ImportAsSizesAsksToReplaceThenToCompleteAndKeepsEachAnswer) {
  struct Case {
    Answer replace, complete;
    bool row5Replaced, rowsCompleted;
  };
  for (const Case& c : {Case{Answer::Yes, Answer::Yes, true, true}, Case{Answer::Yes, Answer::No, true, false},
                        Case{Answer::No, Answer::Yes, false, true}, Case{Answer::No, Answer::No, false, false}}) {
    SCOPED_TRACE(std::to_string(c.replace == Answer::Yes) + std::to_string(c.complete == Answer::Yes));
    Desk desk;
    const Rows before = desk.rows();
    const std::vector<PackedBitmap> pictures{filled(32, makePixel(10, 200, 30, 128))};
    const SizesImport plan = planSizesImport(pictures, desk.doc.icon());

    const VerbResult first = desk.verbs.importSizes(plan);
    ASSERT_EQ(first.asking, VerbResult::Asking::Replace);
    EXPECT_EQ(first.question, "Replace the 32 x 32 image with the imported pictures?");
    const VerbResult second = desk.verbs.importSizes(plan, c.replace);
    ASSERT_EQ(second.asking, VerbResult::Asking::Complete);
    EXPECT_EQ(desk.rows(), before) << "nothing changes before the last answer";

    const VerbResult last = desk.verbs.importSizes(plan, c.replace, c.complete);
    EXPECT_EQ(last.done(), c.row5Replaced || c.rowsCompleted);
    const Rows after = desk.rows();
    EXPECT_EQ(after[5] != before[5], c.row5Replaced);
    EXPECT_EQ(after[7].has_value(), c.rowsCompleted);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(desk.steps(), last.done() ? 1 : 0);
  }
}

// Found by the random-edit harness: Redo of a resolution command edited the row the user had
// gone to before Undo, not the row the command left edited.
TEST(EditVerbs, UndoAndRedoOfARowsStepGiveBackTheRowEditedOnTheirSide) {
  Desk desk;
  ASSERT_EQ(desk.verbs.completeResolutions(5), 2);
  desk.verbs.editRow(3);
  ASSERT_TRUE(desk.verbs.undo());
  EXPECT_EQ(desk.doc.editedRow(), 5);
  desk.verbs.editRow(3);
  ASSERT_TRUE(desk.verbs.redo());
  EXPECT_EQ(desk.doc.editedRow(), 5);
  EXPECT_TRUE(desk.doc.icon().occupied(7));
}

// Found by the random-edit harness: enlarging a floating selection again and again grew it
// without bound (and the fuzzer's run out of time); past 100 million pixels it is refused.
TEST(EditVerbs, ASelectionIsNeverEnlargedPastTheLargestPicture) {
  Desk desk;
  ASSERT_TRUE(desk.verbs.liftRect({0, 0, 20, 20}, true));
  ResizeRequest huge;
  huge.xPercent = huge.yPercent = kResizePercentMax;  // 1000 x 1000: allowed
  ASSERT_TRUE(desk.verbs.resizeSelection(huge));
  EXPECT_EQ(desk.doc.selection()->box().width, 1000);
  EXPECT_FALSE(desk.verbs.resizeSelection(huge)) << "50000 x 50000 would pass 100 million pixels";
  EXPECT_EQ(desk.doc.selection()->box().width, 1000);
  desk.verbs.placeSelection(false);
  EXPECT_EQ(desk.steps(), 1);
}

TEST(EditVerbs, AVerbThatChangesNothingLeavesNoStep) {
  Desk desk;
  desk.verbs.setShapeRenderer(nullptr);
  EXPECT_FALSE(desk.verbs.drawLine({0, 0}, {9, 9}));
  EXPECT_FALSE(desk.verbs.openText({0, 0}));
  desk.verbs.setShapeRenderer(&desk.glyphs);
  ASSERT_TRUE(desk.verbs.openText({0, 0}));
  desk.verbs.closeText();  // left empty
  desk.verbs.liftRect({0, 0, 5, 5}, true);
  desk.verbs.placeSelection(false);  // let go where it was lifted
  EXPECT_EQ(desk.verbs.fill({40, 40}, FillButton::Left, false), FillOutcome::Outside);
  EXPECT_EQ(desk.steps(), 0);
  EXPECT_FALSE(desk.doc.modified());
}

}  // namespace
}  // namespace tsl
