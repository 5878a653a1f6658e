// A cursor through the edit verbs: its kind and every row's hotspot survive painting and saving,
// made sizes take the hotspot scaled, flips and turns move it with the pixels, and setting it is
// one step.
#include <gtest/gtest.h>

#include "document/document_fixture.h"
#include "document/edit_verbs.h"
#include "icon/cursor_fixture.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "paint/fake_glyphs.h"
#include "transform/plane_transform.h"

namespace tsl {
namespace {

struct CursorDesk {
  CursorDesk() {
    fixture::TempDir dir;
    fixture::writeFile(dir / "arrow.cur", fixture::cursorFile());
    IconDocument icon;
    EXPECT_EQ(loadIconDocument(dir / "arrow.cur", icon, {}).error, GraphicError::Ok);
    doc.open(std::move(icon), "/cursors/arrow.cur", true, false);
    verbs.setShapeRenderer(&glyphs);
    verbs.editRow(5);
  }
  Hotspot hotspot(int row) {
    doc.putWorkingImageBack();
    return doc.icon().slots[static_cast<std::size_t>(row)]->hotspot();
  }
  // The document saved and read back as a file.
  IconDocument reloaded() {
    const EncodedIcon saved = encodeIconFile(DocumentImageSource(verbs.settledIcon()), PngEntries::AsStored);
    fixture::TempDir dir;
    fixture::writeFile(dir / "saved.cur", saved.bytes);
    IconDocument back;
    EXPECT_EQ(loadIconDocument(dir / "saved.cur", back, {}).error, GraphicError::Ok);
    return back;
  }

  OpenDocument doc;
  EditSession session{doc};
  Preferences prefs;
  EditVerbs verbs{session, prefs};
  FakeGlyphs glyphs;
};

TEST(CursorEdits, PaintingAndSavingKeepTheKindAndEveryHotspot) {
  CursorDesk d;
  ASSERT_EQ(d.doc.kind(), DocumentKind::Cursor);
  EXPECT_EQ(d.hotspot(5), (Hotspot{5, 7}));
  EXPECT_EQ(d.hotspot(4), (Hotspot{11, 2}));
  const PackedBitmap before = d.doc.icon().slots[5]->colourBitmap();
  d.verbs.fill({3, 3}, FillButton::Left, false);
  const IconDocument back = d.reloaded();
  EXPECT_EQ(back.kind, DocumentKind::Cursor);
  EXPECT_EQ(back.slots[5]->hotspot(), (Hotspot{5, 7}));
  EXPECT_EQ(back.slots[4]->hotspot(), (Hotspot{11, 2}));
  EXPECT_NE(back.slots[5]->colourBitmap(), before) << "the line was saved";
}

// Made sizes take the source's hotspot in proportion, rounded: from the 48's (11, 2) and the
// 32's (5, 7).
TEST(CursorEdits, MadeSizesTakeTheHotspotScaled) {
  CursorDesk d;
  EXPECT_EQ(d.verbs.completeResolutions(4), 2);  // the 24 and 16 (the 32 is there)
  struct Row {
    int row;
    Hotspot expected;
  };
  for (const Row& r : {Row{5, {5, 7}}, Row{6, {6, 1}}, Row{7, {4, 1}}}) EXPECT_EQ(d.hotspot(r.row), r.expected) << r.row;
  d.verbs.createResolution(5, 0, Answer::Yes);  // 32 -> 256
  EXPECT_EQ(d.hotspot(0), (Hotspot{40, 56}));
}

TEST(CursorEdits, FlipsAndTurnsMoveTheHotspotWithItsPixelAndUndoPutsItBack) {
  struct Case {
    PlaneTransform t;
    Hotspot expected;  // (5, 7) on 32 x 32
  };
  const Case cases[] = {{PlaneTransform::FlipHorizontal, {26, 7}},
                        {PlaneTransform::FlipVertical, {5, 24}},
                        {PlaneTransform::Rotate90, {7, 26}},
                        {PlaneTransform::Rotate180, {26, 24}},
                        {PlaneTransform::Rotate270, {24, 5}}};
  for (const Case& c : cases) {
    CursorDesk d;
    const PixelValue marked = d.doc.icon().slots[5]->colourBitmap().pixel(5, 7);
    const int steps = d.doc.undo().undoCount();
    ASSERT_TRUE(d.verbs.transform(c.t));
    EXPECT_EQ(d.doc.undo().undoCount(), steps + 1);
    EXPECT_EQ(d.hotspot(5), c.expected) << static_cast<int>(c.t);
    EXPECT_EQ(d.doc.icon().slots[5]->colourBitmap().pixel(c.expected.x, c.expected.y), marked) << "the pixel went there too";
    d.verbs.undo();
    EXPECT_EQ(d.hotspot(5), (Hotspot{5, 7}));
  }
}

TEST(CursorEdits, SettingTheHotspotIsOneStepAndRefusedWhereItWouldDoNothing) {
  CursorDesk d;
  const int steps = d.doc.undo().undoCount();
  EXPECT_TRUE(d.verbs.setHotspot(5, {30, 1}));
  EXPECT_EQ(d.doc.undo().undoCount(), steps + 1);
  EXPECT_TRUE(d.doc.modified());
  EXPECT_EQ(d.hotspot(5), (Hotspot{30, 1}));
  EXPECT_FALSE(d.verbs.setHotspot(5, {30, 1}));  // the one it has
  EXPECT_FALSE(d.verbs.setHotspot(5, {32, 0}));  // outside
  EXPECT_FALSE(d.verbs.setHotspot(7, {1, 1}));   // an empty row
  EXPECT_EQ(d.doc.undo().undoCount(), steps + 1);
  d.verbs.undo();
  EXPECT_EQ(d.hotspot(5), (Hotspot{5, 7}));
  d.verbs.redo();
  EXPECT_EQ(d.hotspot(5), (Hotspot{30, 1}));

  d.verbs.keepKindAsSaved(DocumentKind::Icon);  // saved as an icon, it has no hotspots to set
  EXPECT_FALSE(d.verbs.setHotspot(5, {2, 2}));
}

}  // namespace
}  // namespace tsl
