#include "app/save_dialog.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/open_dialog.h"
#include "config/setting_ranges.h"
#include "document/document_kind.h"

namespace tsl {
namespace {

constexpr int kPerSizeItem = 3;

// The presets' box and one box per size held, kept in step both ways.
class StorageChoice {
 public:
  StorageChoice(QFileDialog& dialog, const RowStorage& storage) : storage_(storage) {
    auto* label = new QLabel(QLatin1String(kCompressIconsText), &dialog);
    presets_ = new QComboBox(&dialog);
    presets_->setObjectName(QStringLiteral("compressIcons"));
    presets_->setAccessibleName(QStringLiteral("Compress icons"));
    for (const char* text : kCompressionTexts) presets_->addItem(QString::fromUtf8(text));
    label->setBuddy(presets_);

    auto* sizesLabel = new QLabel(QLatin1String(kStoreAsPngText), &dialog);
    auto* sizes = new QWidget(&dialog);
    auto* row = new QHBoxLayout(sizes);
    row->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < kSlotCount; ++r) {
      if (!storage_[static_cast<std::size_t>(r)]) continue;
      const ResolutionSlot& slot = kResolutionSlots[static_cast<std::size_t>(r)];
      auto* box = new QCheckBox(QString::number(slot.width), sizes);
      box->setObjectName(QStringLiteral("png%1").arg(slot.width));
      box->setAccessibleName(QStringLiteral("PNG for %1 \u00d7 %2").arg(slot.width).arg(slot.height));
      box->setChecked(storage_[static_cast<std::size_t>(r)] == EntryStorage::Png);
      QObject::connect(box, &QCheckBox::toggled, box, [this, r](bool png) {
        storage_[static_cast<std::size_t>(r)] = png ? EntryStorage::Png : EntryStorage::Bitmap;
        showPreset();
      });
      boxes_.push_back({r, box});
      // The label's key reaches the first box without ticking it, as a buddy button would be.
      if (boxes_.size() == 1) sizes->setFocusProxy(box);
      row->addWidget(box);
    }
    row->addStretch(1);
    sizes->setFocusPolicy(Qt::ClickFocus);  // a label's key passes focus only to a focusable buddy
    sizesLabel->setBuddy(sizes);
    QObject::connect(presets_, &QComboBox::activated, presets_, [this](int choice) {
      if (choice == kPerSizeItem) return;
      storage_ = presetStorage(storage_, pngEntriesOf(choice));
      const QSignalBlocker quiet(presets_);
      for (const auto& [r, box] : boxes_) {
        const QSignalBlocker still(box);
        box->setChecked(storage_[static_cast<std::size_t>(r)] == EntryStorage::Png);
      }
      showPreset();
    });
    showPreset();
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      const int at = grid->rowCount();
      grid->addWidget(label, at, 0);
      grid->addWidget(presets_, at, 1);
      grid->addWidget(sizesLabel, at + 1, 0);
      grid->addWidget(sizes, at + 1, 1);
    }
  }

  const RowStorage& storage() const { return storage_; }

 private:
  // The preset the choices match, or the per-size item.
  void showPreset() { presets_->setCurrentIndex(presetOf(storage_).value_or(kPerSizeItem)); }

  RowStorage storage_;
  QComboBox* presets_ = nullptr;
  std::vector<std::pair<int, QCheckBox*>> boxes_;
};

}  // namespace

std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, RowStorage& storage) {
  QFileDialog dialog(parent, QStringLiteral("Save as"), currentPath);
  dialog.setObjectName(QStringLiteral("CommonSaveFileNameEx"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString icons = QStringLiteral("ICO files (*.ICO)"), cursors = QStringLiteral("CUR files (*.CUR)");
  dialog.setNameFilters({icons, cursors, QStringLiteral("All files (*)")});
  // The type chosen gives the name its suffix, typed or not: an icon saved as a cursor is one.
  const auto follow = [&dialog, cursors](const QString& filter) {
    const bool cursor = filter == cursors;
    const QString suffix = cursor ? QStringLiteral("cur") : QStringLiteral("ico");
    dialog.setDefaultSuffix(suffix);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      QString typed = name->text();
      if (typed.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive) || typed.endsWith(QStringLiteral(".cur"), Qt::CaseInsensitive))
        name->setText(typed.left(typed.size() - 3) + suffix);
    }
  };
  // The type first: choosing one rewrites the suffix of the name shown.
  const bool cursor = kindOfName(currentPath.toStdString(), DocumentKind::Icon) == DocumentKind::Cursor;
  dialog.selectNameFilter(cursor ? cursors : icons);
  dialog.setDefaultSuffix(cursor ? QStringLiteral("cur") : QStringLiteral("ico"));
  dialog.selectFile(currentPath);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
  StorageChoice choice(dialog, storage);
  addFilePreview(dialog);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  storage = choice.storage();
  return dialog.selectedFiles().first();
}

}  // namespace tsl
