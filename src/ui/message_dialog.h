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
};

enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageResult {
  MessageAnswer answer = MessageAnswer::Ok;
  bool showAgain = true;  // the state of the check box of OkShowAgain
};

// Modal; the dialog's objectName is its number and its buttons are named "ok", "yes", "no",
// "cancel" (the check box "showAgain"), so that tests can answer it. `note` is the small text
// under the check box of OkShowAgain.
MessageResult showMessage(QWidget* parent, MessageKind kind, const QString& text,
                          const QString& note = {});

inline void tellUser(QWidget* parent, const QString& text) {
  showMessage(parent, MessageKind::Ok, text);
}

}  // namespace tsl
