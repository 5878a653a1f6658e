/*
 * Draws every toolbar, toolbox and dialog picture as Qt vector paths on a 32 x 32 unit grid,
 * together with the toolbar background and the button faces a theme paints behind them. Each
 * picture function assumes the grid is already set up and sets its own pen and brush before every
 * shape. Three lookup functions turn a picture number into one of these functions, or null when
 * the number has none. paint() runs the chosen function inside a Grid that maps the grid onto the
 * target box; for a disabled picture it first renders offscreen, then greys the result and draws
 * it faint. drawButton and drawTool choose a face from the state bits and a Look's colours, then
 * centre a glyph box and hand it to the same paint path; dialogPictureImage renders one dialog
 * picture into a new image.
 */
#include "theme/theme_art.h"

#include <cmath>
#include <numbers>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "theme/theme_api.h"

namespace tsl::art {
namespace {

// A muted set of colours in the look of this desktop's usual icon themes.
namespace c {
const QColor butter1("#fce94f"), butter2("#edd400"), butter3("#c4a000");
const QColor orange1("#fcaf3e"), orange2("#f57900"), orange3("#ce5c00");
const QColor choc1("#e9b96e"), choc2("#c17d11"), choc3("#8f5902");
const QColor green1("#8ae234"), green2("#73d216"), green3("#4e9a06");
const QColor blue1("#729fcf"), blue2("#3465a4"), blue3("#204a87");
const QColor plum1("#ad7fa8"), plum2("#75507b"), plum3("#5c3566");
const QColor red1("#ef2929"), red2("#cc0000"), red3("#a40000");
const QColor alu1("#eeeeec"), alu2("#d3d7cf"), alu3("#babdb6"), alu4("#888a85"),
    alu5("#555753"), alu6("#2e3436");
}  // namespace c

// Default pen width, in grid units, so it scales with the picture: in a 24-pixel box it becomes
// 1.2 * 24 / 32 = 0.9 pixels.
constexpr qreal kOutline = 1.2;  // in units of the 32-unit picture grid

// The gradient runs from `a` at y = top to `b` at y = bottom in the painter's current coordinates,
// so the arguments are grid units or the units of a rotated local frame. The QLinearGradient
// converts to the returned QBrush.
QBrush vertical(qreal top, qreal bottom, const QColor& a, const QColor& b) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  return g;
}

// Round joins and caps keep the sharp corners of polygons and open strokes from spiking past the
// outline at small sizes.
QPen outline(const QColor& colour, qreal width = kOutline) {
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// Maps the 32 x 32 picture grid onto the centre of `box`.
class Grid {
 public:
  // Saves the painter state, then centres the grid in `box`: move to the box centre, scale by the
  // shorter side / 32, and shift so grid point (16, 16) lands on that centre. The aspect ratio is
  // kept. For a 48 x 24 box at the origin, the scale is 0.75 and grid (0, 0) maps to (24 - 12, 12
  // - 12) = (12, 0), so 12-pixel margins are left on the left and right.
  Grid(QPainter& p, const QRectF& box) : p_(p) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal side = std::min(box.width(), box.height());
    p_.translate(box.center());
    p_.scale(side / 32.0, side / 32.0);
    p_.translate(-16, -16);
  }
  // Restoring in the destructor undoes the transform and render hints on every way out of a
  // picture function. A Grid must therefore outlive all drawing done through it.
  ~Grid() { p_.restore(); }

 private:
  QPainter& p_;
};

// The pen and brush stay set on the painter after the call, so code that follows without setting
// its own will inherit them.
void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line,
           qreal width = kOutline) {
  p.setPen(outline(line, width));
  p.setBrush(fill);
  p.drawPath(path);
}

// Closing the subpath joins the last point back to the first, so callers list each corner only
// once.
QPainterPath polygonPath(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), r, r);
  return path;
}

// Black and white dashes, the usual marching-ants outline of a selection.
void marchingAnts(QPainter& p, const QPainterPath& path) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1.8));
  p.drawPath(path);
  QPen dash(c::alu6, 1.8, Qt::CustomDashLine, Qt::FlatCap);
  dash.setDashPattern({1.4, 1.4});
  p.setPen(dash);
  p.drawPath(path);
}

