#pragma once
// The open document: the icon's images, the edited row split into its working colour and
// alpha planes, and the undo history of those planes. Tools change the planes; storing them
// back turns them into the row's image again and marks the document modified.
#include <optional>
#include <string>
#include <vector>

#include "document/floating_selection.h"
#include "document/text_box.h"
#include "document/undo_table.h"
#include "icon/ico_writer.h"
#include "icon/icon_image.h"
#include "icon/packed_bitmap.h"
#include "icon/resolution_table.h"

namespace tsl {

class OpenDocument {
 public:
  bool isOpen() const { return open_; }
  // The images and the modified flag; its file name is the document's full path.
  const IconDocument& icon() const { return icon_; }
  const std::string& path() const { return icon_.fileName; }
  bool modified() const { return icon_.modified; }
  void setModified(bool modified) { icon_.modified = modified; }
  // False for a new document until it is saved under a name of its own.
  bool named() const { return named_; }

  // Takes the images of a new or newly read icon; nothing is edited yet, no history.
  void open(IconDocument images, std::string path, bool named, bool modified);
  // Empties the document; it keeps `path` to show while nothing is open.
  void close();
  void rename(std::string path, bool named);
  // The entries of the file no row keeps are not written back: the user removed them.
  void removeOthers() { icon_.others.clear(); }
  // How a row's entry is stored; nothing for an empty row. Neither a change of the image nor
  // of the modified flag.
  void setStorage(int row, EntryStorage storage);
  // Whether the document is an icon or a cursor: what a Save as wrote it as.
  // An icon keeps no hotspots: made one, its rows point from (0, 0) if made a cursor again.
  void setKind(DocumentKind kind) {
    icon_.kind = kind;
    if (kind == DocumentKind::Icon)
      for (auto& slot : icon_.slots)
        if (slot) slot->setHotspot({});
  }
  DocumentKind kind() const { return icon_.kind; }

  // -1 when no row is edited. The planes exist exactly while a row is edited.
  int editedRow() const { return editedRow_; }
  PackedBitmap* colourPlane() { return colour_ ? &*colour_ : nullptr; }
  PackedBitmap* alphaPlane() { return alpha_ ? &*alpha_ : nullptr; }
  const PackedBitmap* colourPlane() const { return colour_ ? &*colour_ : nullptr; }
  const PackedBitmap* alphaPlane() const { return alpha_ ? &*alpha_ : nullptr; }

  // Makes `row` the edited one: the planes become its colour (24 bits) and alpha (8 bits). The
  // previous row gets its planes back first. False, with nothing edited, when the row is out
  // of range, empty or cannot be split.
  bool editRow(int row);
  // After a tool changed the planes: sets the modified flag and replaces the edited row's
  // image. False when there was nothing to store or the image could not be built.
  bool storeBack();
  // Puts the planes back into the edited row without touching the modified flag: the quiet
  // half of switching rows and of saving.
  void putWorkingImageBack();

  // The resolution list's commands. Each marks the document modified when it changed it.
  // The edited row is never deleted; a row created over the edited one is edited afresh.
  bool deleteResolution(int row);
  bool createResolution(int sourceRow, int targetRow, PngEntries made);
  int completeResolutions(int sourceRow, PngEntries made);
  // Puts rows back as an undo record holds them (an empty row empties), marks the document
  // modified and edits `editedRow` afresh, or the first row with an image when it has none.
  void restoreRows(const std::vector<RowsRecord::Row>& rows, int editedRow);

  // The floating selection over the edited planes, while a selector holds one. It goes with
  // the planes: switching rows, closing or opening drops it.
  std::optional<FloatingSelection>& selection() { return selection_; }
  const std::optional<FloatingSelection>& selection() const { return selection_; }
  bool hasSelection() const { return selection_.has_value(); }
  // The open text box over the edited planes; it goes with them as the selection does.
  std::optional<TextBox>& textBox() { return text_; }
  const std::optional<TextBox>& textBox() const { return text_; }

  UndoTable& undo() { return undo_; }
  const UndoTable& undo() const { return undo_; }

 private:
  void dropPlanes();
  std::optional<IconImage> imageFromPlanes() const;

  bool open_ = false;
  bool named_ = false;
  IconDocument icon_;
  int editedRow_ = -1;
  std::optional<PackedBitmap> colour_, alpha_;
  std::optional<FloatingSelection> selection_;
  std::optional<TextBox> text_;
  UndoTable undo_;
};

}  // namespace tsl
