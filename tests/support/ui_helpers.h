#pragma once
// Driving the real windows from tests: starting the shell with test preferences, and answering
// the modal dialogs it opens.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/shell_context.h"
#include "app/startup.h"
#include "ui/messages.h"

namespace tsl::test {

struct SeenDialog {
  QString name;  // the dialog's number ("9962") or name
  QString text;  // its "text" label
};

// Clicks `button` of the next modal dialog (clearing the check box `uncheck` first, when
// given); what it showed is written to `seen`. Setting the returned flag to false stops the
// wait for a dialog that is not expected to come.
inline std::shared_ptr<bool> answerNextDialog(const QString& button,
                                              std::shared_ptr<SeenDialog> seen = {},
                                              const QString& uncheck = {}) {
  auto pending = std::make_shared<bool>(true);
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [=] {
    if (!*pending) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      if (++*tries < 1000) QTimer::singleShot(5, *poll);
      return;
    }
    *pending = false;
    if (seen) {
      seen->name = modal->objectName();
      if (auto* label = modal->findChild<QLabel*>(QStringLiteral("text"))) seen->text = label->text();
    }
    if (!uncheck.isEmpty())
      if (auto* box = modal->findChild<QCheckBox*>(uncheck)) box->setChecked(false);
    if (auto* b = modal->findChild<QPushButton*>(button))
      b->click();
    else
      static_cast<QDialog*>(modal)->reject();
  };
  QTimer::singleShot(0, *poll);
  return pending;
}

struct TestShell {
  Preferences saved;
  int saves = 0;
  std::unique_ptr<Shell> shell;

  // A shell started from the built program's folder (or `programFolder`) with `prepare`d
  // preferences: no banner, nothing on disk read or written.
  explicit TestShell(std::function<void(Preferences&)> prepare = {}, std::vector<std::string> arguments = {},
                     QString programFolder = QStringLiteral(TSL_BIN_DIR)) {
    StartupOptions o;
    o.programFolder = std::move(programFolder);
    o.arguments = std::move(arguments);
    o.showWindow = true;
    o.loadPreferences = [prepare](Preferences& p) {
      p.showStartupBanner = 0;
      if (prepare) prepare(p);
    };
    o.saveSettings = [this](const Preferences&, const Preferences& p) {
      saved = p;
      ++saves;
    };
    shell = std::make_unique<Shell>(std::move(o));
    shell->start();
  }
  MainWindow& window() { return shell->mainWindow(); }
  ShellContext& context() { return shell->context(); }
};

}  // namespace tsl::test
