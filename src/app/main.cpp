// The editor's entry point.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tessaline Icon Editor Lumo"));
  QApplication::setStyle(QStringLiteral("Fusion"));

  tsl::StartupOptions options;
  options.arguments = QApplication::arguments().mid(1);
  tsl::Shell shell(std::move(options));
  shell.start();
  return shell.run();
}