// The text is laid out at 100 pixels and then scaled so that the height of its ink bounding box,
// not the font's line height, equals `pixelSize`; the result is centred on `into`. If the glyph's
// box were 70 units tall and pixelSize 17, s would be about 0.243. Only the height is fitted, so
// `into` does not limit the width.
QPainterPath textPath(const QString& text, qreal pixelSize, bool serif, const QRectF& into) {
  QFont font(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
  font.setPixelSize(100);
  font.setBold(true);
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  const qreal s = pixelSize / b.height();
  QTransform t;
  t.translate(into.center().x(), into.center().y());
  t.scale(s, s);
  t.translate(-b.center().x(), -b.center().y());
  return t.map(path);
}

// --- toolbar pictures -------------------------------------------------------------------

void drawOpen(QPainter& p) {
  // Layers are stacked in painting order: the back of the folder first, then the white sheet, then
  // the front flap drawn over both.
  shape(p, polygonPath({{3, 7}, {11, 7}, {13.5, 9.5}, {28, 9.5}, {28, 26}, {3, 26}}),
        vertical(7, 26, c::choc1, c::choc2), c::choc3);
  p.setPen(outline(c::alu4, 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 11.5, 19, 12));
  shape(p, polygonPath({{7.5, 14}, {31, 14}, {27, 27}, {2, 27}}),
        vertical(14, 27, c::butter1, c::butter2), c::butter3);
}

void drawSave(QPainter& p) {
  shape(p, polygonPath({{4, 4}, {25, 4}, {28, 7}, {28, 28}, {4, 28}}),
        vertical(4, 28, c::blue1, c::blue2), c::blue3);
  // The label is drawn over the blue body, then ruled with three lines; the shutter and its dark
  // slot follow at the bottom.
  shape(p, roundedRect(8, 5, 16, 10, 1), vertical(5, 15, Qt::white, c::alu2), c::alu4, 0.8);
  p.setPen(outline(c::alu3, 0.9));
  for (qreal y : {8.0, 10.5, 13.0}) p.drawLine(QPointF(10, y), QPointF(22, y));
  shape(p, roundedRect(10, 19, 12, 9, 0.8), vertical(19, 28, c::alu1, c::alu3), c::alu5, 0.9);
  p.setPen(Qt::NoPen);
  p.setBrush(c::alu5);
  p.drawRect(QRectF(17, 21, 3, 5));
}

// The same open arc is stroked twice, 7 units wide in the dark blue and then 4.4 units wide with
// the gradient, which leaves a (7 - 4.4) / 2 = 1.3 unit border on each side. The arrowhead is then
// drawn over the arc's end at (11, 9.5).
void drawUndo(QPainter& p) {
  QPainterPath arc;
  arc.moveTo(25, 26);
  arc.cubicTo(29, 16, 22, 9.5, 14, 9.5);
  arc.lineTo(11, 9.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c::blue3, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(arc);
  p.setPen(QPen(vertical(6, 26, c::blue1, c::blue2), 4.4, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.drawPath(arc);
  shape(p, polygonPath({{3, 9.5}, {13, 1.5}, {13, 17.5}}), vertical(1.5, 17.5, c::blue1, c::blue2),
        c::blue3);
}

// The radial gradient is centred above and to the left of the circle's centre, which puts the
// light spot toward the top left. The question mark is filled as a path with no pen.
void drawHelp(QPainter& p) {
  QRadialGradient g(QPointF(12, 10), 18);
  g.setColorAt(0, c::blue1);
  g.setColorAt(1, c::blue3);
  QPainterPath circle;
  circle.addEllipse(QPointF(16, 16), 13.5, 13.5);
  shape(p, circle, g, c::blue3);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(textPath(QStringLiteral("?"), 17, false, QRectF(8, 7, 16, 18)));
}

void drawExit(QPainter& p) {
  // The immediately invoked lambda builds a rectangle path in place, since shape() only takes a
  // path.
  shape(p, QPainterPath([] {
          QPainterPath r;
          r.addRect(QRectF(4, 3, 15, 26));
          return r;
        }()),
        vertical(3, 29, c::alu3, c::alu4), c::alu6);
  p.setPen(Qt::NoPen);
  p.setBrush(c::alu6);
  // The dark doorway is filled first, and the door leaf drawn over it swings open toward the
  // viewer; the knob and the red arrow come last.
  p.drawRect(QRectF(6.5, 5.5, 10, 21.5));
  shape(p, polygonPath({{6.5, 5.5}, {13.5, 8}, {13.5, 30}, {6.5, 27}}),
        vertical(5, 30, c::choc1, c::choc2), c::choc3);
  p.setBrush(c::butter2);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(11.8, 18), 1.1, 1.1);
  shape(p, polygonPath({{15, 13}, {22, 13}, {22, 8.5}, {30.5, 16}, {22, 23.5}, {22, 19}, {15, 19}}),
        vertical(8, 24, c::red1, c::red2), c::red3);
}

// Builds 8 teeth from four points each. With w = pi / 8, the base corners sit at a +/- 0.95w on
// the inner radius and the tip corners at a +/- 0.45w on the outer radius, so each tooth narrows
// toward its tip. For k = 0 the angles are about -0.373, -0.177, 0.177 and 0.373 radians. Adjacent
// teeth are joined by a straight edge across the remaining 0.1w. The centre ellipse becomes a hole
// through the odd-even fill rule.
QPainterPath gearPath(QPointF centre, qreal outer, qreal inner, qreal hole) {
  QPolygonF teeth;
  constexpr int kTeeth = 8;
  for (int k = 0; k < kTeeth; ++k) {
    const qreal a = k * 2 * std::numbers::pi / kTeeth;
    const qreal w = std::numbers::pi / kTeeth;
    for (auto [angle, r] : {std::pair{a - w * 0.95, inner}, std::pair{a - w * 0.45, outer},
                            std::pair{a + w * 0.45, outer}, std::pair{a + w * 0.95, inner}})
      teeth << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
  }
  QPainterPath path;
  path.addPolygon(teeth);
  path.closeSubpath();
  path.addEllipse(centre, hole, hole);
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

// The gradient spans y = 2 to 30, the gear's full height.
void drawSetup(QPainter& p) {
  shape(p, gearPath({16, 16}, 14, 10.5, 4.5), vertical(2, 30, c::alu2, c::alu4), c::alu5);
}

// --- tool pictures ----------------------------------------------------------------------

void drawRectSelect(QPainter& p) {
  // A translucent blue fill marks the selected area; the marching ants are then drawn along the
  // same rectangle.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 101, 164, 60));
  p.drawRect(QRectF(5, 7, 22, 18));
  QPainterPath r;
  r.addRect(QRectF(5, 7, 22, 18));
  marchingAnts(p, r);
}

// The loop starts and ends at (11, 20), which is also where the rope begins, so the rope appears
// to hang from the loop.
void drawLasso(QPainter& p) {
  QPainterPath loop;
  loop.moveTo(11, 20);
  loop.cubicTo(2, 18, 2, 6, 14, 5);
  loop.cubicTo(26, 4, 31, 12, 24, 18);
  loop.cubicTo(20, 21, 15, 21, 11, 20);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 101, 164, 60));
  p.drawPath(loop);
  marchingAnts(p, loop);
  QPainterPath rope;
  rope.moveTo(11, 20);
  rope.cubicTo(13, 24, 8, 25, 9, 29);
  p.setPen(QPen(c::choc3, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(rope);
}

// The dots sit at fixed offsets from `centre`, each with a radius of 0.8. The pen is left off and
// the brush set to `colour`.
void spray(QPainter& p, QPointF centre, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const QPointF dots[] = {{0, 0}, {-3, 1}, {1, -3}, {-2, -2}, {-4, -3}, {-1, 3}, {2, 1},
                          {-5, 0}, {0, -5}, {-3, 4}, {3, -2}};
  for (QPointF d : dots) p.drawEllipse(centre + d, 0.8, 0.8);
}

// The spray is drawn first, near the top left. The body is drawn in a frame centred on (18, 18)
// and rotated 45 degrees clockwise, which turns the nozzle at negative x up and to the left,
// toward the spray. The inner save/restore keeps the rotation from outliving this function, inside
// the state Grid saved.
void drawAirbrush(QPainter& p) {
  spray(p, {7, 7}, c::red2);
  p.save();
  p.translate(18, 18);
  p.rotate(45);
  shape(p, roundedRect(-11, -3.2, 20, 6.4, 3), vertical(-3, 3, c::alu1, c::alu4), c::alu5);
  shape(p, polygonPath({{-11, -1.8}, {-15, 0}, {-11, 1.8}}), QBrush(c::alu4), c::alu6, 0.9);
  shape(p, roundedRect(-5, -9, 5, 6, 1.5), vertical(-9, -3, c::red1, c::red2), c::red3, 0.9);
  p.restore();
}

// The half-transparent white strip down the can's left side gives it a highlight.
void drawSprayCan(QPainter& p) {
  spray(p, {7, 9}, c::blue2);
  shape(p, roundedRect(13, 11, 13, 18, 2.5), vertical(11, 29, c::red1, c::red3), c::red3);
  shape(p, roundedRect(15, 7, 9, 4.5, 1.2), vertical(7, 11, c::alu1, c::alu4), c::alu5, 0.9);
  shape(p, roundedRect(17, 4, 4, 3.5, 0.8), QBrush(c::alu5), c::alu6, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 140));
  p.drawRect(QRectF(15.5, 13, 2, 14));
}

// The floor line is drawn unrotated. Then the whole eraser is drawn in a frame rotated 35 degrees
// counter-clockwise, and its pink end is painted over the left 9 units of the body.
void drawEraser(QPainter& p) {
  p.setPen(QPen(c::alu3, 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 28), QPointF(27, 28));
  p.save();
  p.translate(16, 16);
  p.rotate(-35);
  shape(p, roundedRect(-12, -5.5, 24, 11, 1.5), vertical(-5.5, 5.5, c::blue1, c::blue2), c::blue3);
  shape(p, roundedRect(-12, -5.5, 9, 11, 1.5), vertical(-5.5, 5.5, QColor("#fbd3d8"),
                                                        QColor("#f19cab")),
        QColor("#b75466"));
  p.restore();
}

// The drop is drawn unrotated. The frame rotated 45 degrees counter-clockwise turns the tip at
// negative x down and to the left, above the drop. The parts are painted in this order:
// translucent glass barrel, blue liquid inside it, tip, collar, then the rubber bulb.
void drawEyedropper(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(c::blue2);
  QPainterPath drop;
  drop.moveTo(5, 23);
  drop.cubicTo(7, 27, 8, 28, 5, 30);
  drop.cubicTo(2, 28, 3, 27, 5, 23);
  p.drawPath(drop);
  p.save();
  p.translate(17, 15);
  p.rotate(-45);
  shape(p, roundedRect(-10, -2.6, 16, 5.2, 1.2), QBrush(QColor(238, 238, 236, 230)), c::alu5, 0.9);
  p.setPen(Qt::NoPen);
  p.setBrush(c::blue2);
  p.drawRect(QRectF(-9.4, -1.9, 7, 3.8));
  shape(p, polygonPath({{-10, -2}, {-15, 0}, {-10, 2}}), QBrush(c::alu2), c::alu5, 0.9);
  shape(p, roundedRect(6, -4.2, 2.2, 8.4, 0.5), QBrush(c::alu5), c::alu6, 0.8);
  shape(p, roundedRect(8, -4.6, 9, 9.2, 4.4), vertical(-4.6, 4.6, c::alu5, c::alu6), c::alu6, 0.8);
  p.restore();
}

// The handle is drawn first so that the lens covers its inner end. A wide dark stroke followed by
// a narrower lighter one gives the handle a rim.
void drawZoom(QPainter& p) {
  p.setPen(QPen(c::alu6, 5.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 20), QPointF(28, 28));
  p.setPen(QPen(c::alu4, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(21, 21), QPointF(27.5, 27.5));
  QRadialGradient glass(QPointF(10, 10), 12);
  glass.setColorAt(0, QColor(255, 255, 255, 240));
  glass.setColorAt(1, QColor(114, 159, 207, 170));
  p.setBrush(glass);
  p.setPen(QPen(c::alu5, 2.6));
  p.drawEllipse(QPointF(13, 13), 9, 9);
}

// In the frame rotated 45 degrees counter-clockwise, the point at x = -15 faces down and to the
// left. The parts are painted in this order: wooden cone, graphite point, yellow body, metal band,
// rubber.
void drawPencil(QPainter& p) {
  p.save();
  p.translate(16.5, 15.5);
  p.rotate(-45);
  shape(p, polygonPath({{-8, -3}, {-15, 0}, {-8, 3}}), QBrush(c::choc1), c::choc3, 0.9);
  shape(p, polygonPath({{-12.4, -1.1}, {-15, 0}, {-12.4, 1.1}}), QBrush(c::alu6), c::alu6, 0.6);
  shape(p, QPainterPath([] {
          QPainterPath r;
          r.addRect(QRectF(-8, -3, 16, 6));
          return r;
        }()),
        vertical(-3, 3, c::butter1, c::butter3), c::butter3, 0.9);
  shape(p, QPainterPath([] {
          QPainterPath r;
          r.addRect(QRectF(8, -3, 3, 6));
          return r;
        }()),
        vertical(-3, 3, c::alu1, c::alu4), c::alu5, 0.9);
  shape(p, roundedRect(11, -3, 4, 6, 1.2), vertical(-3, 3, QColor("#f7b2bd"), QColor("#e0788a")),
        QColor("#b75466"), 0.9);
  p.restore();
}

// The blob's gradient falls to zero alpha at its radius of 8, so the ellipse has no visible edge.
void drawBrush(QPainter& p) {
  QRadialGradient soft(QPointF(8, 24), 8);
  soft.setColorAt(0, QColor(52, 101, 164, 200));
  soft.setColorAt(1, QColor(52, 101, 164, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(soft);
  p.drawEllipse(QPointF(8, 24), 8, 8);
  p.save();
  p.translate(17, 15);
  p.rotate(-45);
  shape(p, roundedRect(-1, -1.8, 16, 3.6, 1.8), vertical(-2, 2, c::choc1, c::choc2), c::choc3, 0.9);
  shape(p, roundedRect(-5, -2.6, 4.5, 5.2, 0.6), vertical(-3, 3, c::alu1, c::alu4), c::alu5, 0.9);
  QPainterPath bristles;
  bristles.moveTo(-5, -2.5);
  bristles.cubicTo(-10, -3, -13, -1, -15, 0);
  bristles.cubicTo(-13, 1, -10, 3, -5, 2.5);
  bristles.closeSubpath();
  shape(p, bristles, vertical(-3, 3, c::blue1, c::blue3), c::blue3, 0.9);
  p.restore();
}

// Two squares joined by two curved arrows: the upper one points from red toward blue, the lower
// one back again. Each arrowhead is a small filled triangle at the end of its curve.
void drawReplacer(QPainter& p) {
  shape(p, roundedRect(3, 3, 12, 12, 1.5), vertical(3, 15, c::red1, c::red2), c::red3);
  shape(p, roundedRect(17, 17, 12, 12, 1.5), vertical(17, 29, c::blue1, c::blue2), c::blue3);
  QPainterPath arrow;
  arrow.moveTo(17, 7);
  arrow.cubicTo(23, 7, 25, 9, 25, 13);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c::alu6, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arrow);
  shape(p, polygonPath({{21.5, 12.5}, {28.5, 12.5}, {25, 16.5}}), QBrush(c::alu6), c::alu6, 0.6);
  QPainterPath back;
  back.moveTo(15, 25);
  back.cubicTo(9, 25, 7, 23, 7, 19);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c::alu6, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(back);
  shape(p, polygonPath({{3.5, 19.5}, {10.5, 19.5}, {7, 15.5}}), QBrush(c::alu6), c::alu6, 0.6);
}

// The four-way arrow is a single closed 24-point polygon, so it is outlined as one shape.
void drawPan(QPainter& p) {
  QPainterPath arrows;
  arrows.addPolygon(QPolygonF({{16, 2}, {21, 8}, {18, 8}, {18, 14}, {24, 14}, {24, 11},
                               {30, 16}, {24, 21}, {24, 18}, {18, 18}, {18, 24}, {21, 24},
                               {16, 30}, {11, 24}, {14, 24}, {14, 18}, {8, 18}, {8, 21},
                               {2, 16}, {8, 11}, {8, 14}, {14, 14}, {14, 8}, {11, 8}}));
  arrows.closeSubpath();
  shape(p, arrows, vertical(2, 30, c::alu4, c::alu6), c::alu6, 0.9);
}

// Draws a 3.6-unit square centred on `at`.
void handle(QPainter& p, QPointF at) {
  p.setPen(QPen(c::alu6, 0.9));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(at.x() - 1.8, at.y() - 1.8, 3.6, 3.6));
}

void drawLine(QPainter& p) {
  p.setPen(QPen(c::alu6, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 26), QPointF(26, 6));
  handle(p, {6, 26});
  handle(p, {26, 6});
}

void drawRectangle(QPainter& p) {
  QPainterPath r;
  r.addRect(QRectF(5, 8, 22, 16));
  shape(p, r, vertical(8, 24, c::blue1, c::blue2), c::blue3, 2);
}

void drawEllipse(QPainter& p) {
  QPainterPath e;
  e.addEllipse(QRectF(4, 7, 24, 18));
  shape(p, e, vertical(7, 25, c::green1, c::green2), c::green3, 2);
}

void drawPolygon(QPainter& p) {
  // The same list is used for the outline and for the handles, so each handle sits on a vertex.
  const std::initializer_list<QPointF> points = {{7, 26}, {4, 12}, {15, 5}, {28, 11}, {23, 26}};
  shape(p, polygonPath(points), vertical(5, 26, c::orange1, c::orange2), c::orange3, 1.8);
  for (QPointF pt : points) handle(p, pt);
}

// The spilled paint and the stream are drawn unrotated. The pail, its handle and the paint surface
// at its mouth are drawn in a frame rotated 35 degrees counter-clockwise, which tips the mouth
// toward the stream.
void drawBucket(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(c::blue2);
  p.drawEllipse(QRectF(2, 24, 14, 6));
  QPainterPath stream;
  stream.moveTo(8.5, 11);
  stream.cubicTo(4, 14, 5, 20, 6, 26);
  stream.lineTo(9.5, 26);
  stream.cubicTo(8, 20, 8.5, 15, 11, 13);
  stream.closeSubpath();
  p.drawPath(stream);
  p.save();
  p.translate(19, 16);
  p.rotate(-35);
  QPainterPath handleArc;
  handleArc.moveTo(-7, -6);
  handleArc.cubicTo(-7, -16, 7, -16, 7, -6);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c::alu5, 1.4));
  p.drawPath(handleArc);
  shape(p, polygonPath({{-8, -6}, {8, -6}, {6, 9}, {-6, 9}}), vertical(-6, 9, c::alu2, c::alu4),
        c::alu6);
  QPainterPath paint;
  paint.addEllipse(QRectF(-8, -8, 16, 4));
  shape(p, paint, QBrush(c::blue2), c::alu6, 1);
  p.restore();
}

// The letter is fitted to 23 units of ink height and centred in the box above the blue baseline.
void drawText(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(c::alu6);
  p.drawPath(textPath(QStringLiteral("A"), 23, true, QRectF(3, 3, 26, 24)));
  p.setPen(QPen(c::blue2, 1.6));
  p.drawLine(QPointF(4, 29.5), QPointF(28, 29.5));
}

// --- dialog pictures --------------------------------------------------------------------

void checkerboard(QPainter& p, const QRectF& r, qreal cell) {
  p.setPen(Qt::NoPen);
  for (int row = 0; row * cell < r.height(); ++row)
    for (int col = 0; col * cell < r.width(); ++col) {
      p.setBrush((row + col) % 2 ? c::alu2 : QColor(Qt::white));
      p.drawRect(QRectF(r.x() + col * cell, r.y() + row * cell, std::min(cell, r.width() - col * cell),
                        std::min(cell, r.height() - row * cell)));
    }
}

// A dark offset copy of the sheet forms its shadow. Inside the save/restore scope, the clip gives
// the checkerboard and the pixels the sheet's rounded corners, and restoring it keeps the clip off
// the border and the pencil.
void drawProgram(QPainter& p) {
  const QRectF sheet(2, 2, 23, 23);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 50));
  p.drawRoundedRect(sheet.translated(0.8, 1), 2.5, 2.5);
  {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(sheet, 2.5, 2.5);
    p.setClipPath(clip);
    checkerboard(p, sheet, 23.0 / 8);
    // A small heart in big pixels: what an icon editor edits.
    static const char* kRows[] = {"........", ".RR..RR.", "RrRRRRRR", "RrRRRRRR",
                                  "RRRRRRRR", ".RRRRRR.", "..RRRR..", "...RR..."};
    // Eight cells of 23 / 8 = 2.875 units exactly fill the 23-unit sheet. A '.' leaves the
    // checkerboard showing, 'r' is painted in the lighter red and any other letter in red2.
    const qreal cell = 23.0 / 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const char ch = kRows[y][x];
        if (ch == '.') continue;
        p.setBrush(ch == 'r' ? c::red1 : c::red2);
        p.drawRect(QRectF(sheet.x() + x * cell, sheet.y() + y * cell, cell, cell));
      }
    p.restore();
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c::alu5, 1));
  p.drawRoundedRect(sheet, 2.5, 2.5);
  // The pencil is drawn at 0.72 scale with its grid origin at (9, 9), so grid point (x, y) lands
  // at (9 + 0.72x, 9 + 0.72y) and the pencil covers the lower right of the picture.
  p.save();
  p.translate(9, 9);
  p.scale(0.72, 0.72);
  drawPencil(p);
  p.restore();
}

