#pragma once
// The platform clipboard as the system sees it: clipboard bitmaps (icon/clipboard_bitmap.h). Copy offers the bitmap as "image/bmp" (a .bmp file, the form other programs
// of this desktop read) and as "image/png"; Paste takes "image/png", "image/bmp" or any other
// picture the clipboard holds, each checked and turned into colour and alpha planes.
// Under X11 another program's clipboard is read through ui/x11_selection_reader.h, so that a
// program that does not answer never holds up the window.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include <QObject>

#include "icon/packed_bitmap.h"

class QMimeData;

namespace tsl {

inline constexpr const char* kBmpMime = "image/bmp";
inline constexpr const char* kPngMime = "image/png";

// True when the clipboard holds something Paste may be able to read. These ask the owner and
// wait for it: the window asks a ClipboardWatch instead.
bool clipboardOffersPicture(const QMimeData* data);
bool clipboardOffersPicture();

// Whether Paste has something to take, as last learnt. On each change of the clipboard the
// owner is asked without waiting for it, and `changed` runs once the answer has come; until
// then the answer is no. An owner that does not answer at all keeps Paste available, so that
// Paste can tell the user why nothing comes. Our own data is judged without asking anyone.
class ClipboardWatch : public QObject {
 public:
  ClipboardWatch(QObject* parent, std::function<void()> changed);
  ~ClipboardWatch() override;
  bool offersPicture() const { return offers_; }

 private:
  void look();
  std::function<void()> changed_;
  bool offers_ = false;
};

// Puts the bitmap (a clipboard bitmap, normally 32 bits) on the clipboard; false when it
// cannot be encoded.
bool putOnClipboard(std::span<const std::uint8_t> dib);

// Why Paste took nothing.
enum class ClipboardProblem {
  None,
  NoPicture,  // nothing readable, or the owner refused
  TooLarge,   // past kMaxPicturePixels, judged before the data was copied where the system allows it
  NoAnswer,   // the program that holds the clipboard did not answer in time
  Busy,       // a paste is already waiting for the owner
};

// The picture on the clipboard as colour and alpha planes (what a 32-bit bitmap with straight
// alpha splits into), or none when there is none or it cannot be read safely. A picture whose header says it is past kMaxPicturePixels is not decoded; then
// `tooLarge` (when given) is set, so that the user can be told why.
std::optional<PicturePlanes> pictureFrom(const QMimeData* data, bool* tooLarge = nullptr);
// The same from the bytes of one offered type ("image/png", "image/bmp" or another picture type
// Qt decodes), judged from the header before anything is decoded.
std::optional<PicturePlanes> pictureOfType(std::string_view type, std::span<const std::uint8_t> bytes, bool& tooLarge);
// The same from the clipboard. Waits for another program at most about 2 s for each answer,
// the window repainting meanwhile and the user's input held back until it ends.
std::optional<PicturePlanes> takeFromClipboard(ClipboardProblem* problem = nullptr);

}  // namespace tsl
