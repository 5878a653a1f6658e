#pragma once
// COMMONColourSelectBox: this platform's colour dialog with the named colours of the colour
// database beside it, a hexadecimal field, the name of the current colour and the buttons that
// grow, prune and switch the database.
#include <cstdint>
#include <optional>

#include <QDialog>
#include <QTimer>

#include "colour/colour_chooser.h"
#include "colour/colour_table.h"

class QColorDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tsl {

inline constexpr char kColourSelectBoxName[] = "COMMONColourSelectBox";

class ColourSelectBox : public QDialog {
 public:
  ColourSelectBox(std::uint32_t colour, const ColourChooserServices& services, QWidget* parent);

  std::uint32_t colour() const;  // 0x00BBGGRR
  void setColour(std::uint32_t colour);
  const ColourTable& table() const { return table_; }

  // The buttons' work, as a press does it (Add reads Shift from the services).
  void add();
  void remove();
  void openTable();

  QColorDialog* picker() const { return picker_; }
  QListWidget* list() const { return list_; }
  QLineEdit* hexField() const { return hex_; }
  QLabel* nameLabel() const { return name_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void load();  // from the effective database
  void save();
  void fillList();
  void refreshSelection();
  void selectRow(int row);
  void toggleGlobalDatabase();
  void showName();
  // The picker shows the colour; the keyboard focus stays where the user had it.
  void showInPicker(std::uint32_t colour);
  void takeHexField(std::optional<std::uint32_t> typed);
  void tellNotWritten(const std::filesystem::path& file, const std::string& reason);

  const ColourChooserServices& services_;
  ColourDatabasePaths paths_;
  std::filesystem::path tableFile_;  // where the list's changes go
  ColourTable table_;                // in list order
  bool settingRow_ = false;          // a row chosen by the program, not the user
  bool typing_ = false;              // the colour follows the hexadecimal field
  QTimer nameTimer_;                 // timer 17: the name follows the colour after 100 ms

  QColorDialog* picker_;
  QListWidget* list_;
  QLineEdit* hex_;
  QLabel* name_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* open_;
  QPushButton* ok_;
};

}  // namespace tsl
