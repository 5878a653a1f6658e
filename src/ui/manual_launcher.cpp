#include "ui/manual_launcher.h"

#include <QDesktopServices>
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
  a.openWithHandler = [](const std::string& target) {
    const QString t = QString::fromStdString(target);
    return QDesktopServices::openUrl(t.startsWith(QStringLiteral("http")) ? QUrl(t)
                                                                          : QUrl::fromLocalFile(t));
  };
  return a;
}

void openDocument(QWidget* parent, const QString& path, const QString& anchor,
                  const std::string& browserPath, int browserFlags, const BrowserActions& actions) {
  if (!showDocument(path.toStdString(), anchor.toStdString(), browserPath, browserFlags, actions))
    tellUser(parent, QString::fromLatin1(kManualErrorText));
}

}  // namespace tsl
