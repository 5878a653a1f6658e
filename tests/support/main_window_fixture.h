#pragma once
// The real main window on Qt's offscreen platform, with a folder and settings of its own: the
// ground of the tests of the canvas and its tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "app/shell_context.h"
#include "app/toolbox_window.h"
#include "support/temp_folder.h"
#include "document/document_fixture.h"
#include "editor/editor_window.h"
#include "editor/tool_window.h"

namespace tsl::test {

class OnMainWindow : public ::testing::Test {
 protected:
  // Shows the window; a fixture prepares `shell` before it.
  void makeWindow() {
    setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    shell.prefs.openPath = dir.path().string() + "/";
    // The canvas tests place the pointer by pixels at 100 %; zoom to fit at Open has its own test.
    shell.prefs.viewFitAtOpen = 0;
    window = std::make_unique<MainWindow>(shell);
    window->lifecycle().dialogs.message = [this](MessageKind, const QString& text) {
      told.push_back(text);
      return answer;
    };
    window->resize(1200, 800);
    window->show();
    settle();
  }

  void settle() {
    deliverQueuedCalls();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Writes `icon` into the test's folder as `name` and opens it.
  void open(const IconDocument& icon, const std::string& name) {
    const auto path = dir / name;
    writeDocument(path, icon);
    sendMessage(window.get(), msg::kOpenFile, 0, 0, QByteArray::fromStdString(path.string()));
    settle();
  }
  void choose(int tool) {
    window->toolbox()->chooseTool(tool);
    settle();
  }
  void command(int c) {
    postCommand(window.get(), c);
    settle();
  }

  void mouse(QWidget* target, QEvent::Type type, QPoint inViewport, Qt::MouseButtons held) {
    const QPointF local = target->mapFrom(editor().viewport(), inViewport);
    QMouseEvent e(type, local, target->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, {});
    QApplication::sendEvent(target, &e);
  }
  // A press on the editor at image pixel `from`, a move to `to` and a release, all on the tool.
  void dragOnEditor(QPoint from, QPoint to) {
    mouse(editor().viewport(), QEvent::MouseButtonPress, viewportPoint(from.x(), from.y()), Qt::LeftButton);
    settle();
    QPointer<ToolWindow> t = tool();
    ASSERT_TRUE(t);
    mouse(t, QEvent::MouseMove, viewportPoint(to.x(), to.y()), Qt::LeftButton);
    mouse(t, QEvent::MouseButtonRelease, viewportPoint(to.x(), to.y()), Qt::NoButton);
    settle();
  }
  // The active tool pressed at the first of the image points, dragged through them and released
  // at the last: an outline of the irregular selector, or a selection moved.
  void dragTool(std::initializer_list<QPoint> corners) {
    QPointer<ToolWindow> t = tool();
    ASSERT_TRUE(t);
    const QPoint first = *corners.begin();
    mouse(t, QEvent::MouseButtonPress, viewportPoint(first.x(), first.y()), Qt::LeftButton);
    for (const QPoint& c : corners) mouse(t, QEvent::MouseMove, viewportPoint(c.x(), c.y()), Qt::LeftButton);
    const QPoint last = *(corners.end() - 1);
    mouse(t, QEvent::MouseButtonRelease, viewportPoint(last.x(), last.y()), Qt::NoButton);
    settle();
  }

  OpenDocument& doc() { return window->document(); }
  EditorWindow& editor() { return *window->editorWindow(); }
  ToolWindow* tool() { return editor().activeTool(); }
  ToolSettings& settings() { return shell.prefs.toolSettings; }
  // The top left corner of image pixel (x, y) in the editor's viewport.
  QPoint viewportPoint(int x, int y) { return editor().windowRectOf(QRect(x, y, 1, 1)).topLeft(); }
  // The middle of image pixel (x, y) in the editor's viewport.
  QPoint middleOf(int x, int y) {
    const int half = editor().view().factor / 200;
    return viewportPoint(x, y) + QPoint(half, half);
  }

  TempFolder dir;
  ShellContext shell;
  std::unique_ptr<MainWindow> window;
  std::vector<QString> told;                 // the messages shown, in order
  MessageAnswer answer = MessageAnswer::No;  // how each is answered
};

}  // namespace tsl::test
