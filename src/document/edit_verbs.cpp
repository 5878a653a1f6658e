/*
 * Turns each user edit into calls on the edit session and the open document: a verb opens an edit
 * with begin() (or joins the open one with continueEdit()), changes the working planes, reports
 * the changed box with touched(), and closes the edit with end(), so each verb is one undo step. A
 * stroke, a text box or a floating selection keeps its edit open across several calls until
 * endStroke(), closeText() or placeSelection() ends it. The constructor registers the object as
 * the session's pending work, so settle() reaches putDown(). Row and document verbs settle first
 * and leave history and notification to the session.
 */
#include "document/edit_verbs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/resolution_edit.h"
#include "paint/lasso_mask.h"
#include "paint/text_layout.h"

namespace tsl {
namespace {

// Builds the size text of a row for a question, e.g. a 48 by 48 slot gives "48 x 48"; the row
// indexes kResolutionSlots directly.
std::string sideText(int row) {
  const ResolutionSlot& slot = kResolutionSlots[static_cast<std::size_t>(row)];
  return std::to_string(slot.width) + " x " + std::to_string(slot.height);
}

// A question leaves the document as it was; the caller calls the verb again with the answer.
VerbResult ask(VerbResult::Asking asking, std::string question) {
  return {VerbResult::Kind::Ask, asking, std::move(question)};
}

VerbResult doneIf(bool changed) { return {changed ? VerbResult::Kind::Done : VerbResult::Kind::Unchanged}; }

}  // namespace

// From here on the session's settle() calls putDown() on this object.
EditVerbs::EditVerbs(EditSession& session, const Preferences& preferences) : session_(session), prefs_(preferences) {
  session_.setPendingWork(this);
}

// Clears the session's pointer, so a later settle() does not reach this object.
EditVerbs::~EditVerbs() { session_.setPendingWork(nullptr); }

bool EditVerbs::hasPlanes() const { return document().colourPlane() && document().alphaPlane(); }

Rect EditVerbs::wholeImage() const {
  const PackedBitmap* colour = document().colourPlane();
  return colour ? Rect{0, 0, colour->width(), colour->height()} : Rect{};
}

void EditVerbs::putDown() {
  if (stroke_) endStroke();
  if (document().hasSelection()) placeSelection(false);
  if (document().textBox()) closeText();
}

// --- freehand ------------------------------------------------------------------------------

bool EditVerbs::startStroke(FreehandTool tool, const FreehandTips& tips, Point at) {
  // Without both planes nothing can be drawn and no edit is opened.
  if (!hasPlanes()) return false;
  // The undo record is taken here, before Stroke::begin or the first dab touches a pixel.
  session_.begin();
  OpenDocument& doc = document();
  stroke_ = Stroke::begin(*doc.colourPlane(), *doc.alphaPlane(), tips, strokePaint(tool, settings()));
  if (!stroke_) {
    // end() with nothing touched takes the record back, so a failed start leaves no step.
    session_.end();  // nothing changed: no step
    return false;
  }
  // The first dab, at the press point itself; the edit stays open for strokeTo() and endStroke().
  strokeTo(at, at);
  return true;
}

bool EditVerbs::strokeTo(Point from, Point to) {
  OpenDocument& doc = document();
  if (!stroke_ || !hasPlanes()) return false;
  stroke_->segment(*doc.colourPlane(), *doc.alphaPlane(), from, to, [this](Rect box) {
    // Boxes of zero width are skipped, so nothing is repainted for a segment that changed no
    // pixel.
    if (box.width > 0) session_.touched(box);
  });
  return true;
}

void EditVerbs::endStroke() {
  if (!stroke_) return;
  // Cleared before end(), so stroking() already answers false when the listeners are told.
  stroke_.reset();
  session_.end();
}

// --- one press, one step ---------------------------------------------------------------------

FillOutcome EditVerbs::fill(Point at, FillButton button, bool shift) {
  // Outside also stands for no edited row; no edit is opened then.
  if (!hasPlanes()) return FillOutcome::Outside;
  session_.begin();
  OpenDocument& doc = document();
  const FillOutcome outcome = floodFill(*doc.colourPlane(), *doc.alphaPlane(), settings(), prefs_.floodFillStackSize,
                                        at.x, at.y, button, shift);
  // The whole image is repainted, since the filled area is not known here; any other outcome
  // touches nothing, so end() leaves no step.
  if (outcome == FillOutcome::Filled) session_.touched(wholeImage());
  session_.end();
  return outcome;
}

// The shared frame of the shape verbs: begin, draw, touch `reach` only when drawn, end.
template <class Draw>
bool EditVerbs::drawStep(Rect reach, Draw draw) {
  if (!renderer_ || !hasPlanes()) return false;
  session_.begin();
  const bool drawn = draw(*renderer_, *document().colourPlane(), *document().alphaPlane());
  if (drawn) session_.touched(reach);
  session_.end();  // a shape that drew nothing leaves no step
  return drawn;
}

bool EditVerbs::drawLine(Point from, Point to) {
  return drawStep(lineReach(from, to, settings()), [&](ShapeRenderer& r, PackedBitmap& colour, PackedBitmap& alpha) {
    return commitLine(r, from, to, settings(), colour, alpha);
  });
}

bool EditVerbs::drawBox(BoxShape shape, ImageBox box) {
  return drawStep(boxReach(box, settings()), [&](ShapeRenderer& r, PackedBitmap& colour, PackedBitmap& alpha) {
    // A box with equal left and right or equal top and bottom draws nothing and leaves no step.
    return box.left != box.right && box.top != box.bottom && commitBoxShape(r, shape, box, settings(), colour, alpha);
  });
}

bool EditVerbs::drawPolygon(std::span<const Point> corners) {
  return drawStep(polygonReach(corners, settings()), [&](ShapeRenderer& r, PackedBitmap& colour, PackedBitmap& alpha) {
    // No corners draws nothing; the reach is still computed from the empty span before drawing.
    return !corners.empty() && commitPolygon(r, corners, settings(), colour, alpha);
  });
}

bool EditVerbs::transform(PlaneTransform t) {
  OpenDocument& doc = document();
  if (!hasPlanes()) return false;
  // A floating selection is turned inside the edit that lifted or pasted it, not as a step of its
  // own.
  if (auto& selection = doc.selection()) {
    session_.continueEdit();
    if (!selection->transform(t)) return false;
    // The turned pixels are not in the planes yet, so the document counts as modified now.
    session_.markModified();
    session_.stateChanged();
    return true;
  }
  // A cursor goes its own way so that its hotspot turns in the same undo step.
  if (doc.kind() == DocumentKind::Cursor) return transformCursorRow(t);
  session_.begin();
  transformPlanes(*doc.colourPlane(), *doc.alphaPlane(), t);
  session_.touched(wholeImage());
  session_.end();
  return true;
}

// A cursor's hotspot turns with its pixels, in the same step: the row is replaced whole.
bool EditVerbs::transformCursorRow(PlaneTransform t) {
  // The row is read before settledIcon(), which settles the open edit and writes the planes back
  // into the icon.
  const int row = document().editedRow();
  const IconImage& before = *settledIcon().slots[static_cast<std::size_t>(row)];
  // The image is brought to 32 bits, split into alpha and colour, turned, and rebuilt as a 32-bit
  // image with the old image's traits.
  auto colour = bitmap32(before);
  if (!colour) return false;
  auto alpha = alphaOf(*colour);
  auto rgb = colourOf(*colour);
  if (!alpha || !rgb || !transformPlanes(*rgb, *alpha, t)) return false;
  auto image = IconImage::build(*rgb, &*alpha, nullptr, rgb->width(), rgb->height(), 32);
  if (!image) return false;
  image->keepTraitsOf(before);
  const Point moved = transformedPoint({before.hotspot().x, before.hotspot().y}, before.width(), before.height(), t);
  // The turned hotspot is stored as unsigned 16-bit coordinates.
  image->setHotspot({static_cast<std::uint16_t>(moved.x), static_cast<std::uint16_t>(moved.y)});
  // replaceRows() makes this one undo step and tells the listeners.
  session_.replaceRows({{row, std::move(*image)}});
  return true;
}

// --- the text box --------------------------------------------------------------------------

bool EditVerbs::openText(Point at) {
  if (!renderer_ || !hasPlanes()) return false;
  // The edit opened here stays open while the box is; closeText() ends it.
  session_.begin();
  const Rect image = wholeImage();
  TextBox box;
  // A press beside the image puts the box at the nearest pixel, where it can be seen.
  box.at = {std::clamp(at.x, 0, std::max(0, image.width - 1)), std::clamp(at.y, 0, std::max(0, image.height - 1))};
  box.metrics = measureText(*renderer_, settings());
  box.relayOut(image.width, settings());
  document().textBox() = std::move(box);
  return true;
}

int EditVerbs::typeText(std::u32string_view characters) {
  auto& box = document().textBox();
  if (!box) return 0;
  int refused = 0;
  bool changed = false;
  for (const char32_t c : characters) {
    const Typed result = typeCharacter(box->edit, c);
    // Each refused character counts once; a bool adds as 0 or 1.
    refused += result == Typed::Refused;
    changed |= result == Typed::Changed;
  }
  // Nothing changed: no relayout and no modified mark.
  if (!changed) return refused;
  box->relayOut(wholeImage().width, settings());
  // Text typed and then erased leaves the modified flag as it was.
  if (!box->edit.text.empty()) session_.markModified();  // typed text is work to keep
  return refused;
}

void EditVerbs::moveTextCaret(CaretKey key) {
  if (auto& box = document().textBox()) moveCaret(box->edit, key);
}

bool EditVerbs::nudgeText(int dx, int dy) {
  auto& text = document().textBox();
  if (!text) return false;
  const Rect image = wholeImage();
  // A preference of 0 or less still moves by one pixel.
  const int step = std::max(1, prefs_.nudgeSize);
  const Rect r = text->box();
  // E.g. in a 32-wide image with step 4, a box at x 30 cannot go right (30 + 4 is not below 32);
  // going left needs its right edge minus 4 to stay above 0.
  const bool fits = (dx < 0 && r.right() - step > 0) || (dx > 0 && r.x + step < image.width) ||
                    (dy < 0 && r.bottom() - step > 0) || (dy > 0 && r.y + step < image.height);
  if (!fits) return false;
  text->at.x += dx * step;
  text->at.y += dy * step;
  text->relayOut(image.width, settings());
  return true;
}

void EditVerbs::textSettingsChanged() {
  auto& text = document().textBox();
  if (!text) return;
  // Without a renderer the metrics are dropped, and closeText() then lays nothing into the planes.
  text->metrics = renderer_ ? measureText(*renderer_, settings()) : std::nullopt;
  text->relayOut(wholeImage().width, settings());
}

void EditVerbs::closeText() {
  OpenDocument& doc = document();
  // The box is taken out of the document first, so putDown() or a second call finds none.
  std::optional<TextBox> text = std::exchange(doc.textBox(), std::nullopt);
  if (!text) return;
  if (!text->edit.text.empty() && text->metrics && renderer_ && hasPlanes() &&
      commitText(*renderer_, settings(), text->edit.text, text->layout, *text->metrics, *doc.colourPlane(),
                 *doc.alphaPlane(), text->at))
    session_.touched(text->reach(wholeImage().width, wholeImage().height));
  // Ends the edit openText() opened; with nothing touched end() takes the record back.
  session_.end();  // an empty box leaves no step
}

// --- floating selections -------------------------------------------------------------------

bool EditVerbs::lifted(std::optional<FloatingSelection> selection, Rect changed) {
  // The lift failed: end() closes the edit the caller opened, leaving no step.
  if (!selection) {
    session_.end();
    return false;
  }
  document().selection() = std::move(*selection);
  // Only a cut-out outline passes a non-empty box; the edit stays open for moving and placing.
  if (!changed.empty()) {
    session_.touched(changed);
    session_.markModified();  // the hole is in the planes already
  }
  session_.stateChanged();
  return true;
}

bool EditVerbs::liftRect(Rect box, bool cutOut) {
  if (!hasPlanes()) return false;
  // The record is taken before the lift changes any pixel.
  session_.begin();
  OpenDocument& doc = document();
  return lifted(FloatingSelection::lift(*doc.colourPlane(), *doc.alphaPlane(), box, cutOut), {});
}

bool EditVerbs::selectAll(bool cutOut) { return liftRect(wholeImage(), cutOut); }

bool EditVerbs::liftOutline(std::span<const Point> corners, bool cutOut) {
  if (!hasPlanes() || corners.empty()) return false;
  session_.begin();
  OpenDocument& doc = document();
  // Only image pixels can be lifted, so the mask need not reach past the image.
  const std::vector<Point> path(corners.begin(), corners.end());
  // E.g. an outline from (-10, -10) to (8, 8) in a 16 by 16 image gives a mask of (0, 0) to (8,
  // 8); an outline wholly outside gives no mask and no lift.
  const Rect box = intersected(boundingBox(path), wholeImage());
  const auto mask = box.empty() ? std::nullopt : lassoMask(path, box);
  auto selection = mask ? FloatingSelection::liftThroughMask(*doc.colourPlane(), *doc.alphaPlane(), box, *mask, cutOut,
                                                             settings().settingsPaperColor)
                        : std::nullopt;
  return lifted(std::move(selection), cutOut ? box : Rect{});
}

bool EditVerbs::paste(PicturePlanes picture) {
  if (!hasPlanes()) return false;
  auto pasted = FloatingSelection::fromPicture(std::move(picture));
  // A picture whose planes do not fit together opens no edit.
  if (!pasted) return false;
  session_.begin();
  document().selection() = std::move(*pasted);
  session_.markModified();  // the pasted picture is work to keep, placed or not
  session_.stateChanged();
  return true;
}

void EditVerbs::moveSelection(int dx, int dy) {
  auto& s = document().selection();
  // A zero move returns before any edit is opened or the document marked.
  if (!s || (dx == 0 && dy == 0)) return;
  session_.continueEdit();
  s->moveBy(dx, dy);
  session_.markModified();
}

bool EditVerbs::nudgeSelection(int dx, int dy) {
  auto& s = document().selection();
  const Rect image = wholeImage();
  // nudge() refuses a step that would leave the image; nothing is marked then.
  if (!s || !s->nudge(dx, dy, prefs_.nudgeSize, image.width, image.height)) return false;
  session_.continueEdit();
  session_.markModified();
  return true;
}

bool EditVerbs::resizeSelection(const ResizeRequest& request) {
  auto& s = document().selection();
  if (!s) return false;
  session_.continueEdit();
  // The copies are resized, so a failed resize leaves the selection as it was.
  PackedBitmap colour = s->colour(), alpha = s->alpha();
  const bool resized = resizePlanes(colour, alpha, request) && s->replacePlanes(std::move(colour), std::move(alpha));
  if (resized) session_.markModified();
  // Told even when the resize failed, so the commands show the selection as it stands.
  session_.stateChanged();
  return resized;
}

void EditVerbs::placeSelection(bool keepCopy) {
  OpenDocument& doc = document();
  auto& s = doc.selection();
  if (!s) return;
  if (hasPlanes()) {
    s->place(*doc.colourPlane(), *doc.alphaPlane(), settings(), keepCopy);
    // Both the place it lands and the place it was lifted from are repainted.
    session_.touched(united(s->box(), s->origin()));
  }
  // Without planes the selection is dropped without being drawn, and the edit still ends.
  s.reset();
  session_.end();
}

bool EditVerbs::clearSelection() {
  OpenDocument& doc = document();
  auto& s = doc.selection();
  if (!s || !hasPlanes()) return false;
  session_.continueEdit();
  s->clear(*doc.colourPlane(), *doc.alphaPlane(), settings().settingsPaperColor);
  s.reset();
  // The whole image is repainted and the edit ends as one step with the lift.
  session_.touched(wholeImage());
  session_.end();
  return true;
}

// --- rows ----------------------------------------------------------------------------------

bool EditVerbs::editRow(int row) { return session_.editRow(row); }

bool EditVerbs::deleteResolution(int row) { return session_.deleteResolution(row); }

VerbResult EditVerbs::createResolution(int sourceRow, int targetRow, Answer replace) {
  const IconDocument& icon = document().icon();
  // Drawn work is not replaced by a resample without a word.
  if (replace == Answer::Unasked && icon.occupied(targetRow) && icon.occupied(sourceRow))
    return ask(VerbResult::Asking::Replace,
               "Replace the " + sideText(targetRow) + " image with one made from the " + sideText(sourceRow) + "?");
  // Settles before the No check, so even a refusal puts down what the open edit held.
  session_.settle();
  if (replace == Answer::No) return {};
  return doneIf(session_.createResolution(sourceRow, targetRow, madeRowsStorage(prefs_)));
}

int EditVerbs::completeResolutions(int sourceRow) {
  return session_.completeResolutions(sourceRow, madeRowsStorage(prefs_));
}

bool EditVerbs::importIntoEditedRow(IconImage image) {
  const OpenDocument& doc = document();
  const int row = doc.editedRow();
  if (row < 0) return false;
  // An occupied row passes its traits, such as its storage, to the new image.
  if (doc.icon().occupied(row)) image.keepTraitsOf(*doc.icon().slots[static_cast<std::size_t>(row)]);
  session_.replaceRows({{row, std::move(image)}});
  return true;
}

VerbResult EditVerbs::importSizes(SizesImport plan, Answer replace, Answer complete) {
  // The questions come in order: remaking drawn rows, then replacing, then completing empty rows;
  // each call answers one and may stop at the next.
  if (replace == Answer::Unasked && plan.onlyRemaking()) {
    std::vector<int> drawn;
    for (const RowsRecord::Row& r : plan.remaking) drawn.push_back(r.row);
    return ask(VerbResult::Asking::Replace, "The pictures would only make " + rowsText(drawn) +
                                                ", which are drawn already. Make them again from the pictures?");
  }
  if (replace == Answer::Unasked && !plan.replacing.empty())
    return ask(VerbResult::Asking::Replace, "Replace " + rowsText(plan.replacing) + " with the imported pictures?");
  std::vector<int> empty;
  for (const RowsRecord::Row& r : plan.completing) empty.push_back(r.row);
  if (complete == Answer::Unasked && !empty.empty())
    return ask(VerbResult::Asking::Complete, "Make " + rowsText(empty) + " from the pictures?");
  const std::vector<int> chosen = importedRows(plan, replace == Answer::Yes, complete == Answer::Yes);
  std::vector<RowsRecord::Row> rows;
  // Chosen rows are moved out of the plan's three lists, exact ones first.
  for (std::vector<RowsRecord::Row>* part : {&plan.exact, &plan.completing, &plan.remaking})
    for (RowsRecord::Row& r : *part)
      if (std::find(chosen.begin(), chosen.end(), r.row) != chosen.end()) rows.push_back(std::move(r));
  // Settled after gathering and before the icon is read, so hotspots come from the settled rows.
  session_.settle();
  const IconDocument& icon = document().icon();
  for (RowsRecord::Row& r : rows) {
    // A row without an image is left as it is and still passed to replaceRows().
    if (!r.image) continue;
    r.image->setStorage(storageFor(madeRowsStorage(prefs_), r.image->width(), r.image->height()));
    // A cursor's new picture of a size points where the old one did.
    if (icon.occupied(r.row)) r.image->setHotspot(icon.slots[static_cast<std::size_t>(r.row)]->hotspot());
  }
  // Nothing chosen: the settle stands but no step is made.
  if (rows.empty()) return {};
  session_.replaceRows(rows);
  return doneIf(true);
}

bool EditVerbs::setHotspot(int row, Hotspot hotspot) {
  // Settled first, so the comparison below is against the image the user sees.
  const IconDocument& icon = settledIcon();
  if (icon.kind != DocumentKind::Cursor || !icon.occupied(row)) return false;
  IconImage image = *icon.slots[static_cast<std::size_t>(row)];
  // E.g. on a 32 by 32 cursor, (32, 0) is outside and refused; the present hotspot is refused too,
  // leaving no empty step.
  if (hotspot.x >= image.width() || hotspot.y >= image.height() || image.hotspot() == hotspot) return false;
  image.setHotspot(hotspot);
  session_.replaceRows({{row, std::move(image)}});
  return true;
}

bool EditVerbs::setStorage(int row, EntryStorage storage) {
  const IconDocument& icon = settledIcon();
  if (!icon.occupied(row) || icon.slots[static_cast<std::size_t>(row)]->storage() == storage) return false;
  IconImage image = *icon.slots[static_cast<std::size_t>(row)];
  image.setStorage(storage);
  session_.replaceRows({{row, std::move(image)}});
  return true;
}

// --- the document as a whole ---------------------------------------------------------------

const IconDocument& EditVerbs::settledIcon() {
  // putWorkingImageBack() follows the settle, so the icon holds what the planes show.
  session_.settle();
  document().putWorkingImageBack();
  return document().icon();
}

void EditVerbs::openDocument(IconDocument images, std::string path, bool named, bool modified) {
  session_.settle();
  // Settled before the document changes, then documentReplaced() starts the history afresh.
  document().open(std::move(images), std::move(path), named, modified);
  session_.documentReplaced();
}

void EditVerbs::keepStorageAsSaved(const RowStorage& storage) {
  // Called for its settle and write-back; rows the save gave no storage keep theirs.
  settledIcon();
  for (int row = 0; row < kSlotCount; ++row)
    if (const auto& s = storage[static_cast<std::size_t>(row)]) document().setStorage(row, *s);
}

void EditVerbs::keepKindAsSaved(DocumentKind kind) {
  // Settled so pending work goes in before the kind changes; no undo step is made.
  session_.settle();
  document().setKind(kind);
}

void EditVerbs::closeDocument() {
  session_.settle();
  document().close();
  session_.documentReplaced();
}

}  // namespace tsl
