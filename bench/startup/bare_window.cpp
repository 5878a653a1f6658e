// A bare Qt main window with a menu bar and a label: the floor the editor's start-up is held to.
// It takes the same arguments as the editor and ignores them.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
  window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
