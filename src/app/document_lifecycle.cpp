#include "app/document_lifecycle.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include "app/document_load.h"
#include "app/document_names.h"
#include "app/main_window.h"
#include "app/open_dialog.h"
#include "app/resolution_edit.h"
#include "app/resolution_list.h"
#include "app/save_dialog.h"
#include "app/shell_colours.h"
#include "app/shell_context.h"
#include "app/side_windows.h"
#include "document/working_undo.h"
#include "app/toolbar_window.h"
#include "app/toolbox_window.h"
#include "common/manual_launcher.h"
#include "config/folders.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "platform/special_folders.h"
#include "transform/new_icon_dialog.h"

namespace tsl {
namespace {

constexpr int kListDoubleClick = 2;

// The wait cursor for as long as a file operation runs, whichever way it ends.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

QString nameOf(const std::string& path) { return QString::fromStdString(std::string(fileNameOf(path))); }

// "Error writing file /a/b.ico: No space left on device": the code's text, the file, and the
// system's reason when it left one.
QString saveErrorText(GraphicError code, const std::string& path, int systemError) {
  QString text = QStringLiteral("%1 %2").arg(QLatin1String(graphicErrorText(code)), QString::fromStdString(path));
  if (systemError != 0) text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemError));
  return text;
}

}  // namespace

DocumentLifecycle::DocumentLifecycle(MainWindow& window, ResolutionList& list,
                                     std::filesystem::path recentFile)
    : QObject(),
      window_(window),
      list_(list),
      recentFile_(std::move(recentFile)),
      recent_(window.shell().prefs.family.rememberFileHistoryCount) {
  dialogs.message = [this](MessageKind kind, const QString& text) {
    return showMessage(&window_, kind, text).answer;
  };
  dialogs.chooseOpen = [this](const QString& folder) { return chooseIconToOpen(&window_, folder); };
  dialogs.chooseSave = [this](const QString& path, bool& compress) {
    return chooseSaveName(&window_, path, compress);
  };
  dialogs.askNewIcon = [this] {
    ShellContext& shell = window_.shell();
    return askForNewIcon(&window_, shell.prefs, [&shell, this] {
      openDocument(&window_, shell.manualPath(), QStringLiteral("#NEW"),
                   shell.prefs.family.documentBrowserPath, shell.prefs.family.documentBrowserFlags,
                   shell.browser);
    }, shellColourChooser(shell, &window_));
  };

  window_.hooks.openFile = [this](const QString& path) { openFile(path); };
  window_.hooks.closeDocument = [this] { closeDocument(); };
  window_.setCommandHandler(cmd::kNew, [this](int, int) { newIcon(); });
  window_.setCommandHandler(cmd::kOpen, [this](int, int) { chooseAndOpen(); });
  window_.setCommandHandler(cmd::kSave, [this](int, int) { save(); });
  window_.setCommandHandler(cmd::kSaveAs, [this](int, int) { saveAs(); });
  window_.setCommandHandler(cmd::kDeleteResolution, [this](int, int) { deleteResolution(); });
  window_.setCommandHandler(cmd::kCompleteResolutions, [this](int, int) { completeResolutions(); });
  window_.setCommandHandler(cmd::kCreateResolutionFirst, [this](int command, int) {
    createResolution(command - cmd::kCreateResolutionFirst);
  });
  window_.setCommandHandler(cmd::kRecentFirst,
                            [this](int command, int) { chooseRecent(command - cmd::kRecentFirst); });
  window_.setCommandHandler(cmd::kResolutionList, [this](int, int notification) {
    if (notification == kListDoubleClick) editRowByUser(list_.requestedRow());
  });

  window_.setAcceptDrops(true);
  window_.installEventFilter(this);

  loadRecentFiles(recent_, recentFile_);
  rebuildRecentMenu();
}

DocumentLifecycle::~DocumentLifecycle() {
  if (recentChanged_) writeRecentFiles();
}

bool DocumentLifecycle::writeRecentFiles() const { return saveRecentFiles(recent_, recentFile_); }

// --- the unsaved-changes question -------------------------------------------------------

bool DocumentLifecycle::saveChangesFirst() {
  ShellDocument& doc = window_.document();
  if (!doc.modified()) return true;
  const QString text =
      QStringLiteral("The document %1 has not been saved.\n\nDo you wish to save it before closing?")
          .arg(nameOf(doc.path()));
  switch (dialogs.message(MessageKind::YesNoCancel, text)) {
    case MessageAnswer::Yes: return save();
    case MessageAnswer::No: return true;
    default: return false;
  }
}

