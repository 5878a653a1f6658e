#pragma once
// The real editor on a virtual display of its own with a window manager, for end-to-end tests.
#include <algorithm>
#include <filesystem>

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "common/theme.h"
#include "common/theme_api.h"
#include "icon/ico_fixture.h"

namespace tsl::e2e {

class VirtualDisplay {
 public:
  // Xvfb chooses a free display number itself and writes it to its standard output, so that
  // tests running side by side never share a display.
  bool start() {
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted(5000)) return false;
    QByteArray number;
    while (!number.contains('\n') && xvfb_.waitForReadyRead(10000)) number += xvfb_.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    wm_.setProcessEnvironment(environment());
    wm_.start(QStringLiteral("openbox"), {});
    if (!wm_.waitForStarted(5000)) return false;
    QThread::msleep(500);
    return true;
  }
  ~VirtualDisplay() {
    for (QProcess* p : {&wm_, &xvfb_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(3000)) p->kill();
      p->waitForFinished(1000);
    }
  }
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
  }

 private:
  QString display_;
  QProcess xvfb_, wm_;
};

// xdotool on the display; its output, or empty after a failure or `timeoutMs`. A search gives
// up when a window vanishes under it (a dialog closing), so searches are repeated until they
// find something.
inline QString xdotool(const QProcessEnvironment& env, const QStringList& args, int timeoutMs = 15000) {
  QElapsedTimer clock;
  clock.start();
  const bool search = !args.isEmpty() && args.front() == QLatin1String("search");
  for (;;) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    const int left = std::max<int>(timeoutMs - static_cast<int>(clock.elapsed()), 1);
    if (!p.waitForFinished(left)) {
      p.kill();
      p.waitForFinished();
      return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (!search || !out.isEmpty() || clock.elapsed() >= timeoutMs) return out;
    QThread::msleep(100);
  }
}

inline bool peerToolsMissing() {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return true;
  return false;
}

// The editor on a display of its own with a configuration folder of its own.
class EditorSession {
  VirtualDisplay display_;  // outlives the editor

 public:
  bool prepare() {
    if (!display_.start() || !config.isValid()) return false;
    env = display_.environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    return true;
  }
  // Starts the editor (the build's, or `program`), closes the first-start banner with Return (Close is its default button)
  // and returns the id of the main window whose title matches `title`, or empty.
  QString start(const QStringList& args, const QString& title,
                const QString& program = QStringLiteral(TSL_BIN_DIR "/tessaline-icon-editor")) {
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(config.path());
    editor.start(program, args);
    if (!editor.waitForStarted(5000)) return {};
    const QString banner = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                         QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         QStringLiteral("^Glazewick$")});
    if (banner.isEmpty()) return {};
    xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), banner.section(u'\n', 0, 0)});
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
    const QString main = xdotool(env, {QStringLiteral("search"), QStringLiteral("--sync"),
                                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    return main.section(u'\n', 0, 0);
  }
  // Activates the window and presses the keys.
  void press(const QString& window, const QString& keys) {
    xdotool(env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool(env, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
  }

  // Ctrl+S until the file at `path` differs from `before` (the first keys may come before the
  // window takes them), then ends the editor; true when the file was written.
  bool saveAndQuit(const QString& window, const std::filesystem::path& path, const tsl::fixture::Bytes& before) {
    bool written = false;
    for (int attempt = 0; attempt < 5 && !written; ++attempt) {
      press(window, QStringLiteral("ctrl+s"));
      for (int i = 0; i < 30 && !written; ++i) {
        QThread::msleep(100);
        written = tsl::fixture::readFile(path) != before;
      }
    }
    quit();
    return written;
  }
  void quit() {
    editor.terminate();
    if (!editor.waitForFinished(5000)) editor.kill();
    editor.waitForFinished();
  }

  QTemporaryDir config;
  QProcessEnvironment env;
  QProcess editor;
};

// The screen as an image, taken with ImageMagick's import on the session's display.
inline QImage screenshot(const QProcessEnvironment& env, const QString& file) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
  if (!p.waitForFinished(15000)) return {};
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The first screen point, row by row, that shows `colour`; (-1, -1) when none does.
inline QPoint findColour(const QImage& shot, QRgb colour) {
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) return {x, y};
  return {-1, -1};
}

// Button `tool` of the toolbox, which stands left of the editor, by the built-in theme's metrics.
inline QPoint toolButton(QPoint canvas, int tool) {
  const tsl::Theme theme;
  const int w = theme.metric(tsl::kMetricToolWidth), h = theme.metric(tsl::kMetricToolHeight);
  return {canvas.x() - 2 - w / 2, canvas.y() + tool * h + h / 2};
}

inline void moveTo(const QProcessEnvironment& env, QPoint at) {
  xdotool(env, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  QThread::msleep(200);
}

inline void clickAt(const QProcessEnvironment& env, QPoint at, const QString& button = QStringLiteral("1")) {
  moveTo(env, at);
  xdotool(env, {QStringLiteral("click"), button});
  QThread::msleep(500);
}

// A press at `from`, the mouse through `path` with the button down, and the release at its end.
inline void dragThrough(const QProcessEnvironment& env, QPoint from, std::initializer_list<QPoint> path) {
  moveTo(env, from);
  xdotool(env, {QStringLiteral("mousedown"), QStringLiteral("1")});
  QThread::msleep(200);
  for (QPoint p : path) moveTo(env, p);
  xdotool(env, {QStringLiteral("mouseup"), QStringLiteral("1")});
  QThread::msleep(300);
}

}  // namespace tsl::e2e
