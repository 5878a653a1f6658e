#include "ui/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tsl {
namespace {

const QEvent::Type kMessageEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr char kControlIdProperty[] = "tslControlId";

class QueuedEvent : public QEvent {
 public:
  QueuedEvent(QObject* context, std::function<void()> call)
      : QEvent(kMessageEventType), context(context), call(std::move(call)) {}
  QPointer<QObject> context;
  std::function<void()> call;
};

// All posted messages go through one queue object so that their order is kept across targets.
class Dispatcher : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* e) override {
    if (e->type() != kMessageEventType) return QObject::event(e);
    --pending;
    auto* q = static_cast<QueuedEvent*>(e);
    if (q->context) q->call();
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

void queueCall(QObject* context, std::function<void()> call) {
  Dispatcher* d = dispatcher();
  if (!d || !context) return;
  ++d->pending;
  QCoreApplication::postEvent(d, new QueuedEvent(context, std::move(call)));  // Qt takes it
}

void postMessage(QObject* target, Message message) {
  // The target is looked up again at delivery: a window destroyed meanwhile gets nothing.
  queueCall(target, [target = QPointer<QObject>(target), message = std::move(message)] {
    if (target) sendMessage(target, message);
  });
}

void deliverQueuedCalls() {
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
