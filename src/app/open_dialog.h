#pragma once
// The dialogs that choose a file to open or a name to save under.
#include <optional>

#include <QImage>
#include <QString>

class QWidget;

namespace tsl {

// The chosen file, or none when cancelled. Starts in `folder`; the selected icon is previewed.
std::optional<QString> chooseIconToOpen(QWidget* parent, const QString& folder);

// A preview of an icon file as our reader sees it: its largest image of a standard size, over
// `background`, at most `side` pixels square. Null when the file holds none.
QImage iconPreview(const QString& path, int side, QColor background);

}  // namespace tsl