// Subtracting the thumb hole from the board outline leaves a real hole in the path, so the
// background shows through it. Each paint blob is outlined in a shade 40% darker than its fill.
void drawBanner(QPainter& p) {
  QPainterPath board;
  board.moveTo(16, 3);
  board.cubicTo(27, 3, 31, 10, 30, 17);
  board.cubicTo(29, 24, 22, 28, 15, 28);
  board.cubicTo(10, 28, 12, 23, 8, 22);
  board.cubicTo(3, 21, 2, 18, 2, 15);
  board.cubicTo(2, 8, 8, 3, 16, 3);
  QPainterPath hole;
  hole.addEllipse(QPointF(10.5, 15.5), 2.2, 2.2);
  shape(p, board.subtracted(hole), vertical(3, 28, c::choc1, c::choc2), c::choc3);
  const std::pair<QPointF, QColor> blobs[] = {{{12, 8}, c::red1},   {{19, 7}, c::butter1},
                                             {{25, 12}, c::green2}, {{25, 20}, c::blue1},
                                             {{18, 23}, c::plum1}};
  for (const auto& [at, colour] : blobs) {
    p.setPen(QPen(colour.darker(140), 0.8));
    p.setBrush(colour);
    p.drawEllipse(at, 2.7, 2.7);
  }
}

