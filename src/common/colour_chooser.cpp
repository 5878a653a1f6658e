#include "common/colour_chooser.h"

#include <QColorDialog>

namespace tsl {

std::optional<std::uint32_t> choosePlainColour(QWidget* parent, std::uint32_t colour) {
  const QColor start(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
  const QColor chosen = QColorDialog::getColor(start, parent);
  if (!chosen.isValid()) return {};
  return static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
         static_cast<std::uint32_t>(chosen.blue()) << 16;
}

}  // namespace tsl
