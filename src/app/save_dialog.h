#pragma once
// The Save as dialog, with the box that chooses compressed icon entries.
#include <optional>

#include <QString>

class QWidget;

namespace tsl {

inline constexpr char kCompressIconsText[] = "&Compress icons";

// The chosen name, or none when cancelled. Starts with `currentPath`; `compress` gives the
// box's first state and takes its last one on OK.
std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, bool& compress);

}  // namespace tsl
