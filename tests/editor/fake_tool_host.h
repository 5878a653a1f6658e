#pragma once
// A canvas for tool tests that need no main window: the document, its edit session and verbs,
// the settings of its own, a plain widget for the tool windows, 100 percent with no scrolling, and
// a written record of every ask.
#include <cstdint>
#include <utility>
#include <vector>

#include <QWidget>

#include "config/preferences.h"
#include "document/edit_verbs.h"
#include "editor/tool_host.h"

namespace tsl::test {

class FakeToolHost : public ToolHost {
 public:
  FakeToolHost() { canvas_.resize(300, 300); }

  EditVerbs& verbs() override {
    verbs_.setShapeRenderer(renderer);
    return verbs_;
  }
  EditSession& session() { return session_; }
  OpenDocument& document() override { return doc; }
  const ToolSettings& settings() const override { return prefs.toolSettings; }
  const Preferences& preferences() const override { return prefs; }
  ShapeRenderer* shapeRenderer() const override { return renderer; }

  QWidget* canvas() const override { return &canvas_; }
  bool hasImage() const override { return doc.isOpen() && doc.colourPlane() && doc.alphaPlane(); }
  CanvasView view() const override { return {}; }
  QRect imageArea() const override {
    return hasImage() ? QRect(0, 0, doc.colourPlane()->width(), doc.colourPlane()->height()) : QRect();
  }
  QRect windowRectOf(const QRect& box) const override { return box; }
  void limitToImage(bool) override {}
  int zoomIndex() const override { return zoom; }
  void centreOn(QPoint, const CanvasView&, int) override {}
  void chooseZoom(int index) override { zoom = index; }

  void showStatus(const QString& text) override { status = text; }
  void chooseTool(int tool) override { chosen.push_back(tool); }
  void chooseToolLater(int tool) override { chosen.push_back(tool); }
  int previousTool() const override { return previous; }
  void pickColour(int target, std::uint32_t value) override { picks.emplace_back(target, value); }
  void runCommand(int command) override { commands.push_back(command); }
  void closeActiveTool(int) override {}

  OpenDocument doc;
  Preferences prefs;
  ShapeRenderer* renderer = nullptr;  // the shape and text tools draw through it
  int zoom = 0;
  int previous = -1;
  QString status;
  std::vector<int> chosen, commands;
  std::vector<std::pair<int, std::uint32_t>> picks;

 private:
  EditSession session_{doc};
  EditVerbs verbs_{session_, prefs};
  mutable QWidget canvas_;
};

}  // namespace tsl::test
