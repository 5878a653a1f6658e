#include "app/save_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

namespace tsl {

std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, bool& compress) {
  QFileDialog dialog(parent, QStringLiteral("Save as"), currentPath);
  dialog.setObjectName(QStringLiteral("CommonSaveFileNameEx"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("ICO files (*.ICO)"), QStringLiteral("All files (*)")});
  dialog.selectFile(currentPath);

  auto* box = new QCheckBox(QLatin1String(kCompressIconsText), &dialog);
  box->setObjectName(QStringLiteral("compressIcons"));
  box->setChecked(compress);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  compress = box->isChecked();
  return dialog.selectedFiles().first();
}

}  // namespace tsl