// --- New, open, close --------------------------------------------------------------------

void DocumentLifecycle::newIcon() {
  if (!saveChangesFirst()) return;
  const auto request = dialogs.askNewIcon();
  if (!request) return;
  ShellDocument& doc = window_.document();
  if (doc.open) closeDocument();
  list_.fill();
  buildNewIconImages(*request, [&](IconImage& image) { return storeImage(doc.icon, std::move(image)); });
  doc.icon.fileName = untitledPath(window_.shell().prefs.openPath, documentsFolder());
  doc.icon.modified = false;
  doc.named = false;
  doc.open = true;
  showDocument();
  sendMessage(window_.toolbox(), msg::kChooseTool, 0);
  sendMessage(&window_, msg::kUpdateCommands);
}

void DocumentLifecycle::chooseAndOpen() {
  ShellContext& shell = window_.shell();
  shell.launchedWithFile = false;
  const auto chosen = dialogs.chooseOpen(QString::fromStdString(openFolder(shell.prefs)));
  if (!chosen || chosen->isEmpty()) return;
  setOpenFolderFromFile(shell.prefs, chosen->toStdString());
  sendMessage(&window_, msg::kOpenFile, 0, 0, *chosen);
}

void DocumentLifecycle::openFile(const QString& requested) {
  ShellContext& shell = window_.shell();
  // Only the open the command line asked for ends the program when it fails.
  const bool fromCommandLine = shell.launchedWithFile;
  shell.launchedWithFile = false;
  if (!saveChangesFirst() || requested.isEmpty()) {
    sendMessage(&window_, msg::kUpdateCommands);
    return;
  }
  // Stored absolute, so that the recent-file list means the same from any folder.
  const std::string path = absolutePath(requested.toStdString());
  const QString name = nameOf(path);

  // The file is read aside; the open document goes only once there is one to replace it.
  IconDocument loaded;
  LoadOutcome outcome;
  bool picture = false;
  {
    WaitCursor wait;
    const FileKind kind = sniffFileKind(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      // A folder, pipe or device is no icon, and reading a pipe would never end.
      outcome.error = GraphicError::ErrorOpeningFile;
    } else if (kind == FileKind::Png) {
      picture = true;
      if (auto made = documentFromPicture(path, outcome.error)) loaded = std::move(*made);
    } else {
      outcome = loadIconDocument(path, loaded, [&](int read, int possible) {
        const QString text = QStringLiteral(
                                 "%1 of a possible %2 resolutions were read from %3.\n\nDo you want to "
                                 "promote lower-color-depth images to full alpha if they exist in %4?")
                                 .arg(read)
                                 .arg(possible)
                                 .arg(name, name);
        QApplication::setOverrideCursor(Qt::ArrowCursor);  // a question is no time to wait
        const bool yes = dialogs.message(MessageKind::YesNo, text) == MessageAnswer::Yes;
        QApplication::restoreOverrideCursor();
        return yes;
      });
    }
  }
  // A file with nothing the document can hold opens nothing: there would be no image to show,
  // and saving it would write an empty icon over the file.
  if (outcome.error != GraphicError::Ok || loaded.imageCount() == 0) {
    const char* reason = outcome.error != GraphicError::Ok ? graphicErrorText(outcome.error)
                                                           : "it holds no image of a size this editor keeps";
    const QString text = QStringLiteral("Cannot open %1: %2").arg(QString::fromStdString(path), QLatin1String(reason));
    if (fromCommandLine) std::fprintf(stderr, "%s: %s\n", path.c_str(), reason);
    dialogs.message(MessageKind::Ok, text);
    if (fromCommandLine) postCommand(&window_, cmd::kExit);
    sendMessage(&window_, msg::kUpdateCommands);
    return;
  }

  ShellDocument& doc = window_.document();
  if (doc.open) closeDocument();
  list_.fill();
  doc.icon.slots = std::move(loaded.slots);
  doc.open = true;
  sendMessage(window_.toolbox(), msg::kChooseTool, 0);
  if (picture) {
    // A new untitled icon, unsaved, so that Save asks for its name.
    doc.icon.fileName = untitledPath(shell.prefs.openPath, documentsFolder());
    doc.icon.modified = true;
    doc.named = false;
  } else {
    doc.icon.fileName = path;
    addRecent(path);
    doc.icon.modified = false;
    doc.named = true;
  }
  showDocument();
  sendMessage(&window_, msg::kUpdateCommands);
  const std::string leftOut = leftOutText(outcome.leftOut);
  if (!leftOut.empty()) dialogs.message(MessageKind::Ok, QString::fromStdString(leftOut));
}

