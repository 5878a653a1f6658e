#include "app/canvas_commands.h"

#include <QListWidget>

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "app/side_windows.h"
#include "document/edit_verbs.h"
#include "ui/message_dialog.h"
#include "transform/plane_transform.h"

namespace tsl {
namespace {

enum class UndoStep { Undo, Redo };

// The canvas, the list and the commands follow through the session.
void undoOrRedo(MainWindow& window, UndoStep step) {
  EditVerbs& verbs = window.verbs();
  const OpenDocument& doc = verbs.document();
  const QString failed = step == UndoStep::Undo ? QStringLiteral("Undo error") : QStringLiteral("Redo error");
  const bool any = step == UndoStep::Undo ? doc.undo().canUndo() : doc.undo().canRedo();
  if (!doc.isOpen() || !any) {
    tellUser(&window, failed);
    return;
  }
  // A floating selection or a text box is put down first, inside the step.
  if (!(step == UndoStep::Undo ? verbs.undo() : verbs.redo())) tellUser(&window, failed);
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
    window.setCommandHandler(command, [&window, t = t](int, int) { window.verbs().transform(t); });
}

}  // namespace tsl
