#pragma once
// The edited image at its real size beside the canvas, over a light, a dark and a checkerboard
// background, following every dab, shape, fill and paste as it happens.
#include <QImage>
#include <QWidget>

#include "document/edit_session.h"

namespace tsl {

class PreviewPane : public QWidget, public EditListener {
 public:
  PreviewPane(EditSession& session, QWidget* parent);
  ~PreviewPane() override;

  // The image as the pane draws it (premultiplied), for tests.
  const QImage& picture() const { return picture_; }
  // Takes the whole image again and repaints.
  void redraw();

  // --- EditListener ---
  void pixelsChanged(const Rect& box, bool settled) override;
  void editedRowChanged(int) override { redraw(); }
  void rowsChanged() override { redraw(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Takes `box` of the planes into the picture and repaints where the tiles show it.
  void take(const Rect& box);

  EditSession& session_;
  QImage picture_;
};

}  // namespace tsl
