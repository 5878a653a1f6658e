// A picture far larger than the icon pasted into the main window at 800 %: from the Paste command
// to the first frame shown, then an arrow key's nudge and a plain repaint of the canvas with the
// selection floating over it.
// Targets (median on the project machine): an 8000 x 8000 PNG shows within 1.5 s; a nudge and a
// repaint under 30 ms each; the paste's peak memory under 400 MiB beyond the picture's own planes
// (8000 x 8000 x 4 bytes, 244 MiB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "app/shell_context.h"
#include "app/toolbox_window.h"
#include "document/open_document.h"
#include "editor/editor_window.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "icon/ico_writer.h"
#include "icon/icon_image.h"
#include "icon/png_codec.h"
#include "ui/messages.h"

namespace {

using namespace tsl;

constexpr int kSide = 8000;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kPictureMiB = 4.0 * kSide * kSide / kMiB;  // its colour and alpha planes

// Peak resident memory since the last reset (getrusage follows the reset), and what is resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}
double residentMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

// Another program's 8000 x 8000 PNG: gradients in mid colours, a pattern that compresses
// as drawn art does, and partial alpha. Made once.
const QByteArray& bigPng() {
  static const QByteArray png = [] {
    auto picture = *PackedBitmap::create(kSide, kSide, 32);
    for (int y = 0; y < kSide; ++y) {
      std::uint8_t* p = picture.row(y);
      for (int x = 0; x < kSide; ++x, p += 4) {
        p[0] = static_cast<std::uint8_t>(30 + ((x >> 5) ^ (y >> 5)) % 160);  // blue
        p[1] = static_cast<std::uint8_t>(200 - y * 150 / kSide);              // green
        p[2] = static_cast<std::uint8_t>(10 + x * 200 / kSide);               // red
        p[3] = static_cast<std::uint8_t>((x + y) % 509 < 255 ? 255 : 40 + (x * 7 + y) % 200);
      }
    }
    const auto bytes = *encodePng(picture);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  }();
  return png;
}

void putPngOnClipboard() {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), bigPng());
  QGuiApplication::clipboard()->setMimeData(data);
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The main window with a 256 x 256 icon open at 800 %, its settings in a folder of its own.
struct PasteWindow {
  PasteWindow() {
    char folder[] = "/tmp/paste-bench-XXXXXX";
    dir = mkdtemp(folder);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    shell.prefs.openPath = dir.string() + "/";
    window = std::make_unique<MainWindow>(shell);
    window->resize(1200, 800);
    window->show();
    auto art = *PackedBitmap::create(256, 256, 32);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) art.setPixel(x, y, makePixel(x, y, 90, (x + 2 * y) & 0xFF));
    IconDocument icon;
    icon.slots[0] = *IconImage::fromBitmap32(art);
    writeIconFile(dir / "bench.ico", DocumentImageSource(icon), false);
    window->lifecycle().openFile(dir / "bench.ico");
    settle();
    editor().chooseZoom(3);
    settle();
  }
  ~PasteWindow() {
    window.reset();
    std::filesystem::remove_all(dir);
  }
  static void settle() {
    deliverQueuedCalls();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  EditorWindow& editor() { return *window->editorWindow(); }
  void paste() {
    postCommand(window.get(), cmd::kPaste);
    settle();
  }
  // What the screen shows next: the canvas and the floating selection over it, painted once.
  void show(PaintCounter& counter) {
    const int before = counter.paints;
    settle();
    if (counter.paints == before) editor().viewport()->repaint();
  }
  // Puts the selection down and leaves the selector, as choosing another tool does.
  void putDown() {
    window->toolbox()->chooseTool(tool::kEyedropper);
    settle();
  }

  std::filesystem::path dir;
  ShellContext shell;
  std::unique_ptr<MainWindow> window;
};

void BM_Paste8000At800(benchmark::State& state) {
  PasteWindow w;
  putPngOnClipboard();
  double peak = 0, added = 0;
  int paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.putDown();
    const double resident = residentMiB();
    resetPeak();
    PaintCounter counter;
    w.editor().viewport()->installEventFilter(&counter);
    state.ResumeTiming();
    w.paste();
    if (ToolWindow* tool = w.editor().activeTool()) tool->installEventFilter(&counter);
    w.show(counter);
    state.PauseTiming();
    w.editor().viewport()->removeEventFilter(&counter);
    if (!w.window->document().hasSelection()) state.SkipWithError("nothing was pasted");
    paints = counter.paints;
    peak = std::max(peak, peakMiB());
    added = std::max(added, peakMiB() - resident);
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = peak;
  state.counters["added_MiB"] = added;
  state.counters["beyond_picture_MiB"] = added - kPictureMiB;
  state.counters["paints"] = paints;
}
BENCHMARK(BM_Paste8000At800)->Unit(benchmark::kMillisecond)->Iterations(3);

// Right and left in turn, each shown before the next.
void BM_Nudge8000At800(benchmark::State& state) {
  PasteWindow w;
  putPngOnClipboard();
  w.paste();
  ToolWindow* tool = w.editor().activeTool();
  if (!tool || !w.window->document().hasSelection()) {
    state.SkipWithError("nothing was pasted");
    return;
  }
  PaintCounter counter;
  tool->installEventFilter(&counter);
  w.show(counter);
  const double resident = residentMiB();
  resetPeak();
  counter.paints = 0;
  bool right = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(tool, &press);
    w.show(counter);
    right = !right;
  }
  state.counters["added_MiB"] = peakMiB() - resident;
  state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Nudge8000At800)->Unit(benchmark::kMillisecond)->MinTime(2);

// The canvas and the selection painted again with nothing changed (an exposure, a scroll back).
void BM_Repaint8000At800(benchmark::State& state) {
  PasteWindow w;
  putPngOnClipboard();
  w.paste();
  if (!w.window->document().hasSelection()) {
    state.SkipWithError("nothing was pasted");
    return;
  }
  PaintCounter counter;
  w.editor().activeTool()->installEventFilter(&counter);
  w.editor().viewport()->repaint();
  const double resident = residentMiB();
  resetPeak();
  counter.paints = 0;
  for (auto _ : state) w.editor().viewport()->repaint();
  state.counters["added_MiB"] = peakMiB() - resident;
  state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Repaint8000At800)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
