#include "colour/colour_table_boxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/colour_ref.h"
#include "ui/messages.h"

namespace tsl {
namespace {

// The swatch of the Add box.
class Swatch : public QWidget {
 public:
  Swatch(std::uint32_t colour, QWidget* parent)
      : QWidget(parent), colour_(qColourOf(colour)) {
    setFixedSize(48, 48);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colour_);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor colour_;
};

QLineEdit* numberField(int value, QWidget* parent) {
  auto* field = new QLineEdit(QString::number(value), parent);
  field->setReadOnly(true);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  return field;
}

}  // namespace

AddColourBox::AddColourBox(std::uint32_t colour, QWidget* parent) : QDialog(parent) {
  setObjectName(QLatin1String(kAddColourBoxName));
  setWindowTitle(QStringLiteral("Add Color"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  name_ = new QLineEdit(this);
  setControlId(name_, 101);
  name_->setMaxLength(kMaxColourNameLength);
  // "=" ends a name in the table file, and a line break would end its line.
  name_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^=\\r\\n\\x00]*")), name_));
  auto* nameLabel = new QLabel(QStringLiteral("New color &name:"), this);
  nameLabel->setBuddy(name_);

  auto* numbers = new QGridLayout;
  const char* labels[] = {"Red:", "Green:", "Blue:"};
  for (int i = 0; i < 3; ++i) {
    QLineEdit* field = numberField(static_cast<int>(colour >> (8 * i) & 0xFF), this);
    setControlId(field, 102 + i);
    numbers->addWidget(new QLabel(QLatin1String(labels[i]), this), i, 0);
    numbers->addWidget(field, i, 1);
  }
  auto* swatch = new Swatch(colour, this);
  setControlId(swatch, 105);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  setControlId(ok_, 1);
  ok_->setDefault(true);
  ok_->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  setControlId(cancel, 2);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ok_->setEnabled(text.size() >= kMinColourNameLength); });

  auto* colourRow = new QHBoxLayout;
  colourRow->addLayout(numbers);
  colourRow->addSpacing(12);
  colourRow->addWidget(swatch, 0, Qt::AlignTop);
  colourRow->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(nameLabel);
  whole->addWidget(name_);
  whole->addSpacing(6);
  whole->addLayout(colourRow);
  whole->addSpacing(6);
  whole->addLayout(buttons);
  whole->setSizeConstraint(QLayout::SetFixedSize);
  name_->setMinimumWidth(260);
}

QString AddColourBox::name() const { return name_->text(); }

OpenColourTableBox::OpenColourTableBox(const std::vector<ColourTableChoice>& tables,
                                       const std::string& current, std::function<void()> help,
                                       QWidget* parent)
    : QDialog(parent), choices_(tables) {
  setObjectName(QLatin1String(kOpenColourTableBoxName));
  setWindowTitle(QStringLiteral("Color Table"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  tables_ = new QComboBox(this);
  setControlId(tables_, 101);
  for (const ColourTableChoice& c : choices_) {
    tables_->addItem(QString::fromUtf8(c.name.data(), static_cast<int>(c.name.size())));
    if (c.fileName == current) tables_->setCurrentIndex(tables_->count() - 1);
  }
  tables_->setMinimumWidth(220);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  setControlId(ok_, 1);
  ok_->setDefault(true);
  ok_->setEnabled(!choices_.empty());
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  setControlId(cancel, 2);
  auto* helpButton = new QPushButton(QStringLiteral("Help"), this);
  setControlId(helpButton, 9);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton, &QPushButton::clicked, this, [help = std::move(help)] { help(); });

  auto* label = new QLabel(QStringLiteral("&Color table:"), this);
  label->setBuddy(tables_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(helpButton);
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(label);
  whole->addWidget(tables_);
  whole->addSpacing(8);
  whole->addLayout(buttons);
  whole->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<std::string> OpenColourTableBox::chosenFile() const {
  const int i = tables_->currentIndex();
  if (i < 0 || i >= static_cast<int>(choices_.size())) return std::nullopt;
  return choices_[static_cast<std::size_t>(i)].fileName;
}

std::optional<QString> askColourName(QWidget* parent, std::uint32_t colour) {
  AddColourBox box(colour, parent);
  if (box.exec() != QDialog::Accepted || box.name().size() < kMinColourNameLength) return std::nullopt;
  return box.name();
}

std::optional<std::string> chooseColourTable(QWidget* parent, const std::vector<ColourTableChoice>& tables,
                                             const std::string& current, const std::function<void()>& help) {
  OpenColourTableBox box(tables, current, help, parent);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.chosenFile();
}

}  // namespace tsl