void DocumentLifecycle::showDocument() {
  ShellDocument& doc = window_.document();
  window_.updateTitle();
  sendMessage(window_.settingsWindow(), msg::kRefreshSettings);
  list_.viewport()->update();
  resetZoom();
  editRow(firstImageRow(doc.icon));
  refreshPanels();
}

void DocumentLifecycle::closeDocument() {
  ShellDocument& doc = window_.document();
  if (doc.activeToolWindow) sendMessage(doc.activeToolWindow, msg::kPutSelectionDown);
  sendMessage(window_.toolbox(), msg::kChooseTool, 0);
  doc.open = false;
  clearUndo(doc);
  doc.colourPlane.reset();
  doc.alphaPlane.reset();
  doc.displayCache.reset();
  doc.editedRow = -1;
  doc.contextRow = -1;
  doc.icon.clear();
  doc.icon.modified = false;
  list_.clear();
  refreshPanels();
  sendMessage(window_.editorWindow(), msg::kEditorRedraw, 1);
  window_.updateTitle();
  sendMessage(window_.settingsWindow(), msg::kRefreshSettings);
  sendMessage(&window_, msg::kUpdateCommands);
}

void DocumentLifecycle::refreshPanels() {
  window_.toolbox()->setDocumentOpen(window_.document().open);
  sendMessage(window_.settingsWindow(), msg::kRefreshSettings);
}

void DocumentLifecycle::resetZoom() {
  window_.document().zoomIndex = 0;
  if (ToolbarWindow* bar = window_.toolbar()) bar->zoomBox()->setCurrentIndex(0);
}

// --- saving ------------------------------------------------------------------------------

bool DocumentLifecycle::save() {
  ShellDocument& doc = window_.document();
  if (!doc.open) return false;
  if (isUntitled(doc.path())) return saveAs();
  return writeDocument();
}

bool DocumentLifecycle::writeDocument() {
  ShellDocument& doc = window_.document();
  ShellContext& shell = window_.shell();
  putWorkingImageBack(doc);
  GraphicError result;
  int systemError = 0;
  {
    WaitCursor wait;
    errno = 0;
    result = writeIconFile(doc.path(), DocumentImageSource(doc.icon), shell.prefs.compressIcons != 0);
    systemError = errno;
  }
  if (result != GraphicError::Ok) {
    dialogs.message(MessageKind::Ok, saveErrorText(result, doc.path(), systemError));
    return false;
  }
  doc.icon.modified = false;
  doc.open = true;
  window_.updateTitle();
  sendMessage(window_.settingsWindow(), msg::kRefreshSettings);
  if (shell.prefs.playChangeFolderSound) playSound();
  return true;
}

bool DocumentLifecycle::saveAs() {
  ShellDocument& doc = window_.document();
  if (!doc.open) return false;
  ShellContext& shell = window_.shell();
  bool compress = shell.prefs.compressIcons != 0;
  const auto chosen = dialogs.chooseSave(QString::fromStdString(doc.path()), compress);
  shell.prefs.compressIcons = compress ? 1 : 0;
  if (!chosen || chosen->isEmpty()) return false;

  // A failed save keeps the document as it was, its name included.
  const std::string previousPath = doc.path();
  const bool previousNamed = doc.named;
  const std::string previousFolder = shell.prefs.openPath;
  const std::string path = chosen->toStdString();
  setOpenFolderFromFile(shell.prefs, path);
  doc.icon.fileName = path;
  doc.named = true;
  // Written straight away: going through Save would ask again for a name chosen as "untitled.ico".
  if (!writeDocument()) {
    doc.icon.fileName = previousPath;
    doc.named = previousNamed;
    shell.prefs.openPath = previousFolder;
    window_.updateTitle();
    return false;
  }
  addRecent(path);
  return true;
}

// --- the resolution list -----------------------------------------------------------------

bool DocumentLifecycle::editRow(int row) {
  ShellDocument& doc = window_.document();
  if (!tsl::editRow(doc, row)) return false;
  postMessage(window_.editorWindow(), msg::kEditorNewImage);
  list_.setCurrentRow(row);
  list_.viewport()->update();
  return true;
}

void DocumentLifecycle::editRowByUser(int row) {
  ShellDocument& doc = window_.document();
  if (!doc.open || row == doc.editedRow) return;
  resetZoom();
  if (editRow(row)) {
    playSound();
    return;
  }
  list_.setCurrentRow(doc.editedRow);  // the highlight stays with the edited row
  dialogs.message(MessageKind::Ok, QString::fromLatin1(kEditFailedText));
}

