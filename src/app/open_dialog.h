#pragma once
// The dialogs that choose a file to open or a name to save under.
#include <optional>

#include <QImage>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace tsl {

// Both file dialogs open at least this large, so that their columns can be read.
inline constexpr int kFileDialogWidth = 900;
inline constexpr int kFileDialogHeight = 560;

// The chosen file, or none when cancelled. Starts in `folder`; the selected or typed file is
// previewed. Icons and PNG pictures are offered.
std::optional<QString> chooseIconToOpen(QWidget* parent, const QString& folder, bool preview = true);

// Pictures to import (one, or several with `many`), or none when cancelled; icons too.
QStringList choosePicturesToImport(QWidget* parent, const QString& folder, bool many);

// A PNG file to export to, starting from `proposed`; none when cancelled.
std::optional<QString> chooseExportFile(QWidget* parent, const QString& proposed);

// File > Export X cursor: where the X cursor file goes (no suffix, as cursor themes name them).
std::optional<QString> chooseXcursorFile(QWidget* parent, const QString& proposed);

// A folder to export every size into; none when cancelled.
std::optional<QString> chooseExportFolder(QWidget* parent, const QString& folder);

// A preview of a file as our readers see it: an icon's largest image of a standard size, or a
// PNG picture, over `background`, at most `side` pixels square. Null when there is none.
QImage iconPreview(const QString& path, int side, QColor background);

// Sizes a non-native file dialog and adds a preview beside its list that follows the
// selected file and the name typed in its name field.
void addFilePreview(QFileDialog& dialog);

}  // namespace tsl
