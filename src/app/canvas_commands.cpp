#include "app/canvas_commands.h"

#include <QListWidget>

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "app/side_windows.h"
#include "document/edit_session.h"
#include "ui/message_dialog.h"
#include "transform/plane_transform.h"

namespace tsl {
namespace {

enum class UndoStep { Undo, Redo };

// The canvas, the list and the commands follow through the session.
void undoOrRedo(MainWindow& window, UndoStep step) {
  EditSession& session = window.session();
  const OpenDocument& doc = session.document();
  window.editorWindow()->closeDragTool();  // a floating selection or a text is committed first
  const QString failed = step == UndoStep::Undo ? QStringLiteral("Undo error") : QStringLiteral("Redo error");
  const bool any = step == UndoStep::Undo ? doc.undo().canUndo() : doc.undo().canRedo();
  if (!doc.isOpen() || !any) {
    tellUser(&window, failed);
    return;
  }
  if (!(step == UndoStep::Undo ? session.undo() : session.redo())) tellUser(&window, failed);
}

void transform(MainWindow& window, PlaneTransform t) {
  EditSession& session = window.session();
  OpenDocument& doc = session.document();
  EditorWindow& editor = *window.editorWindow();
  if (!editor.hasImage()) return;
  session.begin();
  if (auto& selection = doc.selection()) {
    if (selection->transform(t)) session.markModified();
    editor.floatingReplaced();
  } else {
    // Also while a continuous tool holds nothing: the whole image turns.
    transformPlanes(*doc.colourPlane(), *doc.alphaPlane(), t);
    session.touched(Rect{0, 0, doc.colourPlane()->width(), doc.colourPlane()->height()});
    session.end();
  }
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
