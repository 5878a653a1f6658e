/*
 * Draws each of the program's cursor numbers into a 32 by 32 transparent pixmap at run time and
 * pairs it with a hot spot. programCursor checks the range, paints with antialiasing off through
 * drawCursor, then asks cursorHotSpot for the click point. drawCursor builds vector paths from
 * small shape helpers and hands each one to stroke. Shapes and hot spots live in two separate
 * switches that must agree. For the eyedropper, bucket and pencil, the hot spot is the same point
 * as the drawn tip.
 */
#include "theme/cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tsl {
namespace {

constexpr int kSide = 32;

// Each path is drawn twice: first with a white pen two pixels wider, then with the black pen over
// it. This leaves a one-pixel white edge on both sides of every line, so the cursor shows on dark
// and light backgrounds alike. When a fill is asked for, it comes only with the black pass.
void stroke(QPainter& p, const QPainterPath& path, qreal width = 1.0, bool fillBlack = false) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fillBlack ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  p.drawPath(path);
}

QPainterPath poly(std::initializer_list<QPointF> pts, bool close = true) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(pts)));
  if (close) path.closeSubpath();
  return path;
}

QPainterPath crosshair() {
  QPainterPath path;
  // Coordinates end in .5 so that one-pixel lines fall on pixel centres with antialiasing off. The
  // arms stop at 12.5 and 18.5, leaving a gap around the centre at 15.5.
  path.moveTo(15.5, 3.5);
  path.lineTo(15.5, 12.5);
  path.moveTo(15.5, 18.5);
  path.lineTo(15.5, 27.5);
  path.moveTo(3.5, 15.5);
  path.lineTo(12.5, 15.5);
  path.moveTo(18.5, 15.5);
  path.lineTo(27.5, 15.5);
  return path;
}

QPainterPath arrow(qreal x = 0.5, qreal y = 0.5) {
  // A closed seven-point outline with its tip at (x, y). The default tip sits at the top left
  // corner, matching hot spot {0, 0}.
  return poly({{x, y}, {x, y + 17}, {x + 4, y + 13}, {x + 7, y + 20}, {x + 10, y + 19},
               {x + 7, y + 12}, {x + 12, y + 12}});
}

QPainterPath fourArrows(QPointF c, qreal r) {
  QPainterPath path;
  path.moveTo(c.x() - r, c.y());
  path.lineTo(c.x() + r, c.y());
  path.moveTo(c.x(), c.y() - r);
  path.lineTo(c.x(), c.y() + r);
  for (int k = 0; k < 4; ++k) {
    // k picks the direction: 0 left, 1 right, 2 up, 3 down.
    const qreal dx = k == 0 ? -1 : k == 1 ? 1 : 0, dy = k == 2 ? -1 : k == 3 ? 1 : 0;
    const QPointF tip(c.x() + dx * r, c.y() + dy * r);
    // Two barbs start 4 pixels back from the tip and 4 to each side. For the left tip (dx -1, dy
    // 0) they start at tip + (4, -4) and tip + (4, 4).
    path.moveTo(tip + QPointF(-dx * 4 + dy * 4, -dy * 4 + dx * 4));
    path.lineTo(tip);
    path.lineTo(tip + QPointF(-dx * 4 - dy * 4, -dy * 4 - dx * 4));
  }
  return path;
}

