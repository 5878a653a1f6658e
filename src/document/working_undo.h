#pragma once
// Undo and redo on the open document's working image. A record taken from another row than
// the edited one makes that row the edited one before it is restored, so a plane never lands
// in a row of another size.
#include "document/open_document.h"

namespace tsl {

// Before a change to the working planes: keeps a copy of them and ends the redo history.
// Nothing is kept while no row is edited.
void pushUndo(OpenDocument& doc);

enum class UndoStep { Undo, Redo };

// Puts the newest record of that table back as the working planes; the planes it replaces go
// on the other table. The caller stores the planes back. False, with nothing changed, when
// the table is empty or the record's row cannot be edited any more (it was deleted).
bool stepUndo(OpenDocument& doc, UndoStep step);

}  // namespace tsl
