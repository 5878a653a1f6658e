#include "app/selection_commands.h"

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "app/shell_context.h"
#include "app/toolbox_window.h"
#include "document/edit_verbs.h"
#include "editor/editor_window.h"
#include "editor/resize_box.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "icon/clipboard_bitmap.h"
#include "icon/picture_limits.h"
#include "ui/clipboard.h"
#include "ui/message_dialog.h"

namespace tsl {
namespace {

// Through the lifecycle's dialogs, which tests answer.
void tell(MainWindow& window, const QString& text) { window.lifecycle().dialogs.message(MessageKind::Ok, text); }

// Makes the rectangle selector current (committing whatever tool was at work) and starts it at
// the image's top-left with `flags`.
void startRectSelector(MainWindow& window, int flags) {
  EditorWindow& editor = *window.editorWindow();
  editor.closeActiveTool();
  window.toolbox()->chooseTool(tool::kRectSelect);
  editor.startDragTool(QPoint(0, 0), flags);
}

bool copy(MainWindow& window) {
  const auto& s = window.document().selection();
  if (!s) return false;
  return putOnClipboard(writeClipboardBitmap(s->colour(), s->alpha()));
}

// The selection's pixels become the paper colour with alpha 0; it is dropped, not placed.
void clear(MainWindow& window) {
  if (!window.verbs().clearSelection()) return;
  window.editorWindow()->closeDragTool();  // the irregular selector stays for the next outline
}

QString pasteProblemText(ClipboardProblem problem) {
  switch (problem) {
    case ClipboardProblem::TooLarge: {
      QString why = QLatin1String(kPictureTooLargeText);
      why[0] = why[0].toLower();
      return QStringLiteral("Unable to paste: %1").arg(why);
    }
    case ClipboardProblem::NoAnswer: return QStringLiteral("The program that holds the clipboard does not answer");
    default: return QStringLiteral("Unable to paste");
  }
}

void paste(MainWindow& window) {
  EditorWindow& editor = *window.editorWindow();
  if (!editor.hasImage()) return;
  editor.closeActiveTool();  // its work is a step of its own, before the paste's
  ClipboardProblem problem = ClipboardProblem::None;
  // May wait for another program; what was already queued runs meanwhile.
  auto picture = takeFromClipboard(&problem);
  if (problem == ClipboardProblem::Busy || !editor.hasImage()) return;
  if (!picture || !window.verbs().paste(std::move(*picture))) {
    tell(window, pasteProblemText(problem));
    return;
  }
  startRectSelector(window, 0);
}

void resize(MainWindow& window) {
  const auto& s = window.document().selection();
  if (!s) return;
  Preferences& prefs = window.shell().prefs;
  const Rect box = s->box();
  const bool ok = askForResize(&window, prefs, box.width, box.height,
                               [&window] { window.openManual(QStringLiteral("#TRANSFORM")); });
  if (ok && !window.verbs().resizeSelection(resizeRequestOf(prefs)))
    tell(window, QStringLiteral("Unable to resize: the picture would be larger than 100 million pixels or 16384 pixels on a side, or memory ran out"));
}

}  // namespace

void installSelectionCommands(MainWindow& window) {
  window.setCommandHandler(cmd::kCopy, [&window](int, int) {
    if (!copy(window)) tell(window, QStringLiteral("Memory error"));
  });
  window.setCommandHandler(cmd::kCut, [&window](int, int) {
    if (copy(window)) clear(window);
  });
  window.setCommandHandler(cmd::kClear, [&window](int, int) { clear(window); });
  window.setCommandHandler(cmd::kPaste, [&window](int, int) { paste(window); });
  window.setCommandHandler(cmd::kSelectAll, [&window](int, int) {
    if (window.editorWindow()->hasImage()) startRectSelector(window, kSelectAllFlag);
  });
  window.setCommandHandler(cmd::kResize, [&window](int, int) { resize(window); });
}

}  // namespace tsl
