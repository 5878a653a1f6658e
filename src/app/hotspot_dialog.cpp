#include "app/hotspot_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/document_lifecycle.h"
#include "app/main_window.h"
#include "editor/editor_window.h"
#include "ui/messages.h"

namespace tsl {

namespace {

constexpr char kDialogName[] = "hotspot";

QSpinBox* coordinateField(const QString& name, int side, int value, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  field->setAccessibleName(name.toUpper());
  field->setRange(0, side - 1);
  field->setValue(value);
  return field;
}

}  // namespace

HotspotDialog::HotspotDialog(MainWindow& window)
    : QDialog(&window), window_(window), editor_(window.editorWindow()), row_(window.document().editedRow()) {
  setObjectName(QLatin1String(kDialogName));
  setWindowTitle(QStringLiteral("Set hotspot"));
  setAttribute(Qt::WA_DeleteOnClose);
  const IconImage& image = *window.document().icon().slots[static_cast<std::size_t>(row_)];
  const Hotspot now = image.hotspot();
  x_ = coordinateField(QStringLiteral("x"), image.width(), now.x, this);
  y_ = coordinateField(QStringLiteral("y"), image.height(), now.y, this);

  auto* hint = new QLabel(QStringLiteral("Type the pixel, or click it on the canvas (%1 x %2).")
                              .arg(image.width())
                              .arg(image.height()),
                          this);
  hint->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { apply(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout(this);
  form->addRow(hint);
  form->addRow(QStringLiteral("&X:"), x_);
  form->addRow(QStringLiteral("&Y:"), y_);
  form->addRow(buttons);
  form->setSizeConstraint(QLayout::SetFixedSize);

  // A click on the image fills both fields; OK sets them.
  editor_->pickImagePoints([this](Point at) {
    x_->setValue(at.x);
    y_->setValue(at.y);
  });
}

HotspotDialog::~HotspotDialog() {
  if (editor_) editor_->pickImagePoints({});
}

void HotspotDialog::apply() {
  // The dialog does not block the window: the row may have gone meanwhile.
  if (window_.document().editedRow() != row_ || !window_.document().icon().occupied(row_)) {
    window_.lifecycle().dialogs.message(MessageKind::Ok, QStringLiteral("The size this hotspot was for is no longer edited."));
    reject();
    return;
  }
  window_.verbs().setHotspot(row_, {static_cast<std::uint16_t>(x_->value()), static_cast<std::uint16_t>(y_->value())});
  accept();
}

void showHotspotDialog(MainWindow& window) {
  if (auto* open = window.findChild<HotspotDialog*>(QLatin1String(kDialogName))) {
    open->raise();
    open->activateWindow();
    return;
  }
  const OpenDocument& doc = window.document();
  if (doc.kind() != DocumentKind::Cursor || !doc.icon().occupied(doc.editedRow())) return;
  window.verbs().settledIcon();  // the hotspot is of the picture as it stands
  auto* dialog = new HotspotDialog(window);
  dialog->show();
}

}  // namespace tsl
