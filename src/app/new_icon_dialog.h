#pragma once
// The New dialog (NewObjectBox): an icon or a cursor, which resolutions it gets and the colour
// and alpha its pixels start with.
#include <array>
#include <functional>
#include <optional>

#include <QDialog>
#include <QPushButton>

#include "colour/colour_button.h"
#include "colour/colour_chooser.h"
#include "document/new_icon.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace tsl {

inline constexpr char kNewIconDialogName[] = "NewObjectBox";

class NewIconDialog : public QDialog {
 public:
  NewIconDialog(const NewIconRequest& start, QWidget* parent);

  // The request as the controls say (alpha clamped to 0 ... 255).
  NewIconRequest request() const;

  ColourChooser chooseColour = choosePlainColour;
  std::function<void()> openHelp = [] {};  // the manual at "#NEW"

  QCheckBox* sizeBox(int row) const { return boxes_.at(row); }
  ColourButton* backgroundButton() const { return background_; }
  QSpinBox* alphaField() const { return alpha_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QRadioButton* cursorButton() const { return cursor_; }

 private:
  void updateOk();

  std::array<QCheckBox*, 8> boxes_{};
  QRadioButton* icon_;
  QRadioButton* cursor_;
  ColourButton* background_;
  QSpinBox* alpha_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// Runs the dialog on the three configuration values; on OK copies the choice back into them
// and returns it. Cancel changes nothing.
std::optional<NewIconRequest> askForNewIcon(QWidget* parent, Preferences& prefs,
                                            const std::function<void()>& openHelp,
                                            const ColourChooser& chooseColour = choosePlainColour);

}  // namespace tsl
