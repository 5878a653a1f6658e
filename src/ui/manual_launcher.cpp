#include "ui/manual_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "ui/message_dialog.h"

namespace tsl {

BrowserActions desktopBrowserActions() {
  BrowserActions a;
  a.start = [](const std::string& program, const std::string& argument) {
    return QProcess::startDetached(QString::fromStdString(program),
                                   {QString::fromStdString(argument)});
  };
  a.findProgram = [](const std::string& name) {
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
  };
  a.openWithHandler = [](const std::string& address) { return QDesktopServices::openUrl(addressUrl(address)); };
  return a;
}

QUrl addressUrl(const std::string& address) {
  // A file address is percent-encoded already: read as it is, its anchor stays an anchor.
  return address.starts_with("http") ? QUrl(QString::fromStdString(address))
                                     : QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode);
}

void openDocument(QWidget* parent, const QString& path, const QString& anchor,
                  const std::string& browserPath, int browserFlags, const BrowserActions& actions) {
  const std::string page = path.toStdString();
  // A missing page is not a browser's fault: say which file is missing instead.
  const bool web = page.starts_with("http");
  const bool exists = web || QFileInfo::exists(path);
  if (!exists || !showDocument(page, anchor.toStdString(), browserPath, browserFlags, actions))
    tellUser(parent, QString::fromStdString(manualErrorText(page, exists)), QStringLiteral("Manual"));
}

}  // namespace tsl
