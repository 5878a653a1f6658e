#include "document/open_document.h"

#include <utility>

#include "document/resolution_edit.h"

namespace tsl {
namespace {

bool validRow(int row) { return row >= 0 && row < kSlotCount; }

}  // namespace

void OpenDocument::open(IconDocument images, std::string path, bool named, bool modified) {
  dropPlanes();
  undo_.clear();
  icon_ = std::move(images);
  icon_.fileName = std::move(path);
  icon_.modified = modified;
  named_ = named;
  open_ = true;
}

void OpenDocument::close() {
  dropPlanes();
  undo_.clear();
  std::string path = std::move(icon_.fileName);
  icon_.clear();
  icon_.fileName = std::move(path);
  icon_.modified = false;
  open_ = false;
}

void OpenDocument::rename(std::string path, bool named) {
  icon_.fileName = std::move(path);
  named_ = named;
}

void OpenDocument::setStorage(int row, EntryStorage storage) {
  if (icon_.occupied(row)) icon_.slots[static_cast<std::size_t>(row)]->setStorage(storage);
}

void OpenDocument::dropPlanes() {
  colour_.reset();
  alpha_.reset();
  selection_.reset();
  text_.reset();
  editedRow_ = -1;
}

std::optional<IconImage> OpenDocument::imageFromPlanes() const {
  if (!colour_ || !alpha_ || !validRow(editedRow_)) return {};
  const ResolutionSlot& slot = kResolutionSlots[editedRow_];
  if (colour_->width() != slot.width || colour_->height() != slot.height) return {};
  auto image = IconImage::build(*colour_, &*alpha_, nullptr, slot.width, slot.height, slot.depth);
  // The row stays the entry it was: painting never changes how it is stored or where it points.
  if (image && icon_.occupied(editedRow_)) image->keepTraitsOf(*icon_.slots[editedRow_]);
  return image;
}

void OpenDocument::putWorkingImageBack() {
  if (auto image = imageFromPlanes()) icon_.slots[editedRow_] = std::move(*image);
}

bool OpenDocument::editRow(int row) {
  if (!validRow(row)) return false;
  putWorkingImageBack();
  if (!icon_.occupied(row)) return false;  // refused before anything changes
  dropPlanes();
  auto image = bitmap32(*icon_.slots[row]);
  if (!image) return false;
  auto colour = colourOf(*image);
  auto alpha = alphaOf(*image);
  if (!colour || !alpha) return false;
  colour_ = std::move(colour);
  alpha_ = std::move(alpha);
  editedRow_ = row;
  return true;
}

bool OpenDocument::storeBack() {
  icon_.modified = true;
  auto image = imageFromPlanes();
  if (!image) return false;
  icon_.slots[editedRow_] = std::move(*image);
  return true;
}

bool OpenDocument::deleteResolution(int row) {
  // The menu grays the choice, and the rule holds for a command that arrives any other way.
  return canDeleteResolution(icon_, row, editedRow_) && tsl::deleteResolution(icon_, row);
}

bool OpenDocument::createResolution(int sourceRow, int targetRow, PngEntries made) {
  // Over the edited row, the planes are reloaded: storing the old ones back would undo it.
  if (!tsl::createResolution(icon_, sourceRow, targetRow, made)) return false;
  if (targetRow == editedRow_) {
    dropPlanes();
    editRow(targetRow);
  }
  return true;
}

int OpenDocument::completeResolutions(int sourceRow, PngEntries made) {
  return tsl::completeResolutions(icon_, sourceRow, made);
}

void OpenDocument::restoreRows(const std::vector<RowsRecord::Row>& rows, int editedRow) {
  for (const RowsRecord::Row& r : rows)
    if (validRow(r.row)) icon_.slots[r.row] = r.image;
  icon_.modified = true;
  // The planes belong to rows that may have changed under them: made afresh.
  dropPlanes();
  if (!editRow(editedRow)) editRow(firstImageRow(icon_));
}

}  // namespace tsl