void DocumentLifecycle::storeBack() {
  ShellDocument& doc = window_.document();
  const bool wasModified = doc.modified();
  if (tsl::storeBack(doc)) list_.update(list_.model()->index(doc.editedRow, 0));
  if (!wasModified) window_.updateTitle();
}

void DocumentLifecycle::deleteResolution() {
  ShellDocument& doc = window_.document();
  const int row = doc.contextRow;
  // The menu grays the choice, and the rule holds for a command that arrives any other way.
  if (canDeleteResolution(doc.icon, row, doc.editedRow)) tsl::deleteResolution(doc.icon, row);
  list_.viewport()->update();
  doc.contextRow = -1;
  window_.updateTitle();
}

void DocumentLifecycle::completeResolutions() {
  ShellDocument& doc = window_.document();
  const int made = tsl::completeResolutions(doc.icon, doc.contextRow);
  list_.viewport()->update();
  doc.contextRow = -1;
  window_.updateTitle();
  if (made > 0) playSound();
}

void DocumentLifecycle::createResolution(int row) {
  ShellDocument& doc = window_.document();
  const int source = doc.contextRow;
  // Over the edited row, the planes are reloaded: storing the old ones back would undo it.
  const bool made = tsl::createResolution(doc.icon, source, row);
  if (made && row == doc.editedRow) {
    doc.colourPlane.reset();
    doc.alphaPlane.reset();
    tsl::editRow(doc, row);
    postMessage(window_.editorWindow(), msg::kEditorNewImage);
  }
  list_.viewport()->update();
  doc.contextRow = -1;
  window_.updateTitle();
  if (made) playSound();
}

void DocumentLifecycle::playSound() { window_.shell().playConfirmationSound(); }

// --- recent files ------------------------------------------------------------------------

void DocumentLifecycle::addRecent(const std::string& path) {
  if (!recent_.add(path, currentStamp())) return;
  recentChanged_ = true;
  rebuildRecentMenu();
}

void DocumentLifecycle::chooseRecent(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.entries().size())) return;
  const std::string path = recent_.entries()[index].path;
  // A successful open moves the entry to the top; one whose file has gone leaves the list
  // (the open says why). A cancelled question keeps it where it was.
  sendMessage(&window_, msg::kOpenFile, 0, 0, QString::fromStdString(path));
  if (regularFileExists(path)) return;
  const auto& entries = recent_.entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].path == path) {
      recent_.take(static_cast<int>(i));
      recentChanged_ = true;
      rebuildRecentMenu();
      return;
    }
}

void DocumentLifecycle::rebuildRecentMenu() {
  QAction* exit = window_.menuAction(cmd::kExit);
  auto* menu = exit ? qobject_cast<QMenu*>(exit->parent()) : nullptr;
  if (!menu) return;
  for (QObject* item : recentItems_) delete item;
  recentItems_.clear();
  if (recent_.entries().empty()) return;
  QAction* separator = menu->addSeparator();
  separator->setData(cmd::kRecentSeparator);
  recentItems_.push_back(separator);
  for (std::size_t i = 0; i < recent_.entries().size(); ++i) {
    const int command = cmd::kRecentFirst + static_cast<int>(i);
    // Numbered for the keyboard; an "&" of the path is shown, not taken as a mnemonic.
    QString path = QString::fromStdString(recent_.entries()[i].path);
    path.replace(u'&', QStringLiteral("&&"));
    const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QAction* item = menu->addAction(number + u' ' + path);
    item->setData(command);
    connect(item, &QAction::triggered, &window_, [this, command] { postCommand(&window_, command); });
    recentItems_.push_back(item);
  }
}

// --- dropping a file on the window -------------------------------------------------------

bool DocumentLifecycle::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  // Only an icon or a PNG picture is taken; anything else gets the refusing cursor.
  auto localFile = [](const QMimeData* data) -> QString {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
      if (url.isLocalFile()) {
        const QString file = url.toLocalFile();
        return sniffFileKind(file.toStdString()) == FileKind::Other ? QString() : file;
      }
    return {};
  };
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDropEvent*>(event);
      if (localFile(e->mimeData()).isEmpty()) return false;
      e->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      const QString file = localFile(e->mimeData());
      if (file.isEmpty()) return false;
      e->acceptProposedAction();
      // As Open does; posted so that the file manager is not kept waiting on our questions.
      window_.shell().launchedWithFile = false;
      setOpenFolderFromFile(window_.shell().prefs, file.toStdString());
      postMessage(&window_, msg::kOpenFile, 0, 0, file);
      return true;
    }
    default: return false;
  }
}

}  // namespace tsl
