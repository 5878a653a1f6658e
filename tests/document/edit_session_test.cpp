#include "document/edit_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document_fixture.h"
#include "document/logout_decision.h"

namespace tsl {
namespace {

using test::documentWith;

// Writes down what it hears, one word a call.
class Log : public EditListener {
 public:
  void pixelsChanged(const Rect& b, bool settled) override {
    heard.push_back((settled ? "settled " : "pixels ") + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                    std::to_string(b.width) + "x" + std::to_string(b.height));
  }
  void editedRowChanged(int row) override { heard.push_back("row " + std::to_string(row)); }
  void rowsChanged() override { heard.push_back("rows"); }
  void modifiedChanged(bool m) override { heard.push_back(m ? "modified" : "saved"); }
  void historyChanged() override { heard.push_back("history"); }
  std::vector<std::string> heard;
};

constexpr PixelValue kRed = 0xFF0A00C8;  // (200, 0, 10), opaque
constexpr PixelValue kGreen = 0x800AC81E;  // (30, 200, 10), half alpha

class EditSessionTest : public ::testing::Test {
 protected:
  EditSessionTest() {
    doc.open(documentWith({{5, kRed}, {7, kGreen}}), "/icons/a.ico", true, false);  // 32 and 16
    session.addListener(log);
  }
  ~EditSessionTest() override { session.removeListener(log); }

