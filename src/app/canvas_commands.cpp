#include "app/canvas_commands.h"

#include <QListWidget>

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "app/side_windows.h"
#include "document/working_undo.h"
#include "editor/tool_window.h"
#include "platform/message_dialog.h"
#include "transform/plane_transform.h"

namespace tsl {
namespace {

void undoOrRedo(MainWindow& window, UndoStep step) {
  OpenDocument& doc = window.document();
  EditorWindow& editor = *window.editorWindow();
  editor.closeDragTool();  // a floating selection or a text is committed first
  const QString failed = step == UndoStep::Undo ? QStringLiteral("Undo error") : QStringLiteral("Redo error");
  const bool any = step == UndoStep::Undo ? doc.undo().canUndo() : doc.undo().canRedo();
  if (!doc.isOpen() || !any) {
    tellUser(&window, failed);
    return;
  }
  const int row = doc.editedRow();
  if (!stepUndo(doc, step)) {
    tellUser(&window, failed);
    sendMessage(&window, msg::kUpdateCommands);
    return;
  }
  if (doc.editedRow() != row) window.resolutionList()->setCurrentRow(doc.editedRow());
  sendMessage(&editor, msg::kEditorRedraw, doc.editedRow() != row ? 1 : 0);
  window.lifecycle().storeBack();
  sendMessage(&window, msg::kUpdateCommands);  // also enables the toolbox by the document
}

void transform(MainWindow& window, PlaneTransform t) {
  OpenDocument& doc = window.document();
  EditorWindow& editor = *window.editorWindow();
  if (!editor.hasImage()) return;
  pushUndo(doc);
  if (auto& selection = doc.selection()) {
    selection->transform(t);
    if (ToolWindow* tool = editor.activeTool()) postMessage(tool, msg::kFloatingReplaced);
  } else {
    // Also while a continuous tool holds nothing: the whole image turns.
    transformPlanes(*doc.colourPlane(), *doc.alphaPlane(), t);
    sendMessage(&editor, msg::kEditorRedraw, 0);
    window.lifecycle().storeBack();
  }
  sendMessage(&window, msg::kUpdateCommands);
}

}  // namespace

void installCanvasCommands(MainWindow& window) {
  window.setCommandHandler(cmd::kUndo, [&window](int, int) { undoOrRedo(window, UndoStep::Undo); });
  window.setCommandHandler(cmd::kRedo, [&window](int, int) { undoOrRedo(window, UndoStep::Redo); });
  const std::pair<int, PlaneTransform> transforms[] = {
      {cmd::kFlipHorizontal, PlaneTransform::FlipHorizontal},
      {cmd::kFlipVertical, PlaneTransform::FlipVertical},
      {cmd::kRotate90, PlaneTransform::Rotate90},
      {cmd::kRotate180, PlaneTransform::Rotate180},
      {cmd::kRotate270, PlaneTransform::Rotate270},
  };
  for (const auto& [command, t] : transforms)
    window.setCommandHandler(command, [&window, t = t](int, int) { transform(window, t); });
}

}  // namespace tsl
