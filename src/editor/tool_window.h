#pragma once
// The window every tool works in. The base owns what all tools share: covering the image area
// (continuous tools) or being the rubber band (drag tools), the mapping of its points to image
// pixels with the editor's zoom and scroll positions, the mouse from press to release, the
// status line, snapping to the grid, the tool messages, and the clean-up when the window goes.
// A tool overrides the hooks its own behaviour needs and nothing else.
#include <cstdint>
#include <memory>

#include <QWidget>

#include "config/tool_settings.h"
#include "editor/canvas_mapping.h"
#include "icon/packed_bitmap.h"
#include "platform/messages.h"

class QMouseEvent;

namespace tsl {

class EditorWindow;
class OpenDocument;

// The key flags of a press: buttons held and Shift or Control.
namespace keyflag {
inline constexpr int kLeft = 0x0001, kRight = 0x0002, kShift = 0x0004, kControl = 0x0008, kMiddle = 0x0010;
}
int keyFlagsOf(const QMouseEvent* event);

// One mouse event as a tool sees it.
struct ToolMouse {
  QPoint window;         // in the tool window
  ImagePoint image;      // the image pixel under it
  bool insideImage = false;
  Qt::MouseButton button = Qt::NoButton;  // the one pressed or released; none for a move
  int keyFlags = 0;
};

class ToolWindow : public QWidget, public MessageReceiver {
 public:
  ToolWindow(EditorWindow& editor, int type);
  ~ToolWindow() override;

  int type() const { return type_; }
  std::intptr_t onMessage(const Message& message) final;

  // Commits by type (commit()), then always: the status line cleared, the commands
  // recomputed (1121), a redraw of the editor (1230) and the planes written back.
  void finish();
  // Continuous tools cover the image area; drag tools keep their rubber band.
  virtual void fitToImageArea();
  // While a rubber band is dragged it shows only over the image.
  void clipToImage(bool on);

 protected:
  // --- hooks; each does nothing unless a tool needs it ---
  virtual void start(int keyFlags) {}                 // 1118
  virtual void press(const ToolMouse& mouse) {}
  virtual void drag(const ToolMouse& mouse) {}        // a move with a button held
  virtual void release(const ToolMouse& mouse) {}
  virtual void commit() {}                            // the tool's own part of finish()
  virtual void zoomChanged(int oldIndex, int newIndex) {}  // 1224
  virtual void scrolled() {}                          // 1226
  virtual void settingsChanged() {}                   // 1227
  virtual void colourPicked(int mask, std::uint32_t value) {}  // 1228
  virtual void floatingReplaced() {}                  // 1235: the document's selection was turned
  virtual void putSelectionDown() {}                  // 1236
  virtual void rebuildBrush() {}                      // 1237
  virtual void brushRebuilt() {}                      // 1239

  // --- what the base offers ---
  EditorWindow& editor() const { return editor_; }
  OpenDocument& document() const;
  const ToolSettings& settings() const;
  CanvasView view() const;
  ToolMouse mouseAt(QPoint window, Qt::MouseButton button, int keyFlags) const;
  // A point of the editor's viewport moved to the nearest grid crossing when the grid is active.
  QPoint snapped(QPoint viewportPoint) const;
  void showStatus(const QString& text);
  void showCursorPosition(ImagePoint at);
  // Before the tool changes pixels.
  void pushUndo();
  // During a stroke: the image pixels of `box` changed; only they are repainted.
  void imageChanged(const QRect& imageBox);
  // Drag tools: the rubber band's rectangle in viewport points.
  void setBand(const QRect& viewportRect);
  // Tells the toolbox to choose `tool` (the window may be gone when this returns).
  void chooseTool(int tool);
  int startFlags() const { return startFlags_; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  EditorWindow& editor_;
  int type_;
  int startFlags_ = 0;
  bool finished_ = false;
  bool clipped_ = false;
  bool changed_ = false;  // pixels were changed: the planes go back into the document
};

// The window of `tool`: the tool's own class where it has one, the plain base otherwise (a
// continuous tool without a subclass shows the cursor position and changes nothing). None for a
// drag tool without a subclass.
std::unique_ptr<ToolWindow> createToolWindow(int tool, EditorWindow& editor);

}  // namespace tsl
