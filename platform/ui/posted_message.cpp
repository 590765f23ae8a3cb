/*
 * Delivers a message later, from the target's event loop; the QPointer turns null if the target
 * dies first, and the cast then yields null.
 */
#include "platform/ui/posted_message.h"

#include <QMetaObject>
#include <QPointer>

namespace velmora::ui {

void postMessage(QObject* target, int message, int parameter) {
    QPointer<QObject> guard(target);
    QMetaObject::invokeMethod(
        target,
        [guard, message, parameter] {
            if (auto* receiver = dynamic_cast<PostedMessageTarget*>(guard.data()))
                receiver->onPostedMessage(message, parameter);
        },
        Qt::QueuedConnection);
}

} // namespace velmora::ui