// The star has 10 vertices, 36 degrees apart, alternating between radius 7.5 and 3.2. Starting at
// -pi / 2 puts the first point straight up in Qt's y-down coordinates. It is centred on (8, 9) and
// overlaps the page's top left.
void drawNew(QPainter& p) {
  shape(p, polygonPath({{7, 3}, {20, 3}, {27, 10}, {27, 29}, {7, 29}}),
        vertical(3, 29, Qt::white, c::alu2), c::alu4);
  shape(p, polygonPath({{20, 3}, {20, 10}, {27, 10}}), QBrush(c::alu3), c::alu4, 0.9);
  QPolygonF star;
  for (int k = 0; k < 10; ++k) {
    const qreal a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const qreal r = k % 2 ? 3.2 : 7.5;
    star << QPointF(8 + std::cos(a) * r, 9 + std::sin(a) * r);
  }
  QPainterPath s;
  s.addPolygon(star);
  s.closeSubpath();
  shape(p, s, vertical(1, 17, c::butter1, c::butter2), c::butter3, 1);
}

// The small filled square sits in the lower left corner of the larger dashed one, and an arrow
// leads from its corner toward the larger square's top right.
void drawResize(QPainter& p) {
  QPainterPath big;
  big.addRect(QRectF(4, 4, 24, 24));
  marchingAnts(p, big);
  shape(p, roundedRect(4, 17, 11, 11, 1), vertical(17, 28, c::blue1, c::blue2), c::blue3);
  p.setPen(QPen(c::alu6, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 17), QPointF(23, 9));
  shape(p, polygonPath({{25.5, 6.5}, {17.5, 8.5}, {23.5, 14.5}}), QBrush(c::alu6), c::alu6, 0.6);
}

