#include "app/resolution_list.h"

#include <algorithm>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "app/resolution_edit.h"
#include "app/shell_document.h"
#include "app/toolbar_window.h"
#include "platform/messages.h"

namespace tsl {
namespace {

constexpr int kTextHeight = 16;
constexpr int kThumbTop = 4, kThumbBottom = 20;
constexpr int kThumbMax = 128;

QImage toImage(const PackedBitmap& bmp24) {
  QImage image(bmp24.width(), bmp24.height(), QImage::Format_RGB888);
  for (int y = 0; y < bmp24.height(); ++y) {
    const std::uint8_t* s = bmp24.row(y);
    std::uint8_t* d = image.scanLine(y);
    for (int x = 0; x < bmp24.width(); ++x, s += 3, d += 3) d[0] = s[2], d[1] = s[1], d[2] = s[0];
  }
  return image;
}

class RowPainter : public QStyledItemDelegate {
 public:
  RowPainter(const ShellDocument& doc, QObject* parent) : QStyledItemDelegate(parent), doc_(doc) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {option.rect.width(), ResolutionList::rowHeight(index.row())};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    if (doc_.dragging || row < 0 || row >= kSlotCount) return;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Dark) : Qt::white;
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, background);

    p->setPen(selected ? Qt::white : Qt::black);
    p->setFont(option.font);
    const QRect textBox(r.left(), r.bottom() + 1 - kTextHeight, r.width(), kTextHeight);
    const QString text = p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, textBox.width());
    p->drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, text);

    const ResolutionSlot& slot = kResolutionSlots[row];
    const QRect area = r.adjusted(0, kThumbTop, 0, -kThumbBottom);
    QRect box(0, 0, std::min(slot.width, kThumbMax), std::min(slot.height, kThumbMax));
    box.moveCenter(area.center());
    if (const auto& image = doc_.icon.slots[row]) {
      const Rgb bg{static_cast<std::uint8_t>(background.red()), static_cast<std::uint8_t>(background.green()),
                   static_cast<std::uint8_t>(background.blue())};
      if (auto composed = composeOver(*image, bg)) p->drawImage(box, toImage(*composed));
    } else {
      p->fillRect(box, Qt::white);
      p->fillRect(box, QBrush(QColor(0x20, 0x20, 0x20), Qt::FDiagPattern));
      p->setPen(Qt::black);
      p->drawRect(box.adjusted(0, 0, -1, -1));
    }
    p->restore();
  }

 private:
  const ShellDocument& doc_;
};

}  // namespace

ResolutionList::ResolutionList(ShellDocument& doc, QObject* commandTarget, QWidget* parent)
    : QListWidget(parent), doc_(doc), commandTarget_(commandTarget) {
  setItemDelegate(new RowPainter(doc_, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTextElideMode(Qt::ElideRight);
}

int ResolutionList::rowHeight(int row) {
  if (row < 0 || row >= kSlotCount) return 0;
  return std::min(kResolutionSlots[row].height, kThumbMax) + 24;
}

void ResolutionList::fill() {
  clear();
  for (const ResolutionSlot& slot : kResolutionSlots)
    addItem(QStringLiteral("%1 x %2, %3 bits").arg(slot.width).arg(slot.height).arg(slot.depth));
}

std::unique_ptr<QMenu> ResolutionList::contextMenu(int row) {
  if (row < 0 || row >= count()) return nullptr;
  doc_.contextRow = row;
  auto menu = std::make_unique<QMenu>(window());
  auto add = [&](const QString& text, int command, bool enabled) {
    QAction* a = menu->addAction(text);
    a->setData(command);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, [this, command] { postCommand(commandTarget_, command); });
  };
  add(QLatin1String(kDeleteResolutionText), cmd::kDeleteResolution,
      canDeleteResolution(doc_.icon, row, doc_.editedRow));
  add(QLatin1String(kCompleteResolutionsText), cmd::kCompleteResolutions, canCompleteResolutions(doc_.icon));
  menu->addSeparator();
  for (int i = 0; i < kSlotCount; ++i) {
    if (i == row) continue;
    const ResolutionSlot& slot = kResolutionSlots[i];
    add(QStringLiteral("Create resolution %1 x %2").arg(slot.width).arg(slot.height),
        cmd::kCreateResolutionFirst + i, true);
  }
  return menu;
}

// The selection shows the edited row; a right click only points at a row for the menu.
void ResolutionList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QListWidget::mousePressEvent(event);
}

void ResolutionList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    const QPoint at = event->position().toPoint();
    if (auto menu = contextMenu(indexAt(at).row())) {
      const QPoint global = event->globalPosition().toPoint();
      menu->exec(global - QPoint(menu->sizeHint().width() / 2, menu->sizeHint().height() / 2));
    }
  }
  QListWidget::mouseReleaseEvent(event);
}

}  // namespace tsl
