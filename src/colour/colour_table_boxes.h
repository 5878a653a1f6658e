#pragma once
// The two small boxes of the colour chooser: naming a new colour (COMMONAddColourBox) and
// switching to another colour table (COMMONOpenColourTableBox).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "colour/colour_database.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tsl {

inline constexpr char kAddColourBoxName[] = "COMMONAddColourBox";
inline constexpr char kOpenColourTableBoxName[] = "COMMONOpenColourTableBox";
// Names of at least this many characters can be added; longer ones than the maximum would not
// fit one line of the table.
inline constexpr int kMinColourNameLength = 3;
inline constexpr int kMaxColourNameLength = 80;

class AddColourBox : public QDialog {
 public:
  AddColourBox(std::uint32_t colour, QWidget* parent);
  QString name() const;
  QLineEdit* nameField() const { return name_; }
  QPushButton* okButton() const { return ok_; }

 private:
  QLineEdit* name_;
  QPushButton* ok_;
};

class OpenColourTableBox : public QDialog {
 public:
  OpenColourTableBox(const std::vector<ColourTableChoice>& tables, const std::string& current,
                     std::function<void()> help, QWidget* parent);
  std::optional<std::string> chosenFile() const;
  QComboBox* tableList() const { return tables_; }
  QPushButton* okButton() const { return ok_; }

 private:
  std::vector<ColourTableChoice> choices_;
  QComboBox* tables_;
  QPushButton* ok_;
};

std::optional<QString> askColourName(QWidget* parent, std::uint32_t colour);
std::optional<std::string> chooseColourTable(QWidget* parent, const std::vector<ColourTableChoice>& tables,
                                             const std::string& current, const std::function<void()>& help);

}  // namespace tsl