// drawPie takes angles in 1/16 of a degree, counter-clockwise from 3 o'clock. Sector k starts at
// 90 - 60k degrees with a span of -60, which is clockwise, so the six sectors go round from 12
// o'clock and together fill the circle. The white pen draws the lines between them.
void drawColours(QPainter& p) {
  const QColor wheel[] = {c::red1, c::orange1, c::butter1, c::green1, c::blue1, c::plum1};
  const QRectF r(3, 3, 26, 26);
  p.setPen(QPen(Qt::white, 0.8));
  for (int k = 0; k < 6; ++k) {
    p.setBrush(wheel[k]);
    p.drawPie(r, 90 * 16 - k * 60 * 16, -60 * 16);
  }
  p.setBrush(Qt::white);
  p.setPen(QPen(c::alu4, 0.9));
  p.drawEllipse(QPointF(16, 16), 5, 5);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r);
}

void drawSettings(QPainter& p) {
  shape(p, gearPath({12, 12}, 10, 7.5, 3), vertical(2, 22, c::alu2, c::alu4), c::alu5);
  // Each pair is (y, x): a horizontal slider track at height y with its knob centred at x.
  for (auto [y, x] : {std::pair{20.0, 22.0}, std::pair{25.0, 14.0}, std::pair{30.0, 25.0}}) {
    p.setPen(QPen(c::alu5, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, y), QPointF(30, y));
    shape(p, roundedRect(x - 1.8, y - 2.4, 3.6, 4.8, 1), vertical(y - 2, y + 2, c::blue1, c::blue2),
          c::blue3, 0.8);
  }
}

