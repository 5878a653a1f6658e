#pragma once
// Undo and redo on the open document's working image. The table lives in the document; a
// record taken from another row than the edited one makes that row the edited one before it
// is restored, so a plane never lands in a row of another size.
#include "app/shell_document.h"

namespace tsl {

// Before a change to the working planes: keeps a copy of them and ends the redo history.
// Nothing is kept while no image is edited.
void pushUndo(ShellDocument& doc);

enum class UndoStep { Undo, Redo };

// Puts the newest record of that table back as the working planes; the planes it replaces go
// on the other table. The caller stores the planes back. False, with nothing changed, when
// the table is empty or the record's row cannot be edited any more.
bool stepUndo(ShellDocument& doc, UndoStep step);

// On closing the document.
void clearUndo(ShellDocument& doc);

}  // namespace tsl
