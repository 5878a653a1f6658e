#pragma once
// Setup (60): the preferences outside the settings panel, page by page, built from the page
// table. OK and Apply hand the values to the program (and the family file); Cancel leaves them.
#include <functional>
#include <vector>

#include <QDialog>

#include "config/setup_pages.h"

class QListWidget;
class QStackedWidget;
class QCheckBox;

namespace tsl {

struct ShellContext;

class SetupDialog : public QDialog {
 public:
  // `apply` makes the program follow the preferences now in `shell.prefs`; `showNoticeAgain`
  // turns the manual notice back on for this run.
  SetupDialog(ShellContext& shell, std::function<void(const Preferences&)> apply, std::function<void()> showNoticeAgain, QWidget* parent);

  // The values the controls show (not yet applied), for tests.
  const Preferences& edited() const { return edited_; }

 private:
  struct Field {
    const SetupControl* control;
    std::function<void()> show;  // the control takes edited_'s value
  };
  QWidget* buildPage(SetupPage page);
  void showValues();
  void applyValues();
  void restorePage();

  ShellContext& shell_;
  std::function<void(const Preferences&)> apply_;  // given the values before
  std::function<void()> showNoticeAgain_;
  Preferences edited_;
  std::vector<Field> fields_;
  QListWidget* pages_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QCheckBox* noticeAgain_ = nullptr;
};

}  // namespace tsl
