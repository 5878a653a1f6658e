#pragma once
// The numbered messages that remain: the commands of the menus, accelerators and toolbar, and
// what comes from outside (a file to open from the command line or a drop). sendMessage
// delivers at once and returns the receiver's answer; postMessage queues the message. Our own
// windows otherwise call each other; where a call must wait for what is under way, it is
// queued with queueCall. Queued messages and calls run in the order they were queued, whatever
// their targets.
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QObject>

#include "ui/message_numbers.h"

class QWidget;

namespace tsl {

struct Message {
  int id = 0;
  std::intptr_t wParam = 0;
  std::intptr_t lParam = 0;
  // A file's path as the system's bytes (the file to open, 1070): a name that is not UTF-8
  // must reach the file functions unchanged. Shown, it is decoded; never the other way round.
  QByteArray path;
};

// Implemented by every window that answers messages.
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  virtual std::intptr_t onMessage(const Message& message) = 0;
};

// 0 when the target is gone or answers no messages.
std::intptr_t sendMessage(QObject* target, const Message& message);
inline std::intptr_t sendMessage(QObject* target, int id, std::intptr_t wParam = 0,
                                 std::intptr_t lParam = 0, const QByteArray& path = {}) {
  return sendMessage(target, Message{id, wParam, lParam, path});
}

// A message to a window destroyed before delivery is dropped.
void postMessage(QObject* target, Message message);
inline void postMessage(QObject* target, int id, std::intptr_t wParam = 0,
                        std::intptr_t lParam = 0, const QByteArray& path = {}) {
  postMessage(target, Message{id, wParam, lParam, path});
}
inline void postCommand(QObject* target, int command) {
  postMessage(target, msg::kCommand, command);
}

// Runs `call` after what is under way now, in order with the posted messages; dropped when
// `context` is destroyed first.
void queueCall(QObject* context, std::function<void()> call);

// Delivers everything posted and queued so far (and what that queues in turn), in order.
void deliverQueuedCalls();

// Control ids: the number a dialog or window uses to find its child.
void setControlId(QWidget* widget, int id);
int controlId(const QObject* object);  // -1 when none
QWidget* findControl(const QWidget* parent, int id);

// A command message's wParam: the command in the low word, the notification in the high word.
constexpr std::intptr_t commandParam(int command, int notification = 0) {
  return static_cast<std::intptr_t>(command & 0xFFFF) | (static_cast<std::intptr_t>(notification) << 16);
}
constexpr int commandOf(std::intptr_t wParam) { return static_cast<int>(wParam & 0xFFFF); }
constexpr int notificationOf(std::intptr_t wParam) { return static_cast<int>((wParam >> 16) & 0xFFFF); }

}  // namespace tsl
