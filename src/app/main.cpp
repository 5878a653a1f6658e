// The editor's entry point.
#include <QApplication>

#include "app/startup.h"
#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  tsl::ignoreFileSizeSignal();
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  QApplication::setApplicationName(QStringLiteral("Tessaline Icon Editor Lumo"));
  QApplication::setStyle(QStringLiteral("Fusion"));

  tsl::StartupOptions options;
  // The names as the system gave them: QApplication::arguments() would turn bytes that are
  // not UTF-8 into U+FFFD, and the file could no longer be opened.
  options.arguments.assign(argv + 1, argv + argc);
  tsl::Shell shell(std::move(options));
  shell.start();
  return shell.run();
}
