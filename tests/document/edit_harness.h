/*
 * Drives an `EditHarness` from a `Choices` source: `BytesChoices` turns fuzzer bytes into picks,
 * and `SeededChoices` turns a seed and a step budget into picks. Each `step` picks one verb. If
 * the verb does not continue the open edit, `expectSettled` first records the step that ending the
 * edit will take; the verb is then called, `expectClosed` records any change to the rows, and
 * `check` compares the real undo table and document with the model. The model's two deques of
 * `Step` hold the states before and after each recorded step, capped at the undo depth.
 * `HarnessRenderer` lets the drawing verbs run without a real renderer.
 */
#pragma once
// Random use of every edit verb, checked after each call against a model of the history: the
// states a user can see and save between steps, kept in two tables as the undo table keeps its
// records. Undo must give back exactly the state before the step, Redo the one after it; a call
// that changes nothing leaves no step; the tables never pass the undo depth. The choices come
// from a seeded generator (the test) or from the fuzzer's bytes.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "config/setting_ranges.h"
#include "document/edit_verbs.h"
#include "document/resolution_edit.h"
#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "icon/pixel.h"
#include "paint/fake_glyphs.h"
#include "paint/fake_shape_renderer.h"

namespace tsl::test {

// Where the harness's choices come from.
class Choices {
 public:
  virtual ~Choices() = default;
  // 0 ... n - 1.
  virtual int pick(int n) = 0;
  // No more choices: the run ends.
  virtual bool done() const = 0;
  // True for picks 0 to percent - 1, so chance(30) holds for 30 of the 100 values.
  bool chance(int percent) { return pick(100) < percent; }
  // Inclusive at both ends: between(4, 7) picks among 4 values.
  int between(int lo, int hi) { return lo + pick(hi - lo + 1); }
};

// Each pick uses one byte, or two when n exceeds 256; the value is taken modulo n.
class BytesChoices final : public Choices {
 public:
  BytesChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int pick(int n) override {
    // A pick of n <= 1 uses no byte and gives 0. Once the bytes are used up, a pick moves `at_`
    // one past the end, which makes `done` true, and gives 0.
    if (n <= 1 || at_ >= size_) return at_ >= size_ ? (at_ = size_ + 1, 0) : 0;
    unsigned v = data_[at_++];
    // Example: for n = 1000, bytes 0x03 and 0xE9 give 1001, and 1001 % 1000 = 1. With no second
    // byte left, the single byte alone is used.
    if (n > 256 && at_ < size_) v = v << 8 | data_[at_++];
    return static_cast<int>(v % static_cast<unsigned>(n));
  }
  // This becomes true only after a pick is asked for past the end, so the step that used the last
  // byte still runs in full.
  bool done() const override { return at_ > size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

// A 64-bit linear congruential generator whose high bits, shifted down by 33, are taken modulo n.
// The step budget falls only through `spend`.
class SeededChoices final : public Choices {
 public:
  // The seed is passed through one step of the generator, so nearby seeds start from well-spread
  // states.
  SeededChoices(std::uint64_t seed, int steps) : state_(seed * 6364136223846793005u + 1442695040888963407u), left_(steps) {}
  int pick(int n) override {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return n <= 1 ? 0 : static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }
  bool done() const override { return left_ <= 0; }
  // Called once per step by `run` when the harness is handed this object as `counted`.
  void spend() { --left_; }

 private:
  std::uint64_t state_;
  int left_;
};

// Shapes through the fake shape renderer, text through the fake glyphs.
class HarnessRenderer final : public ShapeRenderer {
 public:
  bool startUp() override { return true; }
  void shutDown() override {}
  std::optional<PackedBitmap> line(const LineRequest& r) override { return shapes.line(r); }
  std::optional<PackedBitmap> ellipse(const BoxShapeRequest& r) override { return shapes.rectangle(r); }
  std::optional<PackedBitmap> rectangle(const BoxShapeRequest& r) override { return shapes.rectangle(r); }
  std::optional<PackedBitmap> polygon(const PolygonRequest& r) override { return shapes.polygon(r); }
  std::optional<int> measureGlyph(const GlyphFont& f, std::uint8_t g) override { return glyphs.measureGlyph(f, g); }
  std::optional<int> fontHeight(const GlyphFont& f) override { return glyphs.fontHeight(f); }
  bool drawGlyph(const GlyphFont& f, std::uint8_t g, PackedBitmap& m, int x, int y, std::uint8_t grey) override {
    return glyphs.drawGlyph(f, g, m, x, y, grey);
  }
  // Clears the requests and measurements the fakes have recorded. `step` calls it first, so these
  // never grow across a long run.
  void forget() {
    shapes.requests.clear();
    glyphs.measured.clear();
  }
  FakeShapeRenderer shapes;
  FakeGlyphs glyphs;
};

// What a user sees and saves between steps.
struct EditState {
  // The stored value of each image is compared whole, so a change of storage kind or hotspot alone
  // also counts as a change of the rows.
  std::array<std::optional<IconImage>, 8> rows;  // each with its storage and hotspot
  int editedRow = -1;
  DocumentKind kind = DocumentKind::Icon;
  friend bool operator==(const EditState&, const EditState&) = default;
};

class EditHarness {
 public:
  // Rows 4 to 7 (48 down to 16), some empty, in mid colours at partial alpha.
  EditHarness(Choices& choices, int depth) : c_(choices), depth_(depth) {
    prefs_.toolSettings.settingsForegroundColor = 0x1EC80A;  // (10, 200, 30)
    prefs_.toolSettings.settingsBackgroundColor = 0x5A3CB4;
    prefs_.toolSettings.settingsPaperColor = 0x28A0DC;
    prefs_.floodFillStackSize = 64;
    verbs_.setShapeRenderer(&renderer_);
    IconDocument icon;
    // A cursor gets a hotspot on each filled row, which is sometimes one past the image edge.
    if (c_.chance(30)) icon.kind = DocumentKind::Cursor;  // whose rows point somewhere
    // Row 5 is always filled, so the opened document has at least one image.
    for (int row = 4; row < kSlotCount; ++row)
      if (row == 5 || c_.chance(60)) {
        icon.slots[row] = randomImage(row);
        if (icon.kind == DocumentKind::Cursor) icon.slots[row]->setHotspot(randomHotspot(row));
      }
    verbs_.openDocument(std::move(icon), "/harness/a.ico", true, false);
    // The depth is set on the open document's table, and `keep` reads it back for the model's cap.
    doc_.undo().setDepth(depth_);
    verbs_.editRow(firstImageRow(doc_.icon()));
    // The model starts from this state with both tables empty.
    current_ = observe();
  }

  // Runs until the choices run out; the first disagreement with the model, with the calls that
  // led to it, or empty.
  std::string run(SeededChoices* counted = nullptr) {
    // When `counted` is given, each step spends one unit of its budget, so a `SeededChoices` ends
    // after the given number of steps.
    while (!c_.done()) {
      if (counted) counted->spend();
      const std::string problem = step();
      if (!problem.empty()) return problem + "\nafter: " + trail_;
      ++steps_;
    }
    return {};
  }
  int steps() const { return steps_; }

 private:
  // --- the model ---------------------------------------------------------------------------
  // A step: the states on either side of it. Undo gives back `before`, Redo `after`, whatever
  // row the user went to in between.
  struct Step {
    EditState before, after;
  };
  // Drops the oldest step once the table is at the undo depth. With depth 3 and three steps held,
  // a fourth step pushes out the first.
  void keep(std::deque<Step>& table, Step step) {
    if (static_cast<int>(table.size()) >= doc_.undo().depth()) table.pop_front();
    table.push_back(std::move(step));
  }
  void stepTaken(EditState after) {
    // Any new step clears the redo table, as the undo table does.
    keep(undo_, {current_, after});
    redo_.clear();
    current_ = std::move(after);
  }

  static EditState stateOf(OpenDocument& doc) {
    // Called before the slots are read, so the state reflects the working image too.
    doc.putWorkingImageBack();
    return {doc.icon().slots, doc.editedRow(), doc.kind()};
  }
  EditState observe() { return stateOf(doc_); }

  // The state if the open edit ended now: what it holds put down in a copy of the document.
  EditState settledView() {
    // The edit is settled in a copy, so the real document, its undo table and its open edit stay
    // as they are.
    OpenDocument copy = doc_;
    EditSession session(copy);
    EditVerbs verbs(session, prefs_);
    verbs.setShapeRenderer(&renderer_);
    session.continueEdit();
    verbs.putDown();
    session.end();
    return stateOf(copy);
  }

  // Before a verb that ends the open edit: the step it will take, if the work changed anything.
  void expectSettled() {
    if (!session_.editOpen()) return;
    EditState settled = settledView();
    // Only a change to the rows is a step. The edited row alone is not one.
    if (settled.rows != current_.rows) stepTaken(std::move(settled));
  }

  // After a verb: a closed edit that changed the rows is a step; a row change is none.
  void expectClosed() {
    if (session_.editOpen()) return;
    EditState now = observe();
    if (now.rows != current_.rows) stepTaken(std::move(now));
    else current_.editedRow = now.editedRow;
  }

  std::string check(const char* what) {
    const UndoTable& t = doc_.undo();
    // An open edit holds its record already; it is judged (kept or taken back) when the edit ends.
    const bool open = session_.editOpen();
    // While an edit is open, its record already sits in the table, so one more than the model is
    // expected, capped at the depth. For example, depth 4 with 4 model steps still expects 4. No
    // redo records are expected while an edit is open.
    const int undo = open ? std::min(static_cast<int>(undo_.size()) + 1, t.depth()) : static_cast<int>(undo_.size());
    const int redo = open ? 0 : static_cast<int>(redo_.size());
    if (t.undoCount() != undo || t.redoCount() != redo)
      return std::string(what) + ": the table holds " + std::to_string(t.undoCount()) + " undo and " +
             std::to_string(t.redoCount()) + " redo records, the model " + std::to_string(undo_.size()) + " and " +
             std::to_string(redo_.size());
    // Besides the counts, the total records held must stay within twice the depth plus one.
    if (t.undoCount() > t.depth() || t.recordsHeld() > 2 * t.depth() + 1)
      return std::string(what) + ": more records than the depth allows";
    // Rows are compared only with no edit open, since an open edit has not yet written its pixels
    // back.
    if (!open) {
      const EditState now = observe();
      if (now.rows != current_.rows) return std::string(what) + ": the rows are not the model's";
      if (now.editedRow != current_.editedRow)
        return std::string(what) + ": row " + std::to_string(now.editedRow) + " is edited, the model's is " +
               std::to_string(current_.editedRow);
    }
    return {};
  }

  std::string undoOrRedo(bool undo) {
    // The open edit ends before Undo or Redo acts, so its work becomes a step that Undo can take
    // back.
    expectSettled();
    std::deque<Step>& from = undo ? undo_ : redo_;
    std::deque<Step>& to = undo ? redo_ : undo_;
    const bool stepped = undo ? verbs_.undo() : verbs_.redo();
    // The verb's answer must match whether the model has a step to move.
    if (stepped != !from.empty()) return undo ? "Undo answered wrongly" : "Redo answered wrongly";
    if (stepped) {
      // Undo returns to the step's `before` state and Redo to its `after` state. The step then
      // moves to the other table, under the same depth cap.
      current_ = undo ? from.back().before : from.back().after;
      keep(to, std::move(from.back()));
      from.pop_back();
      // Any Undo or Redo that moved a step must leave the document marked modified.
      if (!doc_.modified()) return "Undo or Redo left the document unmodified";
    }
    if (doc_.hasSelection() || doc_.textBox() || verbs_.stroking()) return "work left floating after Undo or Redo";
    return {};
  }

  // --- the inputs ----------------------------------------------------------------------------
  std::uint8_t mid() { return static_cast<std::uint8_t>(c_.between(10, 245)); }
  // Now and then one just outside the image, which is refused.
  Hotspot randomHotspot(int row) {
    // One wider than the image, so the pick can land one past the last pixel.
    const int side = kResolutionSlots[row].width + 1;
    return {static_cast<std::uint16_t>(c_.pick(side)), static_cast<std::uint16_t>(c_.pick(side))};
  }
  IconImage randomImage(int row) {
    const int side = kResolutionSlots[row].width;
    PackedBitmap b = *PackedBitmap::create(side, side, 32);
    const PixelValue a = makePixel(mid(), mid(), mid(), static_cast<std::uint8_t>(c_.pick(256)));
    const PixelValue z = makePixel(mid(), mid(), mid(), static_cast<std::uint8_t>(c_.pick(256)));
    const int split = c_.pick(side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) b.setPixel(x, y, (x + y) % 3 == 0 || x < split ? a : z);
    return *IconImage::fromBitmap32(b);
  }
  PicturePlanes randomPicture() {
    // Each side is 1 to 60 pixels. The colour plane is a checkerboard of `colour` and `colour ^
    // 0x102030`, and the alpha plane ramps by 7 per column from `alpha`, wrapping at 256.
    const int w = c_.between(1, 60), h = c_.between(1, 60);
    PicturePlanes p = *createPlanes(w, h);
    const std::uint32_t colour = mid() | mid() << 8 | static_cast<std::uint32_t>(mid()) << 16;
    const int alpha = c_.pick(256);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        p.colour.setPixel(x, y, (x ^ y) & 1 ? colour : colour ^ 0x102030);
        p.alpha.setPixel(x, y, static_cast<std::uint32_t>((alpha + x * 7) & 0xFF));
      }
    return p;
  }
  // This falls back to 16 when no colour plane exists.
  int side() const { return doc_.colourPlane() ? doc_.colourPlane()->width() : 16; }
  // Points reach up to 4 pixels beyond each edge, so off-image input is used too.
  Point point() { return {c_.between(-4, side() + 4), c_.between(-4, side() + 4)}; }
  // Only rows 4 to 7, the rows the constructor fills.
  int row() { return c_.between(4, kSlotCount - 1); }
  Answer answer() { return c_.chance(50) ? Answer::Yes : Answer::No; }
  void changeSettings() {
    ToolSettings& s = prefs_.toolSettings;
    s.settingsDrawOn = c_.between(1, 3);
    s.settingsAlphaLevel = c_.pick(256);
    s.settingsFillOpacity = c_.pick(256);
    s.settingsAntiAlias = c_.pick(2);
    s.settingsLineThickness = c_.between(1, 4);
    s.settingsBrushThickness = c_.between(1, 9);
    s.settingsBrushShape = c_.pick(3);
    s.fillMode = c_.pick(3);
    s.settingsForegroundColor = mid() | mid() << 8 | static_cast<std::uint32_t>(mid()) << 16;
    setCompressionChoice(prefs_, c_.pick(3));  // how made rows are stored
  }

  void note(const char* what) {
    trail_ += what;
    trail_ += '@' + std::to_string(doc_.editedRow()) + ' ';
    // Only the last 4000 characters are kept, so a long run's report stays bounded.
    if (trail_.size() > 4000) trail_.erase(0, trail_.size() - 4000);
  }

  // One call, chosen at random, and the model's check after it.
  std::string step() {
    renderer_.forget();
    enum { kStroke, kStrokeOn, kEndStroke, kFill, kLine, kBox, kPolygon, kOpenText, kType, kCaret, kNudgeText,
           kCloseText, kLift, kOutline, kSelectAll, kPaste, kMove, kNudge, kTurn, kResize, kPlace, kClear,
           kImport, kImportSizes, kCreate, kComplete, kDelete, kEditRow, kUndo, kRedo, kSave, kSettings, kStorage,
           kHotspot, kCount };
    static const char* const names[kCount] = {
        "stroke", "stroke-on", "end-stroke", "fill", "line", "box", "polygon", "open-text", "type", "caret",
        "nudge-text", "close-text", "lift", "outline", "select-all", "paste", "move", "nudge", "turn", "resize",
        "place", "clear", "import", "import-sizes", "create", "complete", "delete", "row", "undo", "redo",
        "save", "settings", "storage", "hotspot"};
    const int action = c_.pick(kCount);
    note(names[action]);
    if (!doc_.isOpen()) return "the document closed";
    // Work on what an open edit holds continues it; anything else ends it first.
    const bool continues = action == kStrokeOn || action == kEndStroke || action == kType || action == kCaret ||
                           action == kNudgeText || action == kCloseText || action == kMove || action == kNudge ||
                           action == kResize || action == kPlace || action == kClear || action == kSettings ||
                           (action == kTurn && doc_.hasSelection());
    // Undo and Redo settle the open edit inside `undoOrRedo`, so they skip the steps below.
    if (action == kUndo || action == kRedo) {
      if (std::string p = undoOrRedo(action == kUndo); !p.empty()) return p;
      return check(names[action]);
    }
    if (!continues && action != kSave) expectSettled();
    switch (action) {
      case kStroke: {
        const FreehandTool tool = static_cast<FreehandTool>(c_.pick(3));
        if (auto tips = buildFreehandTips(tool, prefs_.toolSettings)) verbs_.startStroke(tool, *tips, point());
        break;
      }
      case kStrokeOn: verbs_.strokeTo(point(), point()); break;
      case kEndStroke: verbs_.endStroke(); break;
      case kFill: {
        const Point at = point();
        const bool failed = verbs_.fill(at, static_cast<FillButton>(c_.pick(3)), c_.chance(30)) == FillOutcome::Failed;
        // A failed fill must not leave an edit open, or its record would be judged later as a
        // step.
        if (failed && session_.editOpen()) return "a failed fill left its edit open";
        break;
      }
      case kLine: verbs_.drawLine(point(), point()); break;
      case kBox: {
        const Point a = point(), b = point();
        verbs_.drawBox(c_.chance(50) ? BoxShape::Rectangle : BoxShape::Ellipse,
                       {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        break;
      }
      case kPolygon: {
        std::vector<Point> corners;
        for (int n = c_.between(1, 5); n > 0; --n) corners.push_back(point());
        verbs_.drawPolygon(corners);
        break;
      }
      case kOpenText: verbs_.openText(point()); break;
      case kType: {
        static const char32_t typed[] = {U'A', U'w', U' ', U'\r', 8, U'é', U'\u20AC', U'\u4E00', U'.'};
        std::u32string text;
        for (int n = c_.between(1, 4); n > 0; --n) text += typed[c_.pick(9)];
        verbs_.typeText(text);
        break;
      }
      case kCaret: verbs_.moveTextCaret(static_cast<CaretKey>(c_.pick(4))); break;
      case kNudgeText: verbs_.nudgeText(c_.between(-1, 1), c_.between(-1, 1)); break;
      case kCloseText: verbs_.closeText(); break;
      case kLift: {
        const Point a = point(), b = point();
        // The corners are inclusive, so one is added on the right and bottom. Points (3,5) and
        // (1,2) give edges from 1,2 to 4,6.
        verbs_.liftRect(Rect::fromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                                        std::max(a.y, b.y) + 1),
                        c_.chance(80));
        break;
      }
      case kOutline: {
        std::vector<Point> corners;
        for (int n = c_.between(1, 6); n > 0; --n) corners.push_back(point());
        verbs_.liftOutline(corners, c_.chance(80));
        break;
      }
      case kSelectAll: verbs_.selectAll(c_.chance(80)); break;
      case kPaste: verbs_.paste(randomPicture()); break;
      case kMove: verbs_.moveSelection(c_.between(-20, 20), c_.between(-20, 20)); break;
      case kNudge: verbs_.nudgeSelection(c_.between(-1, 1), c_.between(-1, 1)); break;
      case kTurn: verbs_.transform(static_cast<PlaneTransform>(c_.pick(5))); break;
      case kResize: {
        ResizeRequest r;
        // Small pictures stay small: enlargements only while the selection is.
        const bool small = doc_.hasSelection() && doc_.selection()->box().width * doc_.selection()->box().height <= 64 * 64;
        r.xPercent = c_.between(5, small ? 300 : 100);
        r.yPercent = c_.between(5, small ? 300 : 100);
        r.constant = c_.chance(50);
        r.filter = c_.pick(15);
        verbs_.resizeSelection(r);
        break;
      }
      case kPlace: verbs_.placeSelection(c_.chance(30)); break;
      case kClear: verbs_.clearSelection(); break;
      case kImport: {
        // Nothing is imported while no row is edited.
        if (doc_.editedRow() >= 0) verbs_.importIntoEditedRow(randomImage(doc_.editedRow()));
        break;
      }
      case kImportSizes: {
        std::vector<PackedBitmap> pictures;
        for (int n = c_.between(1, 3); n > 0; --n) pictures.push_back(*bitmap32(randomImage(row())));
        SizesImport plan = planSizesImport(pictures, doc_.icon());
        // Rows below 4 are dropped from the plan, keeping the import to the rows the harness uses.
        std::erase_if(plan.completing, [](const RowsRecord::Row& r) { return r.row < 4; });  // small icons only
        verbs_.importSizes(std::move(plan), answer(), answer());
        break;
      }
      case kCreate: verbs_.createResolution(row(), row(), answer()); break;
      case kComplete: verbs_.completeResolutions(row()); break;
      case kDelete: verbs_.deleteResolution(row()); break;
      case kEditRow: verbs_.editRow(row()); break;
      case kSave: {
        expectSettled();
        const IconDocument& icon = verbs_.settledIcon();
        const EncodedIcon saved = encodeIconFile(DocumentImageSource(icon), PngEntries::AsStored);
        if (saved.error != GraphicError::Ok) return "the icon could not be written";
        // A save clears the modified flag without touching the history, and `check` must still
        // agree.
        doc_.setModified(false);
        if (std::string p = check("save"); !p.empty()) return p;
        if (!c_.chance(50)) return {};
        IconDocument loaded;
        loaded.kind = icon.kind;
        if (readIconBytes(saved.bytes, [&](IconImage& image) { return storeImage(loaded, std::move(image)); }) !=
            GraphicError::Ok)
          return "the saved icon could not be read";
        // Each row must come back with the same occupancy, pixels, storage kind and hotspot.
        for (int r = 0; r < kSlotCount; ++r)
          if (loaded.occupied(r) != icon.occupied(r) ||
              (loaded.occupied(r) && (bitmap32(*loaded.slots[r]) != bitmap32(*icon.slots[r]) ||
                                      loaded.slots[r]->storage() != icon.slots[r]->storage() ||
                                      loaded.slots[r]->hotspot() != icon.slots[r]->hotspot())))
            return "the reloaded icon differs from the saved one";
        verbs_.openDocument(std::move(loaded), "/harness/a.ico", true, false);
        verbs_.editRow(firstImageRow(doc_.icon()));
        // The reopened document starts with no history, so the model's tables are emptied to
        // match.
        undo_.clear();
        redo_.clear();
        current_ = observe();
        return check("reload");
      }
      case kSettings: changeSettings(); break;
      case kStorage: verbs_.setStorage(row(), c_.chance(50) ? EntryStorage::Png : EntryStorage::Bitmap); break;
      case kHotspot: {
        const int r = row();
        verbs_.setHotspot(r, randomHotspot(r));
        break;
      }
      default: break;
    }
    expectClosed();
    return check(names[action]);
  }

  // Held by reference: the choices must outlive the harness.
  Choices& c_;
  int depth_;
  Preferences prefs_;
  HarnessRenderer renderer_;
  OpenDocument doc_;
  // Built from `doc_`, and `verbs_` from this session and `prefs_`, so these members must stay
  // declared in this order.
  EditSession session_{doc_};
  EditVerbs verbs_{session_, prefs_};
  EditState current_;
  std::deque<Step> undo_, redo_;  // oldest first, as the undo table keeps them
  std::string trail_;
  int steps_ = 0;
};

}  // namespace tsl::test
