#include "app/new_icon_dialog.h"

#include <QPainter>
#include <QCheckBox>
#include <QRadioButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "theme/theme_api.h"
#include "theme/theme_art.h"
#include "icon/resolution_table.h"
#include "ui/messages.h"

namespace tsl {
namespace {

// A number field over 0 ... 255 that takes any number typed and clamps it, as the dialog's
// edit field with its up-down does.
class LevelField : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& text, int&) const override {
    if (text.isEmpty()) return QValidator::Intermediate;
    for (QChar c : text)
      if (!c.isDigit()) return QValidator::Invalid;
    return text.size() <= 9 ? QValidator::Acceptable : QValidator::Invalid;
  }
  int valueFromText(const QString& text) const override {
    return std::clamp(text.toInt(), minimum(), maximum());
  }
};

// The dialog's picture, painted from its vectors at the screen's own scale.
class VectorPicture : public QWidget {
 public:
  VectorPicture(int picture, int side, QWidget* parent) : QWidget(parent), picture_(picture) {
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    art::drawDialogPicture(p, rect(), picture_);
  }

 private:
  int picture_;
};

}  // namespace

NewIconDialog::NewIconDialog(const NewIconRequest& start, QWidget* parent) : QDialog(parent) {
  setObjectName(QLatin1String(kNewIconDialogName));
  setWindowTitle(QStringLiteral("New"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* kindLabel = new QLabel(QStringLiteral("Make:"), this);
  icon_ = new QRadioButton(QStringLiteral("&Icon"), this);
  icon_->setObjectName(QStringLiteral("icon"));
  cursor_ = new QRadioButton(QStringLiteral("C&ursor"), this);
  cursor_->setObjectName(QStringLiteral("cursor"));
  (start.kind == DocumentKind::Cursor ? cursor_ : icon_)->setChecked(true);
  auto* kind = new QHBoxLayout;
  kind->addWidget(kindLabel);
  kind->addWidget(icon_);
  kind->addWidget(cursor_);
  kind->addStretch();

  auto* sizes = new QGridLayout;
  for (int row = 0; row < kSlotCount; ++row) {
    const ResolutionSlot& slot = kResolutionSlots[row];
    auto* box = new QCheckBox(QStringLiteral("%1 x %2").arg(slot.width).arg(slot.height), this);
    setControlId(box, 200 + row);
    box->setChecked(start.resolutions >> row & 1u);
    connect(box, &QCheckBox::toggled, this, [this] { updateOk(); });
    sizes->addWidget(box, row % 4, row / 4);
    boxes_[row] = box;
  }

  background_ = new ColourButton(QStringLiteral("Background"), this);
  setControlId(background_, 102);
  background_->setColour(start.fillColour);
  background_->setMinimumSize(72, 24);
  connect(background_, &QPushButton::clicked, this, [this] {
    if (auto chosen = chooseColour(this, background_->colour())) background_->setColour(*chosen);
  });

  auto* alphaLabel = new QLabel(QStringLiteral("Alpha level:"), this);
  setControlId(alphaLabel, 20101);
  alpha_ = new LevelField(this);
  setControlId(alpha_, 101);
  alpha_->setRange(0, 255);
  alpha_->setValue(std::clamp(start.alphaLevel, 0, 255));
  alphaLabel->setBuddy(alpha_);

  auto* picture = new VectorPicture(kDialogPictureNew, 48, this);
  setControlId(picture, 10);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  setControlId(ok_, 1);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  setControlId(cancel_, 2);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  setControlId(help, 9);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { openHelp(); });

  auto* fill = new QHBoxLayout;
  fill->addWidget(background_);
  fill->addSpacing(12);
  fill->addWidget(alphaLabel);
  fill->addWidget(alpha_);
  fill->addStretch();
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help);
  buttons->addStretch();
  buttons->addWidget(picture);
  auto* left = new QVBoxLayout;
  left->addLayout(kind);
  left->addSpacing(4);
  left->addLayout(sizes);
  left->addSpacing(8);
  left->addLayout(fill);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addSpacing(12);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  updateOk();
}

void NewIconDialog::updateOk() {
  ok_->setEnabled(std::any_of(boxes_.begin(), boxes_.end(), [](QCheckBox* b) { return b && b->isChecked(); }));
}

NewIconRequest NewIconDialog::request() const {
  NewIconRequest out;
  out.resolutions = 0;
  for (int row = 0; row < kSlotCount; ++row)
    if (boxes_[row]->isChecked()) out.resolutions |= 1u << row;
  out.alphaLevel = std::clamp(alpha_->value(), 0, 255);
  out.fillColour = background_->colour();
  out.kind = cursor_->isChecked() ? DocumentKind::Cursor : DocumentKind::Icon;
  return out;
}

std::optional<NewIconRequest> askForNewIcon(QWidget* parent, Preferences& prefs,
                                            const std::function<void()>& openHelp,
                                            const ColourChooser& chooseColour) {
  NewIconDialog dialog(newIconRequestFrom(prefs), parent);
  dialog.openHelp = openHelp;
  dialog.chooseColour = chooseColour;
  if (dialog.exec() != QDialog::Accepted) return {};
  const NewIconRequest request = dialog.request();
  rememberNewIconRequest(request, prefs);
  return request;
}

}  // namespace tsl
