#pragma once
// How a document comes and goes: New, Open (also from the command line, a recent-file item or
// a drop), Save and Save as, closing, the unsaved-changes question, the recent-file list, and
// the work of the resolution list's commands. Attached to the main window, whose commands and
// messages it answers.
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "app/recent_files.h"
#include "platform/message_dialog.h"
#include "transform/new_icon.h"

namespace tsl {

class MainWindow;
class ResolutionList;

// The dialogs the lifecycle runs; tests answer them in place of a user.
struct DocumentDialogs {
  std::function<MessageAnswer(MessageKind kind, const QString& text)> message;
  std::function<std::optional<QString>(const QString& folder)> chooseOpen;
  std::function<std::optional<QString>(const QString& path, bool& compress)> chooseSave;
  std::function<std::optional<NewIconRequest>()> askNewIcon;
};

inline constexpr char kEditFailedText[] = "The selected icon could not be edited.";

class DocumentLifecycle : public QObject {
 public:
  // Installs the handlers of commands 50-52, 63-65, 101, 181+, 400-407 and messages 1070 and
  // 1071 on `window`, and reads the recent-file list from `recentFile`.
  DocumentLifecycle(MainWindow& window, ResolutionList& list, std::filesystem::path recentFile);
  ~DocumentLifecycle() override;  // writes the recent-file list back when it changed

  DocumentDialogs dialogs;

  void newIcon();
  void chooseAndOpen();
  void openFile(const QString& path);
  void closeDocument();
  bool save();
  bool saveAs();
  // The unsaved-changes question: true when the operation that asked may go on. A save chosen
  // here that fails stops it, so the changes are not lost.
  bool saveChangesFirst();

  // Double click: edit the row unless it is already edited.
  void editRowByUser(int row);
  // After a tool changed the working planes.
  void storeBack();
  void deleteResolution();
  void completeResolutions();
  void createResolution(int row);

  ResolutionList& list() const { return list_; }
  const RecentFileList& recentFiles() const { return recent_; }
  void chooseRecent(int index);
  bool writeRecentFiles() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addRecent(const std::string& path);
  void rebuildRecentMenu();
  bool writeDocument();
  void showDocument();
  bool editRow(int row);
  void resetZoom();
  void refreshPanels();
  void playSound();

  MainWindow& window_;
  ResolutionList& list_;
  std::filesystem::path recentFile_;
  RecentFileList recent_;
  bool recentChanged_ = false;  // the file is only rewritten when there is news for it
  std::vector<QObject*> recentItems_;  // the separator and the items of the File menu
};

}  // namespace tsl
