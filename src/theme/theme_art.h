#pragma once
// The pictures and button faces of our themes, drawn as vectors so that they are sharp at any
// size and device scale. Shared by the built-in theme and the theme libraries we ship.
#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace tsl::art {

// How a theme's bar and buttons look; the pictures are the same in every theme.
struct Look {
  QColor barTop, barBottom, barLine;
  bool carbonWeave = false;  // a woven texture over the bar
  QColor buttonFaceTop, buttonFaceBottom, buttonBorder;
  QColor hotTop, hotBottom, hotBorder;
  QColor pressedTop, pressedBottom, pressedBorder;
  QColor currentTop, currentBottom, currentBorder;  // the current tool
  qreal radius = 3;
};

Look lightLook();
Look carbonLook();

// True for every picture number the toolbar, toolbox and dialogs use.
bool hasToolbarPicture(int picture);
bool hasToolPicture(int picture);
bool hasDialogPicture(int picture);  // without the dialog bit

void drawToolbarPicture(QPainter& p, const QRectF& box, int picture, bool disabled);
void drawToolPicture(QPainter& p, const QRectF& box, int picture, bool disabled);
void drawDialogPicture(QPainter& p, const QRectF& box, int picture);

void drawBarBackground(QPainter& p, const QRectF& box, const Look& look);
// state: kButton* bits of theme_api.h.
void drawButton(QPainter& p, const QRectF& box, const Look& look, int picture, int state,
                qreal glyphSize);
// state: kTool* of theme_api.h.
void drawTool(QPainter& p, const QRectF& box, const Look& look, int picture, int state);

// A dialog picture as straight-alpha ARGB32, or a null image when there is none.
QImage dialogPictureImage(int picture, int width, int height);

}  // namespace tsl::art
