#pragma once
// The Save as dialog, with the choice of which entries are stored as PNG.
#include <array>
#include <optional>

#include <QString>

class QWidget;

namespace tsl {

inline constexpr char kCompressIconsText[] = "&Compress icons:";
// In the order of the compression choices (uncompressed, 256 x 256 only, every size).
inline constexpr std::array<const char*, 3> kCompressionTexts = {"Uncompressed", "PNG for 256 \u00d7 256 only",
                                                                  "PNG for every size"};

// The chosen name, or none when cancelled. Starts with `currentPath`; `compression` gives the
// choice shown first and takes the last one on OK.
std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, int& compression);

}  // namespace tsl
