#pragma once
// Opening a manual page or a web page in a browser; failures are told to the user.
#include <QString>
#include <QUrl>

#include "ui/manual_launch.h"

class QWidget;

namespace tsl {

// Starts programs detached and without a shell, finds them on PATH, and falls back to the
// desktop's handler for a file or address.
BrowserActions desktopBrowserActions();

// The address as the desktop's handler is given it.
QUrl addressUrl(const std::string& address);

// Always returns to the caller as a success would; when nothing could open the page the user
// is told so.
void openDocument(QWidget* parent, const QString& path, const QString& anchor,
                  const std::string& browserPath, int browserFlags, const BrowserActions& actions);

}  // namespace tsl
