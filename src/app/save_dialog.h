#pragma once
// The Save as dialog, with how each size the icon holds is stored: PNG or bitmap, per size or
// by one of three presets.
#include <array>
#include <optional>

#include <QString>

#include "document/row_storage.h"

class QWidget;

namespace tsl {

inline constexpr char kCompressIconsText[] = "&Compress icons:";
inline constexpr char kStoreAsPngText[] = "Store as &PNG:";
// In the order of the compression choices (uncompressed, 256 x 256 only, every size), then the
// item shown while the choices per size match none of them.
inline constexpr std::array<const char*, 4> kCompressionTexts = {"Uncompressed", "PNG for 256 \u00d7 256 only",
                                                                  "PNG for every size", "As chosen per size"};

// The chosen name, or none when cancelled. `storage` gives the storage of each row the icon
// holds as shown first and takes the choice on OK; on Cancel it is left as it was.
std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, RowStorage& storage);

}  // namespace tsl
