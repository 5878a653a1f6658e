#pragma once
// The File menu's pictures in and out (81-84): a picture into the edited size, a set of
// pictures as sizes, one size or every size out as PNG; and pictures dropped on the canvas or
// the resolution list, which import as the first two do.
#include <string>
#include <vector>

#include <QPoint>

namespace tsl {

class MainWindow;

void installPictureCommands(MainWindow& window);

// `files` dropped at `at` (a point of the main window): on the canvas the first goes into the
// edited size, on the resolution list all go in as sizes. False when no open icon's canvas or
// list lies there: the files are to be opened instead.
bool importDropped(MainWindow& window, QPoint at, const std::vector<std::string>& files);

}  // namespace tsl
