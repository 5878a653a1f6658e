#pragma once
// What the rectangle and the irregular selector share once a selection floats: moving it with
// the mouse or the arrow keys, the hover status, drawing it as it would be placed, and placing
// it. The pixels are the document's floating selection; the selectors only translate the mouse.
#include "editor/tool_window.h"

class QPainter;

namespace tsl {

class SelectorWindow : public ToolWindow {
 public:
  SelectorWindow(ToolHost& host, int type);

 protected:
  // The floating selection's rectangle in this window; empty without one.
  QRect selectionRect() const;
  bool onSelection(QPoint window) const { return selectionRect().contains(window); }

  // A press on the selection starts a move; drags move it by whole image pixels.
  void beginMove(QPoint window);
  bool moving() const { return moving_; }
  void moveTo(QPoint window);
  void endMove();

  // After a selection was lifted or pasted: the arrow keys come here.
  void lifted();
  // Places the selection into the planes (Shift in keyFlags keeps a copy at its old place).
  void placeSelection(int keyFlags);
  // The selection as placing would leave it, at the zoom, over the `exposed` part of this window.
  void paintSelection(QPainter& painter, const QRect& exposed) const;
  // The selection moved or was replaced; the rectangle selector follows it with its window.
  virtual void selectionChanged() { update(); }

  void commit(int keyFlags) override { placeSelection(keyFlags); }
  void floatingReplaced() override { selectionChanged(); }
  void zoomChanged(int, int) override { selectionChanged(); }
  void scrolled() override { selectionChanged(); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Point imageAt(QPoint window) const;

  bool moving_ = false;
  bool moveCursorShown_ = false;
  Point last_;
};

}  // namespace tsl
