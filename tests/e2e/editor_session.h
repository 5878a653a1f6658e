#pragma once
// The real editor on a virtual display of its own with a window manager, for end-to-end tests.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "theme/theme.h"
#include "theme/theme_api.h"
#include "document/document_fixture.h"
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

// Whether Xvfb, openbox, xdotool or one of `more` is not installed.
inline bool peerToolsMissing(std::initializer_list<const char*> more = {}) {
  for (std::initializer_list<const char*> tools : {std::initializer_list<const char*>{"Xvfb", "openbox", "xdotool"}, more})
    for (const char* tool : tools)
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
  // Writes `text` as the editor's settings file; the editor reads it at its start.
  // A file opens at 100 % here unless the text says otherwise: the tests find pixels on the
  // screen at known zooms (zoom to fit at Open has tests of its own).
  bool writeSettings(const char* text) {
    QDir(config.path()).mkpath(QStringLiteral("Velmara"));
    QFile ini(config.path() + QStringLiteral("/Velmara/TSL Icon Editor Lumo 11.ini"));
    QByteArray bytes(text);
    if (!bytes.contains("ViewFitAtOpen")) bytes += "ViewFitAtOpen = 0\n";
    return ini.open(QIODevice::WriteOnly) && ini.write(bytes) == bytes.size();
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

// The canvas's top left corner, inside its frame: from the image's origin on `shot`, left and up
// over the grey margins that centre a smaller image. Where the image fills an axis, its origin.
inline QPoint canvasCorner(const QImage& shot, QPoint origin) {
  if (origin.x() < 1 || origin.y() < 1) return origin;
  const QRgb grey = shot.pixel(origin.x() - 1, origin.y());
  if (shot.pixel(origin.x(), origin.y() - 1) != grey) return origin;  // a margin on one side only
  int x = origin.x(), y = origin.y();
  while (x > 0 && shot.pixel(x - 1, origin.y()) == grey) --x;
  while (y > 0 && shot.pixel(origin.x(), y - 1) == grey) --y;
  return {x, y};
}

// Button `tool` of the toolbox, which stands left of the canvas (`canvas` is its top left corner),
// by the built-in theme's metrics.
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

// Where the screen first shows `colour` now (the image moves when a zoom centres it anew).
inline QPoint findOnScreen(const EditorSession& session, QRgb colour) {
  return findColour(screenshot(session.env, session.config.path() + QStringLiteral("/now.png")), colour);
}

// An icon written into the session's folder and opened from the command line, its window active.
struct OpenedIcon {
  QString window;  // empty when the editor did not show the icon
  QPoint canvas{-1, -1};  // where the screen first shows `origin`, row by row
  QPoint corner{-1, -1};  // the canvas's top left corner
  std::filesystem::path icon;
  tsl::fixture::Bytes before;  // the file as written, to see when a save changed it
};

// Success when the editor shows the icon and its canvas was found on the screen.
inline ::testing::AssertionResult shown(const OpenedIcon& o) {
  if (o.window.isEmpty()) return ::testing::AssertionFailure() << "the icon was not opened";
  if (o.canvas.x() < 0) return ::testing::AssertionFailure() << "the image is not on the canvas";
  return ::testing::AssertionSuccess();
}

// `settings` as the settings file, `document` as `name`, the editor started on it. `origin` is
// the colour of image pixel (0, 0), which must be the first place on the screen to show it.
inline OpenedIcon openIcon(EditorSession& session, const char* settings, const tsl::IconDocument& document,
                           const QString& name, QRgb origin) {
  OpenedIcon out;
  if (!session.writeSettings(settings)) return out;
  out.icon = (session.config.path() + u'/' + name).toStdString();
  tsl::test::writeDocument(out.icon, document);
  out.before = tsl::fixture::readFile(out.icon);
  const QString title = QStringLiteral("Tessaline Icon Editor Lumo \\[ %1 \\]").arg(name);
  out.window = session.start({QString::fromStdString(out.icon.string())}, title);
  if (out.window.isEmpty()) return out;
  xdotool(session.env, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), out.window});
  QThread::msleep(500);
  // The window may still be taking its size, which centres the image anew: the image's place
  // counts once two screenshots agree on it.
  QImage shot;
  for (int attempt = 0; attempt < 10; ++attempt) {
    shot = screenshot(session.env, session.config.path() + QStringLiteral("/start.png"));
    const QPoint at = findColour(shot, origin);
    if (at == out.canvas && at.x() >= 0) break;
    out.canvas = at;
    QThread::msleep(300);
  }
  out.corner = canvasCorner(shot, out.canvas);
  return out;
}

// A 32 x 32 icon (slot 5) whose pixel (x, y) is `pixel(x, y)`.
template <typename F>
tsl::IconDocument iconOf(F pixel) {
  tsl::PackedBitmap b = *tsl::PackedBitmap::create(32, 32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) b.setPixel(x, y, pixel(x, y));
  tsl::IconDocument document;
  document.slots[5] = *tsl::IconImage::fromBitmap32(b);
  return document;
}

}  // namespace tsl::e2e
