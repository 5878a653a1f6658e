#include "app/open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include "app/resolution_edit.h"
#include "icon/ico_reader.h"
#include "icon/icon_sinks.h"

namespace tsl {

QImage iconPreview(const QString& path, int side, QColor background) {
  if (!QFileInfo(path).isFile()) return {};  // a pipe or device would never end
  IconDocument icon;
  if (readIconFile(path.toStdString(), [&](IconImage& r) { return storeImage(icon, std::move(r)); }) !=
      GraphicError::Ok)
    return {};
  const int row = firstImageRow(icon);
  if (row < 0) return {};
  const Rgb bg{static_cast<std::uint8_t>(background.red()), static_cast<std::uint8_t>(background.green()),
               static_cast<std::uint8_t>(background.blue())};
  const auto composed = composeOver(*icon.slots[row], bg);
  if (!composed) return {};
  QImage image(composed->width(), composed->height(), QImage::Format_RGB888);
  for (int y = 0; y < composed->height(); ++y) {
    const std::uint8_t* s = composed->row(y);
    std::uint8_t* d = image.scanLine(y);
    for (int x = 0; x < composed->width(); ++x, s += 3, d += 3) d[0] = s[2], d[1] = s[1], d[2] = s[0];
  }
  return image.width() > side ? image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation) : image;
}

std::optional<QString> chooseIconToOpen(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QStringLiteral("Open"), folder);
  dialog.setObjectName(QStringLiteral("CommonOpenFileNameEx"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("ICON files (*.ico)"), QStringLiteral("All files (*)")});

  constexpr int kPreviewSide = 128;
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("preview"));
  preview->setFixedSize(kPreviewSide + 8, kPreviewSide + 8);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    const QImage image = iconPreview(path, kPreviewSide, preview->palette().color(QPalette::Window));
    preview->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
  });

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace tsl