using Painter = void (*)(QPainter&);

// Null means the number has no toolbar picture. paint() then draws nothing, and
// hasToolbarPicture() reports false.
Painter toolbarPainter(int picture) {
  switch (picture) {
    case kPictureHelp: return drawHelp;
    case kPictureSetup: return drawSetup;
    case kPictureExit: return drawExit;
    case kPictureSave: return drawSave;
    case kPictureOpen: return drawOpen;
    case kPictureUndo: return drawUndo;
    default: return nullptr;
  }
}

// A tool's number is its index in this array, so the order of the entries fixes the numbering,
// from 0 for the rectangle selection to 16 for text. Any number outside 0 to 16 gives null.
Painter toolPainter(int picture) {
  static constexpr Painter kTools[] = {
      drawRectSelect, drawLasso,   drawAirbrush,  drawSprayCan, drawEraser, drawEyedropper,
      drawZoom,       drawPencil,  drawBrush,     drawReplacer, drawPan,    drawLine,
      drawRectangle,  drawEllipse, drawPolygon,   drawBucket,   drawText};
  return picture >= 0 && picture < static_cast<int>(std::size(kTools)) ? kTools[picture] : nullptr;
}

// The number must have kDialogPictureBit removed; with the bit still set it matches no case and
// gives null.
Painter dialogPainter(int picture) {
  switch (picture) {
    case kDialogPictureProgram: return drawProgram;
    case kDialogPictureBanner: return drawBanner;
    case kDialogPictureNew: return drawNew;
    case kDialogPictureResize: return drawResize;
    case kDialogPictureColours: return drawColours;
    case kDialogPictureSettings: return drawSettings;
    default: return nullptr;
  }
}

