#include "app/save_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

#include "app/open_dialog.h"

namespace tsl {

std::optional<QString> chooseSaveName(QWidget* parent, const QString& currentPath, bool& compress) {
  QFileDialog dialog(parent, QStringLiteral("Save as"), currentPath);
  dialog.setObjectName(QStringLiteral("CommonSaveFileNameEx"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("ICO files (*.ICO)"), QStringLiteral("All files (*)")});
  // A name typed without an extension is an icon all the same.
  dialog.setDefaultSuffix(QStringLiteral("ico"));
  dialog.selectFile(currentPath);

  auto* box = new QCheckBox(QLatin1String(kCompressIconsText), &dialog);
  box->setObjectName(QStringLiteral("compressIcons"));
  box->setChecked(compress);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  addFilePreview(dialog);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  compress = box->isChecked();
  return dialog.selectedFiles().first();
}

}  // namespace tsl