QPainterPath doubleArrow(QPointF a, QPointF b) {
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  // d is the unit vector from a to b and n is its normal. Each end gets barbs 5 pixels back along
  // the shaft and 4 to each side.
  const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF n(-d.y(), d.x());
  for (auto [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
    path.moveTo(tip + dir * 5 + n * 4);
    path.lineTo(tip);
    path.lineTo(tip + dir * 5 - n * 4);
  }
  return path;
}

QPainterPath magnifier(bool plus) {
  QPainterPath path;
  // The lens has radius 8 and is centred on (12, 12), which is the hot spot of both magnifiers.
  // The handle runs to the bottom right. The horizontal bar is always drawn, and plus adds the
  // vertical one.
  path.addEllipse(QPointF(12, 12), 8, 8);
  path.moveTo(18, 18);
  path.lineTo(28, 28);
  path.moveTo(8, 12);
  path.lineTo(16, 12);
  if (plus) {
    path.moveTo(12, 8);
    path.lineTo(12, 16);
  }
  return path;
}

void drawCursor(QPainter& p, int id) {
  switch (id) {
    case 6000: stroke(p, arrow(), 1, true); break;
    case 6001: stroke(p, crosshair()); break;
    case 6002: {  // eyedropper, tip at the bottom left
      QPainterPath body = poly({{2, 29}, {4, 24}, {16, 12}, {19, 15}, {7, 27}});
      stroke(p, body, 1);
      QPainterPath bulb;
      bulb.addEllipse(QPointF(23.5, 8.5), 5, 5);
      stroke(p, bulb, 1, true);
      stroke(p, poly({{14, 10}, {21, 17}}, false), 2);
      break;
    }
    case 6003: stroke(p, fourArrows({15.5, 15.5}, 12), 1.5); break;
    case 6004: stroke(p, doubleArrow({15.5, 3}, {15.5, 28}), 1.5); break;
    case 6005: stroke(p, doubleArrow({3, 15.5}, {28, 15.5}), 1.5); break;
    case 6006: stroke(p, doubleArrow({5, 5}, {26, 26}), 1.5); break;
    case 6007: stroke(p, doubleArrow({26, 5}, {5, 26}), 1.5); break;
    case 6008: {
      stroke(p, crosshair());
      QPainterPath box;
      box.addRect(QRectF(19.5, 19.5, 9, 7));
      stroke(p, box);
      break;
    }
    case 6009: {  // bucket; paint drips from the tip at the bottom left
      QPainterPath bucket = poly({{9, 12}, {20, 5}, {27, 16}, {16, 23}});
      stroke(p, bucket, 1);
      stroke(p, poly({{9, 12}, {4, 22}, {4, 27}}, false), 1.5);
      break;
    }
    case 6010: {
      QPainterPath beam;
      beam.moveTo(12.5, 5.5);
      beam.lineTo(18.5, 5.5);
      beam.moveTo(15.5, 5.5);
      beam.lineTo(15.5, 25.5);
      beam.moveTo(12.5, 25.5);
      beam.lineTo(18.5, 25.5);
      stroke(p, beam, 1);
      break;
    }
    case 6011: {
      stroke(p, crosshair());
      QPainterPath e;
      e.addEllipse(QRectF(19.5, 19.5, 10, 8));
      stroke(p, e);
      break;
    }
    case 6012: {
      stroke(p, crosshair());
      QPainterPath r;
      r.addRect(QRectF(19.5, 19.5, 10, 8));
      stroke(p, r);
      break;
    }
    case 6013: {
      stroke(p, crosshair());
      stroke(p, poly({{19.5, 28.5}, {29.5, 19.5}}, false));
      break;
    }
    case 6014: stroke(p, magnifier(true), 1.5); break;
    case 6015: stroke(p, magnifier(false), 1.5); break;
    case 6016: {
      QPainterPath c;
      c.addEllipse(QPointF(15.5, 15.5), 7, 7);
      c.moveTo(14.5, 15.5);
      c.lineTo(16.5, 15.5);
      stroke(p, c);
      break;
    }
    case 6017: {
      QPainterPath r;
      r.addRect(QRectF(9.5, 9.5, 12, 12));
      r.moveTo(15.5, 14.5);
      r.lineTo(15.5, 16.5);
      stroke(p, r);
      break;
    }
    case 6018: {  // pencil, tip at the bottom left
      stroke(p, poly({{1, 30}, {3, 23}, {21, 5}, {26, 10}, {8, 28}}), 1);
      stroke(p, poly({{3, 23}, {8, 28}}, false), 1);
      break;
    }
    case 6019:
    // 6019 and 6020 share one shape and differ only in pen width.
    case 6020: stroke(p, fourArrows({15.5, 15.5}, 10), id == 6020 ? 2.5 : 1.5); break;
    case 6021: {
      QPainterPath no;
      no.addEllipse(QPointF(15.5, 15.5), 10, 10);
      no.moveTo(8.5, 8.5);
      no.lineTo(22.5, 22.5);
      stroke(p, no, 2);
      break;
    }
    case 6022: {
      stroke(p, crosshair());
      QPainterPath loop;
      loop.addEllipse(QRectF(19.5, 19.5, 10, 7));
      loop.moveTo(22, 26);
      loop.lineTo(21, 30);
      stroke(p, loop);
      break;
    }
    case 6023: {
      stroke(p, arrow(), 1, true);
      stroke(p, fourArrows({22.5, 22.5}, 7), 1);
      break;
    }
    case 6024: {
      stroke(p, crosshair());
      stroke(p, poly({{20.5, 29.5}, {19.5, 22.5}, {25.5, 19.5}, {30.5, 24.5}, {27.5, 29.5}}));
      break;
    }
    // A number with no case here leaves the pixmap fully transparent.
    default: break;
  }
}

}  // namespace

QPoint cursorHotSpot(int id) {
  switch (id) {
    case 6000:
    case 6023: return {0, 0};
    case 6002: return {2, 29};
    case 6009: return {4, 27};
    case 6014:
    case 6015: return {12, 12};
    case 6018: return {1, 30};
    // Every other cursor clicks at (15, 15), the pixel under the drawn centre at 15.5.
    default: return {15, 15};
  }
}

QCursor programCursor(int id) {
  // Example: 5999 or 6025 gives the standard arrow without drawing anything.
  if (id < kFirstCursor || id > kLastCursor) return QCursor(Qt::ArrowCursor);
  QPixmap pixmap(kSide, kSide);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawCursor(p, id);
  }
  const QPoint hot = cursorHotSpot(id);
  return QCursor(pixmap, hot.x(), hot.y());
}

}  // namespace tsl
