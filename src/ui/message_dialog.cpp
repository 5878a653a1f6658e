#include "ui/message_dialog.h"

#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace tsl {
namespace {

// Clicks the button of a plain letter key that reached the dialog unhandled.
class LetterKeys : public QObject {
 public:
  explicit LetterKeys(const std::vector<std::pair<int, QPushButton*>>& keys) : keys_(keys) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* e = static_cast<QKeyEvent*>(event);
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    for (const auto& [key, button] : keys_)
      if (e->key() == key) {
        button->click();
        return true;
      }
    return false;
  }

 private:
  const std::vector<std::pair<int, QPushButton*>>& keys_;
};

QStyle::StandardPixmap iconOf(MessageTone tone, bool question) {
  switch (tone) {
    case MessageTone::Information: return QStyle::SP_MessageBoxInformation;
    case MessageTone::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageTone::Error: return QStyle::SP_MessageBoxCritical;
    case MessageTone::Question: return QStyle::SP_MessageBoxQuestion;
    case MessageTone::Automatic: break;
  }
  return question ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation;
}

}  // namespace

MessageResult showMessage(QWidget* parent, MessageKind kind, const QString& text,
                          const QString& note, const MessageLook& look) {
  QDialog dialog(parent);
  dialog.setObjectName(QString::number(static_cast<int>(kind)));
  dialog.setWindowTitle(look.title.isEmpty() ? QStringLiteral("Message") : look.title);
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);

  const bool question =
      kind == MessageKind::YesNo || kind == MessageKind::YesNoCancel || kind == MessageKind::KeepRemoveCancel;
  auto* icon = new QLabel(&dialog);
  const int iconSize = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
  icon->setObjectName(QStringLiteral("icon"));
  const QStyle::StandardPixmap picture = iconOf(look.tone, question);
  icon->setProperty("standardIcon", static_cast<int>(picture));
  icon->setPixmap(dialog.style()->standardIcon(picture).pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);

  auto* label = new QLabel(text, &dialog);
  label->setObjectName(QStringLiteral("text"));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(320);
  label->setMaximumWidth(480);

  auto* body = new QVBoxLayout;
  body->addWidget(label);
  QCheckBox* again = nullptr;
  if (kind == MessageKind::OkShowAgain) {
    again = new QCheckBox(QStringLiteral("Show me this message again next time."), &dialog);
    again->setObjectName(QStringLiteral("showAgain"));
    again->setChecked(true);
    body->addSpacing(8);
    body->addWidget(again);
    if (!note.isEmpty()) {
      auto* small = new QLabel(note, &dialog);
      small->setWordWrap(true);
      QFont f = small->font();
      f.setPointSizeF(f.pointSizeF() * 0.9);
      small->setFont(f);
      small->setMaximumWidth(480);
      body->addWidget(small);
    }
  }

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addSpacing(8);
  top->addLayout(body, 1);

  std::vector<std::pair<int, QPushButton*>> letterKeys;
  MessageResult result;
  result.answer = !question                       ? MessageAnswer::Ok
                  : kind == MessageKind::YesNo ? MessageAnswer::No
                                               : MessageAnswer::Cancel;
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto addButton = [&](const QString& name, const QString& caption, MessageAnswer answer,
                       bool isDefault, Qt::Key key = Qt::Key_unknown) {
    auto* b = new QPushButton(caption, &dialog);
    b->setObjectName(name);
    b->setDefault(isDefault);
    b->setMinimumWidth(88);
    QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &result, answer] {
      result.answer = answer;
      dialog.accept();
    });
    buttons->addWidget(b);
    if (key != Qt::Key_unknown) letterKeys.emplace_back(key, b);
  };
  switch (kind) {
    case MessageKind::Ok:
    case MessageKind::OkShowAgain:
      addButton(QStringLiteral("ok"), QStringLiteral("OK"), MessageAnswer::Ok, true);
      break;
    case MessageKind::YesNo:
      addButton(QStringLiteral("yes"), QStringLiteral("&Yes"), MessageAnswer::Yes, true, Qt::Key_Y);
      addButton(QStringLiteral("no"), QStringLiteral("&No"), MessageAnswer::No, false, Qt::Key_N);
      break;
    case MessageKind::YesNoCancel:
      addButton(QStringLiteral("yes"), QStringLiteral("&Yes"), MessageAnswer::Yes, true, Qt::Key_Y);
      addButton(QStringLiteral("no"), QStringLiteral("&No"), MessageAnswer::No, false, Qt::Key_N);
      addButton(QStringLiteral("cancel"), QStringLiteral("Cancel"), MessageAnswer::Cancel, false);
      break;
    case MessageKind::KeepRemoveCancel:
      addButton(QStringLiteral("keep"), QStringLiteral("&Keep them"), MessageAnswer::Keep, true, Qt::Key_K);
      addButton(QStringLiteral("remove"), QStringLiteral("&Remove them"), MessageAnswer::Remove, false, Qt::Key_R);
      addButton(QStringLiteral("cancel"), QStringLiteral("Cancel"), MessageAnswer::Cancel, false);
      break;
  }
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(top);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Y and N answer without Alt, as a question box is expected to; Escape is Cancel or No.
  LetterKeys keys(letterKeys);
  dialog.installEventFilter(&keys);
  dialog.exec();
  if (again) result.showAgain = again->isChecked();
  return result;
}

}  // namespace tsl
