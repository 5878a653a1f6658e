#pragma once
// The window every tool works in. The base owns what all tools share: covering the image area
// (continuous tools) or being the rubber band (drag tools), the mapping of its points to image
// pixels with the canvas's zoom and scroll positions, the mouse from press to release, the
// status line, snapping to the grid, what the canvas tells tools, and the clean-up when the
// window goes. A tool overrides the hooks its own behaviour needs and nothing else; it asks
// for everything else through its ToolHost.
#include <memory>

#include <QWidget>

#include "editor/canvas_mapping.h"
#include "editor/tool_host.h"
#include "paint/tool_settings.h"

class QMouseEvent;

namespace tsl {

// The key flags of a press: buttons held and Shift, Control or Alt.
namespace keyflag {
inline constexpr int kLeft = 0x0001, kRight = 0x0002, kShift = 0x0004, kControl = 0x0008, kMiddle = 0x0010,
                     kAlt = 0x0020;
}
int keyFlagsOf(const QMouseEvent* event);
int keyFlagsOf(Qt::KeyboardModifiers modifiers);

// One mouse event as a tool sees it.
struct ToolMouse {
  QPoint window;         // in the tool window
  Point image;           // the image pixel under it
  bool insideImage = false;
  Qt::MouseButton button = Qt::NoButton;  // the one pressed or released; none for a move
  int keyFlags = 0;
};

class ToolWindow : public QWidget {
 public:
  ToolWindow(ToolHost& host, int type);
  ~ToolWindow() override;

  int type() const { return type_; }

  // Commits by type (commit(): what the tool holds goes down through the edit verbs), then
  // clears the status line. `keyFlags` are those of the input that ends the tool.
  void finish(int keyFlags = 0);
  // Continuous tools cover the image area; drag tools keep their rubber band.
  virtual void fitToImageArea();
  // While a rubber band is dragged it shows only over the image.
  void clipToImage(bool on);

  // What the canvas tells the tool; a finished tool hears nothing.
  void notifyStart(int keyFlags);
  void notifyZoom(int oldIndex, int newIndex);
  void notifyRefit();
  void notifyScrolled();
  void notifySettings();
  void notifyFloatingReplaced();
  void notifyPutDown();  // putDown()
  void notifyBrush();  // rebuild the tips, then the tips were rebuilt

 protected:
  // --- hooks; each does nothing unless a tool needs it ---
  virtual void start(int keyFlags) {}
  virtual void press(const ToolMouse& mouse) {}
  virtual void drag(const ToolMouse& mouse) {}        // a move with a button held
  virtual void release(const ToolMouse& mouse) {}
  virtual void commit(int keyFlags) {}                // the tool's own part of finish()
  virtual void zoomChanged(int oldIndex, int newIndex) {}
  virtual void scrolled() {}
  virtual void settingsChanged() {}
  virtual void floatingReplaced() {}                  // the document's selection was turned
  // The open edit was settled (Undo, another row, a save): what the tool showed of it is gone
  // from the document; a polygon in progress is dropped.
  virtual void putDown() {}
  virtual void rebuildBrush() {}
  virtual void brushRebuilt() {}

  // --- what the base offers ---
  ToolHost& host() const { return host_; }
  OpenDocument& document() const { return host_.document(); }
  EditVerbs& verbs() const { return host_.verbs(); }
  const ToolSettings& settings() const { return host_.settings(); }
  CanvasView view() const { return host_.view(); }
  ToolMouse mouseAt(QPoint window, Qt::MouseButton button, int keyFlags) const;
  // A point of the canvas moved to the nearest grid crossing when the grid is active.
  QPoint snapped(QPoint viewportPoint) const;
  void showStatus(const QString& text);
  void showCursorPosition(Point at);
  // Drag tools: the rubber band's rectangle in viewport points.
  void setBand(const QRect& viewportRect);
  void chooseTool(int tool) { host_.chooseTool(tool); }
  int startFlags() const { return startFlags_; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ToolHost& host_;
  int type_;
  int startFlags_ = 0;
  bool finished_ = false;
  bool clipped_ = false;
};

// The window of `tool`: the tool's own class where it has one, the plain base otherwise (a
// continuous tool without a subclass shows the cursor position and changes nothing). None for a
// drag tool without a subclass.
std::unique_ptr<ToolWindow> createToolWindow(int tool, ToolHost& host);

}  // namespace tsl
