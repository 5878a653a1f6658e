#include "platform/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tsl {
namespace {

const QEvent::Type kMessageEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr char kControlIdProperty[] = "tslControlId";

class MessageEvent : public QEvent {
 public:
  MessageEvent(QObject* target, Message message)
      : QEvent(kMessageEventType), target(target), message(std::move(message)) {}
  QPointer<QObject> target;
  Message message;
};

// All posted messages go through one queue object so that their order is kept across targets.
class Dispatcher : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* e) override {
    if (e->type() != kMessageEventType) return QObject::event(e);
    --pending;
    auto* m = static_cast<MessageEvent*>(e);
    if (m->target) sendMessage(m->target, m->message);
    return true;
  }
  int pending = 0;  // posted and not yet delivered
};

Dispatcher* dispatcher() {
  static QPointer<Dispatcher> instance;
  if (!instance && QCoreApplication::instance())
    instance = new Dispatcher(QCoreApplication::instance());  // owned by the application
  return instance;
}

}  // namespace

std::intptr_t sendMessage(QObject* target, const Message& message) {
  auto* receiver = dynamic_cast<MessageReceiver*>(target);
  return receiver ? receiver->onMessage(message) : 0;
}

void postMessage(QObject* target, Message message) {
  Dispatcher* d = dispatcher();
  if (!d || !target) return;
  ++d->pending;
  QCoreApplication::postEvent(d, new MessageEvent(target, std::move(message)));  // Qt takes it
}

void deliverPostedMessages() {
  Dispatcher* d = dispatcher();
  // Bounded, so that two windows posting to each other forever cannot hang the caller.
  for (int round = 0; d && d->pending > 0 && round < 1000; ++round)
    QCoreApplication::sendPostedEvents(d, kMessageEventType);
}

void setControlId(QWidget* widget, int id) { widget->setProperty(kControlIdProperty, id); }

int controlId(const QObject* object) {
  const QVariant v = object ? object->property(kControlIdProperty) : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

QWidget* findControl(const QWidget* parent, int id) {
  if (!parent) return nullptr;
  for (QWidget* w : parent->findChildren<QWidget*>())
    if (controlId(w) == id) return w;
  return nullptr;
}

}  // namespace tsl
