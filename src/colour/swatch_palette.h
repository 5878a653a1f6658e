#pragma once
// The swatch palette: every named colour as a small swatch in a borderless popup above the
// colour button, for a quick pick with Shift held.
#include <cstdint>
#include <optional>

#include <QFrame>
#include <QTimer>

#include "colour/colour_table.h"

class QLabel;
class QListWidget;
class QEventLoop;

namespace tsl {

inline constexpr char kSwatchPaletteName[] = "SwatchPalette";

class SwatchPalette : public QFrame {
 public:
  // `tipDelay` is the file-tip delay in milliseconds.
  SwatchPalette(const ColourTable& table, int tipDelay, QWidget* parent = nullptr);
  ~SwatchPalette() override;

  // Places the palette by `anchor` (global coordinates) on its screen.
  void placeBy(const QRect& anchor);
  // Shows it and waits until a swatch is chosen (its colour) or it closes.
  std::optional<std::uint32_t> run();
  void choose(int index);  // ends the palette with that entry's colour

  QListWidget* list() const { return list_; }
  QLabel* tip() const { return tip_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void showTip();

  ColourTable table_;
  QListWidget* list_;
  QLabel* tip_;
  QTimer tipTimer_;
  int tipIndex_ = -1;
  std::optional<std::uint32_t> chosen_;
  QEventLoop* loop_ = nullptr;
};

}  // namespace tsl