// Disabled pictures: grey and faint, the way this desktop grays out an action.
void paint(QPainter& p, const QRectF& box, Painter painter, bool disabled) {
  // Nothing is drawn for a null painter or an empty box.
  if (!painter || box.isEmpty()) return;
  if (!disabled) {
    Grid grid(p, box);
    painter(p);
    return;
  }
  // The offscreen image is sized in device pixels, so the greyed picture stays sharp on scaled
  // screens: a 24 x 24 box at a ratio of 1.5 gives a 36 x 36 image. Setting the image's own ratio
  // lets Grid work in logical units and lets drawImage place it at the box's logical size. Without
  // an active device the ratio falls back to 1.0.
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  QImage image(QSize(std::ceil(box.width() * dpr), std::ceil(box.height() * dpr)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  {
    QPainter ip(&image);
    Grid grid(ip, QRectF(QPointF(0, 0), box.size()));
    painter(ip);
  }
  // Each pixel is replaced by its grey value with its alpha kept. qGray is a weighted average, so
  // when no channel exceeds the alpha, neither does the grey, and the pixel remains valid
  // premultiplied data.
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int g = qGray(line[x]);
      line[x] = qRgba(g, g, g, qAlpha(line[x]));
    }
  }
  p.save();
  // Multiplying by the painter's current opacity lets any fading already set by the caller add to
  // the 0.45.
  p.setOpacity(p.opacity() * 0.45);
  p.drawImage(box.topLeft(), image);
  p.restore();
}

// An 8 x 8 tile repeated by the brush: faint light and darker 4 x 2 bands, offset by half a tile
// between the top and bottom halves, plus faint 2-unit vertical strips, give the woven look. The
// low alphas only tint the gradient beneath. The tile is built anew on every call.
QBrush carbonTexture() {
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  QPainter tp(&tile);
  tp.setPen(Qt::NoPen);
  tp.setBrush(QColor(255, 255, 255, 14));
  tp.drawRect(0, 0, 4, 2);
  tp.drawRect(4, 4, 4, 2);
  tp.setBrush(QColor(0, 0, 0, 40));
  tp.drawRect(0, 2, 4, 2);
  tp.drawRect(4, 6, 4, 2);
  tp.setBrush(QColor(255, 255, 255, 8));
  tp.drawRect(4, 0, 2, 4);
  tp.drawRect(0, 4, 2, 4);
  return QBrush(tile);
}

// Insetting by half a pixel puts the 1-pixel border on pixel centres, so antialiasing does not
// smear it across two pixels. The gradient runs from the inset box's top edge to its bottom edge.
void face(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom,
          const QColor& border, qreal radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = box.adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setBrush(g);
  p.setPen(QPen(border, 1));
  p.drawRoundedRect(r, radius, radius);
  p.restore();
}

}  // namespace

// radius keeps its default of 3 and carbonWeave stays false.
Look lightLook() {
  Look l;
  l.barTop = QColor("#f7f6f5");
  l.barBottom = QColor("#e4e2df");
  l.barLine = QColor("#bdb9b3");
  l.buttonFaceTop = QColor("#fdfdfc");
  l.buttonFaceBottom = QColor("#ebe9e6");
  l.buttonBorder = QColor("#bab6b0");
  l.hotTop = QColor("#ffffff");
  l.hotBottom = QColor("#e3ecf7");
  l.hotBorder = QColor("#7f9fcc");
  l.pressedTop = QColor("#cfd9e6");
  l.pressedBottom = QColor("#dfe6ef");
  l.pressedBorder = QColor("#5b7fb0");
  l.currentTop = QColor("#d6e4f5");
  l.currentBottom = QColor("#bcd2ee");
  l.currentBorder = QColor("#3465a4");
  return l;
}

