#pragma once
// The one way the open document changes. An edit of the working planes is begin() (the undo
// record, before any pixel changes), touched() for each changed box (shown at once), and end()
// (the planes written back into the edited row once, then everybody told once). Undo, redo,
// switching rows and the resolution commands go through here too, so that the editor, the
// resolution list and the main window hear of every change in one way. The edit verbs
// (edit_verbs.h) are the only callers of begin() and end().
#include <vector>

#include "document/open_document.h"
#include "icon/geometry.h"

namespace tsl {

class EditListener {
 public:
  virtual ~EditListener() = default;
  // Pixels of the working planes changed. While an edit goes on only `box` is new; at its end
  // (`settled`) the whole image is.
  virtual void pixelsChanged(const Rect& box, bool settled) {}
  // Another row is edited, or the edited row's planes were made afresh.
  virtual void editedRowChanged(int row) {}
  // Rows were created, completed or deleted.
  virtual void rowsChanged() {}
  virtual void modifiedChanged(bool modified) {}
  // Undo or redo became possible or impossible, or the floating selection came or went.
  virtual void historyChanged() {}
  // The floating selection was lifted, pasted, turned or resized by something besides the
  // window that shows it.
  virtual void floatingChanged() {}
  // The open edit was ended and what it held over the image (a floating selection, an open
  // text box, a stroke) put down into it: windows that showed that work let go of it.
  virtual void pendingSettled() {}
};

// What an open edit may hold over the image that the planes do not have yet. The edit verbs
// hold it; the session asks them to put it down whenever the edit must end.
class PendingWork {
 public:
  virtual ~PendingWork() = default;
  // Puts the work down into the open edit, or drops it when it cannot be finished.
  virtual void putDown() = 0;
};

class EditSession {
 public:
  explicit EditSession(OpenDocument& document) : doc_(document) {}
  EditSession(const EditSession&) = delete;
  EditSession& operator=(const EditSession&) = delete;

  OpenDocument& document() { return doc_; }
  const OpenDocument& document() const { return doc_; }

  // Listeners are told in the order they were added; each must be removed before it goes.
  void addListener(EditListener& listener);
  void removeListener(EditListener& listener);

  // The one rule of an undo step: an edit is one step, opened by begin() and closed by end().
  // begin() takes the undo record of the working planes (none while no row is edited); an edit
  // still open is settled first, so no step is ever recorded twice.
  void begin();
  // Work on what an open edit holds (moving or turning a floating selection, typing) belongs to
  // that edit: opens one only when none is open.
  void continueEdit();
  bool editOpen() const { return open_; }
  // The edit verbs, which put down what an open edit holds; none puts down nothing.
  void setPendingWork(PendingWork* work) { pending_ = work; }
  // The pixels of `box` changed; the planes are written back at end().
  void touched(const Rect& box);
  // Writes the planes back when something was touched, then tells everyone once. A change that
  // left the planes as its record holds them (an empty text box, a box dragged out and let go)
  // takes its record back, so the history holds only real changes.
  void end();
  // Something besides the pixels changed that decides what the commands offer (a selection
  // lifted or dropped).
  void stateChanged();
  // A change the planes do not hold yet (a paste, a moved selection, typed text): the document
  // is modified from now on, so that nothing asks to leave it without the question.
  void markModified();
  // Ends the open edit with what it holds put down into it (before another row, undo, redo, a
  // save, another document, the end of the program); the listeners hear pendingSettled().
  void settle();

  // Settle first. False, with the history as it was, when there is nothing to step or the
  // record's row is gone; the listeners are told either way.
  bool undo();
  bool redo();

  // The rows. Each settles first, then tells what changed; false when nothing did. Create,
  // Complete all and Delete keep one undo record of the rows they changed.
  bool editRow(int row);
  bool deleteResolution(int row);
  // Rows made are stored as `made` gives for their size.
  bool createResolution(int sourceRow, int targetRow, PngEntries made);
  int completeResolutions(int sourceRow, PngEntries made);
  // Rows given new images (an import), one undo step; what floats goes in first.
  void replaceRows(const std::vector<RowsRecord::Row>& rows);
  // A new document was opened or the open one closed: the history starts afresh. Settle
  // before the document changes.
  void documentReplaced();

 private:
  template <class F>
  void tell(F&& call) {
    // A listener may remove itself while being told.
    const std::vector<EditListener*> now = listeners_;
    for (EditListener* l : now) call(*l);
  }
  bool step(bool undo);
  bool stepRows(bool undo);
  template <class F>
  auto recordRows(F command);
  void settle(bool wasModified);
  // After the rows changed: the rows, the modified flag if it flipped, the history.
  void rowsSettled(bool wasModified);
  Rect wholeImage() const;

  OpenDocument& doc_;
  std::vector<EditListener*> listeners_;
  PendingWork* pending_ = nullptr;
  bool dirty_ = false;       // touched since the last write-back
  bool open_ = false;        // begin() was called and end() not yet
  bool recordOpen_ = false;  // begin() pushed a record that end() has not judged yet
  bool settling_ = false;
};

}  // namespace tsl
