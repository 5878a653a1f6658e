#include "colour/colour_chooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFile>

#include "ui/colour_ref.h"
#include "colour/colour_select_box.h"
#include "colour/colour_table_boxes.h"
#include "colour/swatch_palette.h"

namespace tsl {

std::optional<std::uint32_t> choosePlainColour(QWidget* parent, std::uint32_t colour) {
  const QColor chosen = QColorDialog::getColor(qColourOf(colour), parent);
  if (!chosen.isValid()) return {};
  return colourRefOf(chosen);
}

ColourChooserServices::ColourChooserServices()
    : askColourName(tsl::askColourName),
      chooseTable(chooseColourTable),
      moveToTrash([](const QString& file) { return QFile::moveToTrash(file); }),
      shiftHeld([] { return (QApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; }) {}

std::string ColourChooserServices::tableFileName() const {
  return colourTableFileName(prefs ? prefs->colourTableFile : std::string(kDefaultColourTableFile));
}

ColourDatabasePaths ColourChooserServices::paths() const {
  return colourDatabasePaths(tableFileName(), env, shippedTable);
}

std::optional<std::uint32_t> chooseColour(QWidget* parent, std::uint32_t colour,
                                          const ColourChooserServices& services) {
  std::optional<std::uint32_t> picked;
  if (services.shiftHeld()) {
    const auto paths = services.paths();
    const ColourTable table = paths.effective().empty()
                                  ? ColourTable{}
                                  : loadColourTable(paths.effective()).value_or(ColourTable{});
    SwatchPalette palette(table, services.prefs ? services.prefs->family.fileTipDelay : 500, parent);
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (!under) under = parent;
    const QRect anchor = under ? QRect(under->mapToGlobal(QPoint(0, 0)), under->size())
                               : QRect(QCursor::pos(), QSize(1, 1));
    palette.placeBy(anchor);
    picked = palette.run();
    if (!services.shiftHeld()) return picked;
    if (picked) colour = *picked;
  }
  ColourSelectBox box(colour, services, parent);
  if (box.exec() != QDialog::Accepted) return picked;
  return box.colour();
}

ColourChooser colourChooser(ColourChooserServices services) {
  return [services = std::move(services)](QWidget* parent, std::uint32_t colour) {
    return chooseColour(parent, colour, services);
  };
}

}  // namespace tsl
