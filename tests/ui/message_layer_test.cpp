/*
 * Checks the message layer and the message dialogs. Probe logs each message it receives and
 * answers twice its wParam, so tests can see the delivery order, the immediate answers and which
 * messages are dropped. Each dialog test queues a zero-delay timer before opening the box. The
 * timer runs inside the box's modal loop, inspects the box and closes it, and the blocking call
 * then returns its result.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QStyle>

#include <functional>
#include <QTest>
#include <QPushButton>
#include <QWidget>

#include "ui/message_dialog.h"
#include "ui/messages.h"
#include "support/ui_helpers.h"

namespace tsl {
namespace {

class Probe : public QObject, public MessageReceiver {
 public:
  Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  // Logs name:id:path. The return value is what sendMessage hands back, so a wParam of 21 gives
  // 42.
  std::intptr_t onMessage(const Message& m) override {
    log_->push_back(name_ + ":" + std::to_string(m.id) + ":" + m.path.toStdString());
    if (m.id == 1) postMessage(this, 3);  // posted while delivering: goes to the back
    return m.wParam * 2;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(MessageLayerTest, PostedMessagesArriveInPostingOrderAcrossTargets) {
  std::vector<std::string> log;
  Probe a(&log, "a"), b(&log, "b");
  postMessage(&a, 1);
  // The path travels as raw bytes, so the 0xff byte reaches the log unconverted.
  postMessage(&b, 2, 0, 0, QByteArray("/x y\xff.ico"));  // a path's bytes, kept as they are
  queueCall(&b, [&log] { log.push_back("call"); });
  postMessage(&a, 4);
  // Posting only queues; nothing runs until deliverQueuedCalls.
  EXPECT_TRUE(log.empty());
  deliverQueuedCalls();
  // One queue serves messages and calls for every target in posting order, so a:3, posted while
  // a:1 was being delivered, comes after a:4.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1:", "b:2:/x y\xff.ico", "call", "a:4:", "a:3:"}));
}

TEST(MessageLayerTest, SendAnswersAtOnceAndMessagesToGoneWindowsAreDropped) {
  std::vector<std::string> log;
  Probe a(&log, "a");
  EXPECT_EQ(sendMessage(&a, 7, 21), 42);
  QObject plain;
  // A QObject that is not a MessageReceiver answers 0.
  EXPECT_EQ(sendMessage(&plain, 7, 21), 0);
  {
    Probe gone(&log, "gone");
    postMessage(&gone, 9);
    queueCall(&gone, [&log] { log.push_back("call"); });
  }
  // gone was destroyed before delivery, so its message and its queued call are both dropped,
  // leaving only the a:7 that sendMessage logged.
  deliverQueuedCalls();
  EXPECT_EQ(log, std::vector<std::string>{"a:7:"});
}

TEST(MessageDialogTest, EachDialogIsTitledMessageWithItsButtons) {
  struct Case {
    MessageKind kind;
    std::vector<const char*> buttons;
    const char* click;
    MessageAnswer answer;
  };
  const Case cases[] = {
      {MessageKind::Ok, {"ok"}, "ok", MessageAnswer::Ok},
      {MessageKind::YesNo, {"yes", "no"}, "no", MessageAnswer::No},
      {MessageKind::YesNoCancel, {"yes", "no", "cancel"}, "yes", MessageAnswer::Yes},
      {MessageKind::OkShowAgain, {"ok"}, "ok", MessageAnswer::Ok},
  };
  for (const Case& c : cases) {
    QString title;
    QStringList buttons;
    bool checkBox = false, checked = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      title = modal->windowTitle();
      // Buttons are identified by object name, not by their text.
      for (auto* b : modal->findChildren<QPushButton*>()) buttons << b->objectName();
      if (auto* box = modal->findChild<QCheckBox*>(QStringLiteral("showAgain"))) {
        checkBox = true;
        checked = box->isChecked();
      }
      modal->findChild<QPushButton*>(QLatin1String(c.click))->click();
    });
    const MessageResult r = showMessage(nullptr, c.kind, QStringLiteral("Text"));
    EXPECT_EQ(title, QStringLiteral("Message"));
    EXPECT_EQ(buttons.size(), static_cast<qsizetype>(c.buttons.size()));
    for (const char* b : c.buttons) EXPECT_TRUE(buttons.contains(QLatin1String(b))) << b;
    EXPECT_EQ(r.answer, c.answer);
    // Only OkShowAgain has the showAgain box, and it starts checked.
    EXPECT_EQ(checkBox, c.kind == MessageKind::OkShowAgain);
    EXPECT_EQ(checked, c.kind == MessageKind::OkShowAgain);
  }
}

// An error shows the error icon, a question the question icon; a box given a title says
// what it is about, the others keep "Message".
TEST(MessageDialogTest, TheIconSaysWhatKindOfNewsAndATitleWhatItIsAbout) {
  // The fourth case passes MessageTone::Warning, which sets the warning icon even on a plain Ok
  // box.
  const struct {
    std::function<void()> show;
    QStyle::StandardPixmap icon;
    const char* title;
  } cases[] = {
      {[] { tellUser(nullptr, QStringLiteral("Failed")); }, QStyle::SP_MessageBoxCritical, "Message"},
      {[] { tellUser(nullptr, QStringLiteral("Failed"), QStringLiteral("Manual")); }, QStyle::SP_MessageBoxCritical,
       "Manual"},
      {[] { showMessage(nullptr, MessageKind::YesNoCancel, QStringLiteral("Save?")); }, QStyle::SP_MessageBoxQuestion,
       "Message"},
      {[] { showMessage(nullptr, MessageKind::Ok, QStringLiteral("Note"), {}, {MessageTone::Warning, {}}); },
       QStyle::SP_MessageBoxWarning, "Message"},
      {[] { showMessage(nullptr, MessageKind::OkShowAgain, QStringLiteral("News")); },
       QStyle::SP_MessageBoxInformation, "Message"},
  };
  for (const auto& c : cases) {
    int icon = -1;
    QString title;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      title = modal->windowTitle();
      if (auto* label = modal->findChild<QLabel*>(QStringLiteral("icon"))) {
        // The dialog stores the standard icon it chose in the standardIcon property, and the
        // label's pixmap must be loaded.
        icon = label->property("standardIcon").toInt();
        EXPECT_FALSE(label->pixmap().isNull());
      }
      static_cast<QDialog*>(modal)->reject();
    });
    c.show();
    EXPECT_EQ(icon, static_cast<int>(c.icon)) << c.title;
    EXPECT_EQ(title, QLatin1String(c.title));
  }
}

TEST(MessageDialogTest, QuestionsAnswerToYNAndEscapeWithoutAlt) {
  const std::tuple<MessageKind, Qt::Key, MessageAnswer> cases[] = {
      {MessageKind::YesNoCancel, Qt::Key_Y, MessageAnswer::Yes},
      {MessageKind::YesNoCancel, Qt::Key_N, MessageAnswer::No},
      {MessageKind::YesNoCancel, Qt::Key_Escape, MessageAnswer::Cancel},
      {MessageKind::YesNo, Qt::Key_Y, MessageAnswer::Yes},
      {MessageKind::YesNo, Qt::Key_Escape, MessageAnswer::No},
  };
  for (const auto& [kind, key, answer] : cases) {
    // key is taken by init-capture, since a structured binding cannot be captured directly before
    // C++20.
    QTimer::singleShot(0, [key = key] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, key);
      // If the key left the box open, closing it ends the modal loop, so the case fails on its
      // answer instead of hanging.
      if (QApplication::activeModalWidget() == modal) modal->close();  // the key did nothing
    });
    EXPECT_EQ(showMessage(nullptr, kind, QStringLiteral("Save?")).answer, answer) << key;
  }
}

}  // namespace
}  // namespace tsl
