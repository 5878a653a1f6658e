#pragma once
// The canvas: the edited image enlarged by the zoom, its alpha shown over the alpha background
// colour, the grid lattice, the scroll bars, the cursor position in the status line. It owns
// the active tool window; the tools take the mouse over the image themselves.
#include <functional>
#include <memory>
#include <optional>

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include "document/open_document.h"
#include "config/preferences.h"
#include "config/tool_settings.h"
#include "editor/canvas_mapping.h"
#include "paint/canvas_picture.h"
#include "paint/shape_renderer.h"
#include "platform/messages.h"

namespace tsl {

class ToolWindow;

inline constexpr char kEditorClassName[] = "VelmaraReziVadiorEditor";
inline constexpr char kEmptyCanvasText[] = "Open an icon (Ctrl+O) or make a new one (File > New)";
inline constexpr char kCursorStatusFormat[] = "  Cursor position (%3d,%3d)";

// What the canvas asks of the windows around it.
struct CanvasHooks {
  std::function<void(const QString&)> showStatus = [](const QString&) {};
  // Writes the working planes into the edited row and marks the document modified.
  std::function<void()> storeBack = [] {};
  // The preferences beside the tool settings that tools read (the flood fill's stack size).
  std::function<const Preferences&()> preferences = []() -> const Preferences& {
    static const Preferences defaults;
    return defaults;
  };
  // The shape-mask renderer the shape and text tools draw through; none draws nothing.
  ShapeRenderer* shapeRenderer = nullptr;
  // Image pixels one arrow step moves a floating selection or a text box (NudgeSize).
  std::function<int()> nudgeSize = [] { return 1; };
};

class EditorWindow : public QAbstractScrollArea, public MessageReceiver {
 public:
  EditorWindow(OpenDocument& document, ToolSettings& settings, QWidget* parent);
  ~EditorWindow() override;

  std::intptr_t onMessage(const Message& message) override;

  CanvasHooks hooks;
  // The windows messages go to: main window (1120, 1121, zoom box), toolbox (1232), settings
  // window (1228, 1234).
  void setPeers(QObject* mainWindow, QObject* toolbox, QObject* settingsWindow);
  QObject* mainWindow() const { return main_; }
  QObject* toolbox() const { return toolbox_; }
  QObject* settingsWindow() const { return settings_; }

  OpenDocument& document() const { return doc_; }
  ToolSettings& settings() const { return settings_ref_; }
  bool hasImage() const;
  CanvasView view() const;
  // (0, 0, shown width, shown height) in the viewport: the part the zoomed image covers.
  QRect imageArea() const { return imageArea_; }
  // The viewport rectangle that shows the image pixels of `box`.
  QRect windowRectOf(const QRect& box) const;

  // The toolbox's choice, steps 1.1 to 1.5 of choosing another tool.
  void toolChanged(int from, int to);
  int previousTool() const { return previous_; }
  int currentTool() const { return current_; }
  ToolWindow* activeTool() const { return active_; }
  QWidget* activeToolWindow() const;
  // 0..3: 100, 200, 400, 800 percent.
  int zoomIndex() const { return zoomIndex_; }
  void setZoomIndex(int index) { zoomIndex_ = zoomIndexOf(index); }
  // Commits the active tool window by its type and destroys it.
  void closeActiveTool();
  // A drag tool's window is committed and closed; a continuous one is only asked to put its
  // floating selection down.
  void closeDragTool();
  // A left press of the current drag tool at a viewport point with these key flags, as the
  // commands that start one (Select all, Paste) give it.
  void startDragTool(QPoint at, int keyFlags);

  // After a tool changed the pixels of `box` (image pixels): recomposes only that part of the
  // cached picture and repaints only the window pixels that show it.
  void imageChanged(const QRect& box);
  // Discards the cache and repaints everything (message 1230).
  void redraw(bool relayout);
  // Scroll positions for the current zoom (held to the ranges).
  void setScrollPositions(int x, int y);
  // After a zoom to newIndex, centres the view on the image pixel that `before` showed at the
  // viewport point.
  void centreOn(QPoint viewportPoint, const CanvasView& before, int newIndex);
  // While a rubber band is dragged, nothing is drawn outside the image.
  void limitToImage(bool on);
  bool limitedToImage() const { return limited_; }

  void setIdleStatus(const QString& text) { idleStatus_ = text; }
  void showStatus(const QString& text) { hooks.showStatus(text); }
  // Message 1233: the status line and cursor for where the mouse is now.
  void updateCursorStatus();

  // The frame as the next paint shows it (the cached picture with the lattice), for tests.
  std::optional<CanvasPicture> currentFrame();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void layoutCanvas();
  void updateScrollBar(bool horizontal, int maximum);
  bool ensureCache();
  const CanvasPicture* frameToPaint(std::optional<CanvasPicture>& latticed);
  void startDragTool(QMouseEvent* event);
  void destroyTool(ToolWindow* tool);
  void adoptTool(std::unique_ptr<ToolWindow> tool);
  void showCursor(int cursor);  // a program cursor, or the arrow for 0

  OpenDocument& doc_;
  ToolSettings& settings_ref_;
  QObject* main_ = nullptr;
  QObject* toolbox_ = nullptr;
  QObject* settings_ = nullptr;
  std::optional<CanvasPicture> cache_;
  QRect imageArea_;
  QString idleStatus_;
  QBasicTimer statusTimer_;
  ToolWindow* active_ = nullptr;  // a child of the viewport, owned through Qt's parent
  int current_ = -1, previous_ = -1;
  int zoomIndex_ = 0;
  int shownCursor_ = 0;
  bool limited_ = false;
};

}  // namespace tsl
