/*
 * Passes each event to Qt and turns a failed allocation into a message; other exceptions pass
 * through.
 */
#include "ui/application.h"

#include <new>

namespace velmora::ui {

Application::Application(int& argc, char** argv, Messages& messages)
    : QApplication(argc, argv), messages_(messages) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        messages_.show(kOutOfMemory);
        // Reports the event as handled, although its handler was cut short.
        return true;
    }
}

} // namespace velmora::ui
