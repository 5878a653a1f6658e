#pragma once
// The program's own message dialogs, all titled "Message".
#include <QString>

class QWidget;

namespace tsl {

enum class MessageKind {
  Ok = 9960,
  YesNo = 9961,
  YesNoCancel = 9962,
  OkShowAgain = 9963,  // Ok with "Show me this message again next time."
  // Questions whose answers need words of their own; numbered past the family's boxes.
  KeepRemoveCancel = 9970,  // "Keep them", "Remove them", Cancel
};

enum class MessageAnswer { Ok, Yes, No, Cancel, Keep, Remove };

// The icon a box shows: what kind of news it brings.
enum class MessageTone {
  Automatic,    // a question for Yes/No boxes, else information
  Information,
  Warning,
  Error,
  Question,
};

// How a box looks beside its text: its icon and its title ("Message" when none is given).
struct MessageLook {
  MessageTone tone = MessageTone::Automatic;
  QString title;
};

struct MessageResult {
  MessageAnswer answer = MessageAnswer::Ok;
  bool showAgain = true;  // the state of the check box of OkShowAgain
};

// Modal; the dialog's objectName is its number and its buttons are named "ok", "yes", "no",
// "keep", "remove", "cancel" (the check box "showAgain"), so that tests can answer it. `note` is the small text
// under the check box of OkShowAgain.
MessageResult showMessage(QWidget* parent, MessageKind kind, const QString& text,
                          const QString& note = {}, const MessageLook& look = {});

// An error, with the error icon.
inline void tellUser(QWidget* parent, const QString& text, const QString& title = {}) {
  showMessage(parent, MessageKind::Ok, text, {}, {MessageTone::Error, title});
}

}  // namespace tsl
