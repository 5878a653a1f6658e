#pragma once
// Every edit a user can make of the open document, one call each, without a window: tools and
// commands only turn the mouse, the keys and typed values into these calls and show what they
// return. Each verb opens and closes its own edit through the session, so each is one undo step.
// Work on what an open edit holds over the image (a floating selection, an open text box, a
// stroke under way) belongs to that edit; any other verb ends it first, with that work put down.
// No verb asks the user: one that needs an answer returns the question (and changes nothing),
// and the caller calls it again with the answer.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/preferences.h"
#include "config/setting_ranges.h"
#include "document/edit_session.h"
#include "document/picture_import.h"
#include "document/row_storage.h"
#include "paint/flood_fill.h"
#include "paint/freehand_stroke.h"
#include "paint/shape_commit.h"
#include "paint/text_edit.h"
#include "transform/plane_transform.h"
#include "transform/resize_request.h"

namespace tsl {

enum class Answer { Unasked, Yes, No };

// What a verb that may need the user did: changed the document, changed nothing, or stopped at
// a question (`question` holds its text, `asking` which answer the next call gives).
struct VerbResult {
  enum class Kind { Done, Unchanged, Ask } kind = Kind::Unchanged;
  enum class Asking { Nothing, Replace, Complete } asking = Asking::Nothing;
  std::string question;
  bool done() const { return kind == Kind::Done; }
};

class EditVerbs final : public PendingWork {
 public:
  // The tool settings and preferences are read at each call, so the settings window's changes
  // apply to the next verb.
  EditVerbs(EditSession& session, const Preferences& preferences);
  ~EditVerbs() override;
  EditVerbs(const EditVerbs&) = delete;
  EditVerbs& operator=(const EditVerbs&) = delete;

  EditSession& session() { return session_; }
  OpenDocument& document() { return session_.document(); }
  const OpenDocument& document() const { return session_.document(); }
  // What the shape and text verbs draw through; without one they draw nothing.
  void setShapeRenderer(ShapeRenderer* renderer) { renderer_ = renderer; }
  ShapeRenderer* shapeRenderer() const { return renderer_; }

  // --- freehand: a stroke is one step from its first dab to endStroke() ---
  // False, with nothing changed and no step, when no row is edited or memory runs out.
  bool startStroke(FreehandTool tool, const FreehandTips& tips, Point at);
  // Dabs from `from` to `to`; false when no stroke is under way (it was put down meanwhile).
  bool strokeTo(Point from, Point to);
  bool stroking() const { return stroke_.has_value(); }
  void endStroke();

  // --- one press, one step ---
  // Failed leaves the planes as they were and no step (the caller sounds the beep).
  FillOutcome fill(Point at, FillButton button, bool shift);
  // False when nothing could be drawn (no renderer, a renderer failure, an empty box).
  bool drawLine(Point from, Point to);
  bool drawBox(BoxShape shape, ImageBox box);
  bool drawPolygon(std::span<const Point> corners);
  // Flips or turns the floating selection within its edit, or the whole image as a step of its
  // own when nothing floats.
  bool transform(PlaneTransform transform);

  // --- the text box: open from openText() to closeText(), one step ---
  // The box at the image pixel nearest `at`. False without a renderer or an edited row.
  bool openText(Point at);
  // Characters as typed; answers how many were refused (each one a beep).
  int typeText(std::u32string_view characters);
  void moveTextCaret(CaretKey key);
  // One nudge step (the preference) along dx, dy in -1 ... 1, taken only when the box keeps at
  // least one pixel over the image, so it can always be seen and brought back.
  bool nudgeText(int dx, int dy);
  // The font settings changed: measured and laid out afresh.
  void textSettingsChanged();
  // Lays the text into the planes and closes the box; an empty text leaves no step.
  void closeText();

  // --- floating selections: lifted or pasted, moved, turned, resized, then placed or cleared:
  // all one step ---
  bool liftRect(Rect box, bool cutOut);
  // The irregular selector's outline of pixel corners; false when it encloses nothing.
  bool liftOutline(std::span<const Point> corners, bool cutOut);
  bool selectAll(bool cutOut);
  // A picture floats at the top-left; false when its planes do not fit together.
  bool paste(PicturePlanes picture);
  void moveSelection(int dx, int dy);
  // One nudge step (the preference) along dx, dy in -1 ... 1; false when it would leave the image.
  bool nudgeSelection(int dx, int dy);
  bool resizeSelection(const ResizeRequest& request);
  // Puts the selection down (keepCopy: Shift leaves the lifted pixels where they were too).
  void placeSelection(bool keepCopy);
  // The selected pixels become the paper colour with alpha 0 and the selection goes.
  bool clearSelection();

  // --- rows ---
  bool editRow(int row);
  bool deleteResolution(int row);
  // Asks (Replace) before a resample replaces a row that holds an image.
  VerbResult createResolution(int sourceRow, int targetRow, Answer replace = Answer::Unasked);
  // Fills the empty smaller rows from the source row; answers how many.
  int completeResolutions(int sourceRow);
  // A picture already fitted to the edited row's size takes its place; the row keeps its storage.
  bool importIntoEditedRow(IconImage image);
  // Asks (Replace) before rows that hold images are replaced, then (Complete) before the
  // empty rows are made from the pictures. The rows it brings are stored as made rows are.
  VerbResult importSizes(SizesImport plan, Answer replace = Answer::Unasked, Answer complete = Answer::Unasked);

  // How one row's entry is stored in the file: a step of its own; false when the row is empty
  // or already stored so.
  bool setStorage(int row, EntryStorage storage);
  // A cursor row's hotspot: a step of its own; false for an icon, an empty row, a point outside
  // the image or the hotspot it has.
  bool setHotspot(int row, Hotspot hotspot);

  bool undo() { return session_.undo(); }
  bool redo() { return session_.redo(); }

  // --- the document as a whole: what an edit holds goes in first ---
  // Before a save, an export or a question about unsaved work: the icon as the user sees it.
  const IconDocument& settledIcon();
  void openDocument(IconDocument images, std::string path, bool named, bool modified);
  // The storage a Save as wrote the rows with becomes theirs: no step, the file holds it now.
  void keepStorageAsSaved(const RowStorage& storage);
  // Likewise the kind a Save as wrote: an icon saved as a cursor is one from then on, a cursor
  // saved as an icon drops its hotspots.
  void keepKindAsSaved(DocumentKind kind);
  void closeDocument();

  // PendingWork: a stroke ends, a floating selection is placed, an open text box laid down.
  void putDown() override;

 private:
  const ToolSettings& settings() const { return prefs_.toolSettings; }
  bool hasPlanes() const;
  Rect wholeImage() const;
  // One edit that draws through `draw` into the planes and repaints `reach`.
  template <class Draw>
  bool drawStep(Rect reach, Draw draw);
  bool lifted(std::optional<FloatingSelection> selection, Rect changed);
  bool transformCursorRow(PlaneTransform transform);
  void selectionChanged();

  EditSession& session_;
  const Preferences& prefs_;
  ShapeRenderer* renderer_ = nullptr;
  std::optional<Stroke> stroke_;
};

}  // namespace tsl
