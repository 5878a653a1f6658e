#pragma once
// Start-up and shutdown of the editor in their fixed order.
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "config/preferences.h"

namespace tsl {

struct ShellContext;
class MainWindow;

inline constexpr char kFamilyProgram[] = "TESSAL.EXE";
inline constexpr char kFamilyMissingText[] =
    "The Tessaline executable file TESSAL.EXE cannot be found.";

struct StartupOptions {
  QStringList arguments;       // the command line after the program's name
  QString programFolder;       // empty: the folder of the running program
  QString currentFolder;       // empty: the current folder
  QString programFilesFolder = QStringLiteral("/opt");
  std::function<void(Preferences&)> loadPreferences;      // empty: the settings files
  // Given the preferences as start-up left them and as they are now; empty: the settings file.
  std::function<void(const Preferences& atStart, const Preferences& now)> saveSettings;
  bool showWindow = true;
};

// Where the family bundle is looked for: a configured ApplicationPath alone; with none (or the
// current folder, which is what an absent key reads as) the current folder, then the
// program's own folder, then the installed data folder. Empty when it is in none of them.
QString findFamilyBundle(const QString& applicationPath, const QString& currentFolder,
                         const QString& programFolder, const QString& dataFolder = {});

// The editor's own files, each folder ending in '/': beside the program in a build tree,
// else where the installation put them relative to the program (share/ and lib/ beside bin/).
struct ProgramFiles {
  QString data;     // html/ with the manual, and the family bundle
  QString plugins;  // theme/ with the theme libraries
};
ProgramFiles findProgramFiles(const QString& programFolder);

class Shell {
 public:
  explicit Shell(StartupOptions options);
  ~Shell();  // shutdown: the windows, the tips, the theme, the family bundle

  // Every step before the message loop. The messages it posts (a file to open, the banner,
  // Exit after a failure) are handled once the loop runs, in that order.
  void start();
  int run();

  ShellContext& context() { return *context_; }
  MainWindow& mainWindow() { return *main_; }

 private:
  void loadFamilyBundle();

  StartupOptions options_;
  ProgramFiles files_;
  std::unique_ptr<ShellContext> context_;
  std::unique_ptr<MainWindow> main_;
  QString bundle_;  // registered resource file, empty when none
};

}  // namespace tsl