// The only Look that turns on the woven texture and uses a smaller corner radius of 2.
Look carbonLook() {
  Look l;
  l.barTop = QColor("#43474c");
  l.barBottom = QColor("#26292c");
  l.barLine = QColor("#111214");
  l.carbonWeave = true;
  l.buttonFaceTop = QColor("#5a5f65");
  l.buttonFaceBottom = QColor("#3c4044");
  l.buttonBorder = QColor("#1b1d1f");
  l.hotTop = QColor("#6c737b");
  l.hotBottom = QColor("#4b5056");
  l.hotBorder = QColor("#9fbfe6");
  l.pressedTop = QColor("#2b2e31");
  l.pressedBottom = QColor("#393d41");
  l.pressedBorder = QColor("#7a9fcf");
  l.currentTop = QColor("#46648c");
  l.currentBottom = QColor("#2f4766");
  l.currentBorder = QColor("#9fbfe6");
  l.radius = 2;
  return l;
}

// Each of these is true exactly when the matching lookup yields a drawing function.
bool hasToolbarPicture(int picture) { return toolbarPainter(picture) != nullptr; }
bool hasToolPicture(int picture) { return toolPainter(picture) != nullptr; }
bool hasDialogPicture(int picture) { return dialogPainter(picture) != nullptr; }

void drawToolbarPicture(QPainter& p, const QRectF& box, int picture, bool disabled) {
  paint(p, box, toolbarPainter(picture), disabled);
}
void drawToolPicture(QPainter& p, const QRectF& box, int picture, bool disabled) {
  paint(p, box, toolPainter(picture), disabled);
}
// Dialog pictures are always drawn in full colour.
void drawDialogPicture(QPainter& p, const QRectF& box, int picture) {
  paint(p, box, dialogPainter(picture), false);
}

// The woven texture, when on, is filled over the gradient. The line sits half a pixel above the
// bottom edge, which keeps it on the box's last pixel row.
void drawBarBackground(QPainter& p, const QRectF& box, const Look& look) {
  p.save();
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, look.barTop);
  g.setColorAt(1, look.barBottom);
  p.fillRect(box, g);
  if (look.carbonWeave) p.fillRect(box, carbonTexture());
  p.setPen(look.barLine);
  p.drawLine(box.bottomLeft() - QPointF(0, 0.5), box.bottomRight() - QPointF(0, 0.5));
  p.restore();
}

// In the plain state no face is drawn, so the bar shows through. Pressed takes precedence over
// hot, and a disabled button gets neither. The glyph is the smallest of glyphSize and the box's
// sides: glyphSize 24 in a 30 x 28 box gives a centred 24 x 24 glyph. A pressed glyph is shifted
// half a unit down and to the right.
void drawButton(QPainter& p, const QRectF& box, const Look& look, int picture, int state,
                qreal glyphSize) {
  const bool disabled = state & kButtonDisabled;
  if (!disabled && (state & kButtonPressed))
    face(p, box, look.pressedTop, look.pressedBottom, look.pressedBorder, look.radius);
  else if (!disabled && (state & kButtonHot))
    face(p, box, look.hotTop, look.hotBottom, look.hotBorder, look.radius);
  const qreal side = std::min({glyphSize, box.width(), box.height()});
  QRectF glyph(0, 0, side, side);
  glyph.moveCenter(box.center());
  if (!disabled && (state & kButtonPressed)) glyph.translate(0.5, 0.5);
  drawToolbarPicture(p, glyph, picture, disabled);
}

// The low byte holds the tool's own state, and the mouse bits sit above it. A face is always
// drawn, inset by 1 on each side, in this order of precedence: pressed (unless disabled), current,
// hot (unless disabled), plain. The glyph is 72% of the inset box's shorter side: a 26 x 26 box
// gives 24 x 24 and a glyph of 17.28.
void drawTool(QPainter& p, const QRectF& box, const Look& look, int picture, int state) {
  const int base = state & 0xff;
  const bool disabled = base == kToolDisabled;
  const QRectF r = box.adjusted(1, 1, -1, -1);
  if (!disabled && (state & kToolPressedBit))
    face(p, r, look.pressedTop, look.pressedBottom, look.pressedBorder, look.radius);
  else if (base == kToolCurrent)
    face(p, r, look.currentTop, look.currentBottom, look.currentBorder, look.radius);
  else if (!disabled && (state & kToolHotBit))
    face(p, r, look.hotTop, look.hotBottom, look.hotBorder, look.radius);
  else
    face(p, r, look.buttonFaceTop, look.buttonFaceBottom, look.buttonBorder, look.radius);
  const qreal side = std::min(r.width(), r.height()) * 0.72;
  QRectF glyph(0, 0, side, side);
  glyph.moveCenter(r.center());
  drawToolPicture(p, glyph, picture, disabled);
}

// Gives a null image for an unknown picture or for any side outside 1 to 1024. The picture is
// fitted to the shorter side and centred, so a non-square size leaves transparent margins. Drawing
// happens in premultiplied format, and the result is converted to straight alpha, as the header
// promises.
QImage dialogPictureImage(int picture, int width, int height) {
  Painter painter = dialogPainter(picture);
  if (!painter || width <= 0 || height <= 0 || width > 1024 || height > 1024) return {};
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    Grid grid(p, QRectF(0, 0, width, height));
    painter(p);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace tsl::art