  OpenDocument doc;
  EditSession session{doc};
  Log log;
};

TEST_F(EditSessionTest, AnEditIsRecordedShownAsItGoesAndWrittenBackOnceAtItsEnd) {
  ASSERT_TRUE(session.editRow(7));
  log.heard.clear();
  session.begin();
  EXPECT_TRUE(doc.undo().canUndo());
  doc.colourPlane()->setPixel(3, 4, makePixel(10, 200, 30));
  session.touched({3, 4, 1, 1});
  session.touched({14, 14, 5, 5});  // held to the 16 x 16 image
  EXPECT_EQ(test::rowPixel(doc.icon(), 7, 3, 4), kGreen);  // not yet written back
  session.end();
  EXPECT_EQ(log.heard, (std::vector<std::string>{"history", "pixels 3,4 1x1", "pixels 14,14 2x2", "settled 0,0 16x16",
                                                  "modified", "history"}));
  EXPECT_TRUE(doc.modified());
  EXPECT_EQ(test::rowPixel(doc.icon(), 7, 3, 4) & 0xFFFFFFu, makePixel(10, 200, 30) & 0xFFFFFFu);

  // An edit that touched nothing writes nothing back: the flag stays as the user left it.
  doc.setModified(false);
  log.heard.clear();
  session.begin();
  session.end();
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(log.heard, (std::vector<std::string>{"history", "settled 0,0 16x16", "history"}));
}

TEST_F(EditSessionTest, UndoAndRedoAcrossRowsEditTheRecordsRowAndRestoreItExactly) {
  ASSERT_TRUE(session.editRow(5));
  const IconImage before = *doc.icon().slots[5];
  session.begin();
  doc.alphaPlane()->setPixel(0, 0, 77);
  session.touched({0, 0, 1, 1});
  session.end();
  const IconImage after = *doc.icon().slots[5];
  ASSERT_NE(after, before);

  ASSERT_TRUE(session.editRow(7));
  log.heard.clear();
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(doc.editedRow(), 5);
  EXPECT_EQ(*doc.icon().slots[5], before);
  EXPECT_EQ(log.heard.front(), "row 5");
  EXPECT_EQ(log.heard.back(), "history");
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(*doc.icon().slots[5], after);
  EXPECT_FALSE(session.redo());  // nothing left: the history is as it was, and said so
  EXPECT_EQ(log.heard.back(), "history");
}

TEST_F(EditSessionTest, ResolutionCommandsTellTheRowsAndTheFlag) {
  ASSERT_TRUE(session.editRow(5));
  log.heard.clear();
  EXPECT_TRUE(session.createResolution(5, 6, PngEntries::None));
  EXPECT_EQ(log.heard, (std::vector<std::string>{"rows", "modified", "history"}));
  log.heard.clear();
  EXPECT_TRUE(session.createResolution(7, 5, PngEntries::None));  // over the edited row: its planes are new
  EXPECT_EQ(log.heard, (std::vector<std::string>{"row 5", "rows", "history"}));
  log.heard.clear();
  EXPECT_FALSE(session.deleteResolution(5));  // the edited row stays
  EXPECT_TRUE(session.deleteResolution(6));
  EXPECT_FALSE(doc.icon().occupied(6));
  EXPECT_EQ(log.heard, (std::vector<std::string>{"rows", "history", "rows", "history"}));
  EXPECT_EQ(doc.undo().undoCount(), 3) << "the refused delete keeps no record";
}

// Create over a drawn row, Complete all and Delete, each undone and redone: every row comes back
// exactly as it was, an empty row as empty, and redo gives the stored result, not a new resample.
TEST_F(EditSessionTest, ResolutionCommandsAreUndoneAndRedoneRowByRow) {
  ASSERT_TRUE(session.editRow(7));
  session.begin();
  doc.colourPlane()->setPixel(2, 2, makePixel(10, 200, 30));
  session.touched({2, 2, 1, 1});
  session.end();
  const auto drawn = doc.icon().slots;

  ASSERT_TRUE(session.createResolution(5, 7, PngEntries::None));  // the drawn 16 x 16 replaced by a resample
  const auto created = doc.icon().slots;
  ASSERT_NE(created[7], drawn[7]);
  ASSERT_GT(session.completeResolutions(5, PngEntries::None), 0);  // the empty 24 x 24 filled
  const auto completed = doc.icon().slots;
  ASSERT_TRUE(completed[6]);
  ASSERT_TRUE(session.deleteResolution(6));
  const auto deleted = doc.icon().slots;
  EXPECT_EQ(doc.undo().undoCount(), 4);

  ASSERT_TRUE(session.undo());
  EXPECT_EQ(doc.icon().slots, completed);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(doc.icon().slots, created);
  EXPECT_FALSE(doc.icon().occupied(6));
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(doc.icon().slots, drawn);
  EXPECT_EQ(doc.editedRow(), 7);
  EXPECT_EQ(doc.colourPlane()->pixel(2, 2) & 0xFFFFFFu, makePixel(10, 200, 30)) << "the planes show the drawn row";

  ASSERT_TRUE(session.redo());
  EXPECT_EQ(doc.icon().slots, created);
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(doc.icon().slots, completed);
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(doc.icon().slots, deleted);
  EXPECT_FALSE(session.redo());
}

// A change that leaves the planes as they were keeps no step, and the redo history survives it.
TEST_F(EditSessionTest, AChangeOfNothingLeavesNoStep) {
  ASSERT_TRUE(session.editRow(5));
  session.begin();
  doc.alphaPlane()->setPixel(1, 1, 9);
  session.touched({1, 1, 1, 1});
  session.end();
  ASSERT_TRUE(session.undo());
  ASSERT_TRUE(doc.undo().canRedo());
  doc.setModified(false);
  session.begin();  // a text box opened and left empty
  session.touched({0, 0, 2, 2});
  session.end();
  EXPECT_FALSE(doc.undo().canUndo());
  EXPECT_TRUE(doc.undo().canRedo());
  EXPECT_FALSE(doc.modified());
}

TEST(EditSession, WithNoRowEditedBeginKeepsNoRecordAndEndWritesNothing) {
  OpenDocument doc;
  EditSession session(doc);
  Log log;
  session.addListener(log);
  session.begin();
  session.touched({0, 0, 4, 4});
  session.end();
  EXPECT_FALSE(doc.undo().canUndo());
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(log.heard, (std::vector<std::string>{"history", "settled 0,0 0x0", "history"}));
  session.removeListener(log);
}

TEST(LogoutDecision, AsksOnlyWhenThereIsSomethingToLoseAndAsLittleAsItMay) {
  struct Case {
    bool modified, interaction, errorInteraction;
    LogoutStep step;
    int asked;  // how many grants were requested of the session manager
  };
  for (const Case& c : {Case{false, true, true, LogoutStep::Proceed, 0},
                        Case{true, true, true, LogoutStep::AskToSave, 1},
                        Case{true, false, true, LogoutStep::AskToCancel, 2},
                        Case{true, false, false, LogoutStep::Proceed, 2}}) {
    int asked = 0;
    const LogoutStep step = logoutStep(
        c.modified, [&] { return ++asked, c.interaction; }, [&] { return ++asked, c.errorInteraction; });
    EXPECT_EQ(step, c.step) << c.modified << c.interaction << c.errorInteraction;
    EXPECT_EQ(asked, c.asked) << c.modified << c.interaction << c.errorInteraction;
  }
}

}  // namespace
}  // namespace tsl
