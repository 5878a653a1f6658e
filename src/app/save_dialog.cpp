#include "app/save_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QFileDialog>
#include <QGridLayout>

#include "app/open_dialog.h"

namespace tsl {

std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, int& compression) {
  QFileDialog dialog(parent, QStringLiteral("Save as"), currentPath);
  dialog.setObjectName(QStringLiteral("CommonSaveFileNameEx"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("ICO files (*.ICO)"), QStringLiteral("All files (*)")});
  // A name typed without an extension is an icon all the same.
  dialog.setDefaultSuffix(QStringLiteral("ico"));
  dialog.selectFile(currentPath);

  auto* label = new QLabel(QLatin1String(kCompressIconsText), &dialog);
  auto* box = new QComboBox(&dialog);
  box->setObjectName(QStringLiteral("compressIcons"));
  for (const char* text : kCompressionTexts) box->addItem(QString::fromUtf8(text));
  box->setCurrentIndex(std::clamp(compression, 0, static_cast<int>(kCompressionTexts.size()) - 1));
  label->setBuddy(box);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  }
  addFilePreview(dialog);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  compression = box->currentIndex();
  return dialog.selectedFiles().first();
}

}  // namespace tsl
