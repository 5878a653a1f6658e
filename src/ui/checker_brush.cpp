#include "ui/checker_brush.h"

#include <QImage>
#include <QPainter>

#include "paint/zoomed_frame.h"

namespace tsl {

QBrush checkerBrush(int cell) {
  QImage tile(2 * cell, 2 * cell, QImage::Format_RGB32);
  tile.fill(colourOfBgr(kCheckerLight));
  QPainter p(&tile);
  p.fillRect(0, 0, cell, cell, colourOfBgr(kCheckerDark));
  p.fillRect(cell, cell, cell, cell, colourOfBgr(kCheckerDark));
  return QBrush(tile);
}

}  // namespace tsl
