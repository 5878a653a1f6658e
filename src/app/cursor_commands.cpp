#include "app/cursor_commands.h"

#include <cerrno>
#include <filesystem>

#include "app/document_lifecycle.h"
#include "app/hotspot_dialog.h"
#include "app/main_window.h"
#include "document/document_names.h"
#include "icon/graphic_error.h"
#include "icon/xcursor_writer.h"
#include "platform/atomic_file.h"
#include "ui/message_numbers.h"

namespace tsl {

namespace {

// The X cursor beside the document, named after it without a suffix, as cursor themes name them.
void exportXcursor(MainWindow& w) {
  OpenDocument& doc = w.document();
  const IconDocument& icon = w.verbs().settledIcon();
  if (!doc.isOpen() || icon.kind != DocumentKind::Cursor) return;
  const std::filesystem::path proposed = std::filesystem::path(doc.path()).replace_extension();
  const auto chosen = w.lifecycle().dialogs.chooseXcursorFile(QString::fromStdString(proposed.string()));
  if (!chosen) return;
  const std::vector<std::uint8_t> bytes = encodeXcursor(icon);
  errno = 0;
  const bool written = !bytes.empty() && writeFileAtomically(chosen->toStdString(), bytes) == AtomicWriteResult::Ok;
  if (!written) {
    const std::string reason = bytes.empty() ? std::string(graphicErrorText(GraphicError::MemoryError)) : writeErrorReason(errno);
    w.lifecycle().dialogs.message(MessageKind::Ok, QStringLiteral("Cannot write %1: %2").arg(*chosen, QString::fromStdString(reason)));
    return;
  }
  w.showNotice(QStringLiteral("Exported X cursor %1").arg(QString::fromStdString(std::string(fileNameOf(chosen->toStdString())))));
}

}  // namespace

void installCursorCommands(MainWindow& w) {
  w.setCommandHandler(cmd::kSetHotspot, [&w](int, int) { showHotspotDialog(w); });
  w.setCommandHandler(cmd::kExportXcursor, [&w](int, int) { exportXcursor(w); });
}

}  // namespace tsl
