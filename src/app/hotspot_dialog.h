#pragma once
// Edit > Set hotspot: the pixel a cursor's edited size points with, typed as X and Y or taken
// by a click on the canvas while the dialog is open (it does not block the main window).
#include <QDialog>
#include <QPointer>

class QSpinBox;

namespace tsl {

class EditorWindow;
class MainWindow;

class HotspotDialog : public QDialog {
 public:
  explicit HotspotDialog(MainWindow& window);
  ~HotspotDialog() override;

  QSpinBox* xField() const { return x_; }
  QSpinBox* yField() const { return y_; }

 private:
  void apply();

  MainWindow& window_;
  // The canvas may go first when the window closes with the dialog open.
  QPointer<EditorWindow> editor_;
  int row_;
  QSpinBox* x_;
  QSpinBox* y_;
};

// Opens the dialog for the edited row of a cursor, or brings the open one forward.
void showHotspotDialog(MainWindow& window);

}  // namespace tsl
