/*
 * Queues each message on its target's event loop and, while a hold exists, queues it again instead
 * of delivering it.
 */
#include "ui/posted_message.h"

#include <QMetaObject>
#include <QPointer>

namespace velmora::ui {
namespace {

// A count rather than a flag, so holds can nest: delivery resumes when the last one is gone.
int& holds() {
    static int count = 0;
    return count;
}

// The guard covers a target destroyed before queuing; Qt drops the queued call if it dies later.
void deliver(QPointer<QObject> guard, int message, int parameter) {
    if (!guard)
        return;
    QMetaObject::invokeMethod(
        guard.data(),
        [guard, message, parameter] {
            if (holds() > 0) {
                // Posted again at the end: messages held together keep their order.
                deliver(guard, message, parameter);
                return;
            }
            if (auto* receiver = dynamic_cast<PostedMessageTarget*>(guard.data()))
                receiver->onPostedMessage(message, parameter);
        },
        Qt::QueuedConnection);
}

} // namespace

void postMessage(QObject* target, int message, int parameter) {
    deliver(QPointer<QObject>(target), message, parameter);
}

PostedMessageHold::PostedMessageHold() {
    ++holds();
}

PostedMessageHold::~PostedMessageHold() {
    --holds();
}

} // namespace velmora::ui
