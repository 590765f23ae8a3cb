// The editor's application object: running out of memory while an event is handled, sent
// or posted, stops that handling with a message, and the event loop goes on.

#include "core/recording_messages.h"
#include "ui/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace velmora::ui {
namespace {

// Handles its events by running out of memory, or by counting them once it is told not to.
class Hungry : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (starving)
            throw std::bad_alloc();
        ++handled;
        return true;
    }
    bool starving = true;
    int handled = 0;
};

TEST(ApplicationTest, AnEventThatRunsOutOfMemoryEndsWithAMessage) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "velmora_test";
    static char* argv[] = {name, nullptr};
    RecordingMessages messages;
    Application app(argc, argv, messages);

    Hungry hungry;
    QEvent sent(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&hungry, &sent));
    QCoreApplication::postEvent(&hungry, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, (std::vector<std::string>{kOutOfMemory, kOutOfMemory}));

    hungry.starving = false;
    QCoreApplication::postEvent(&hungry, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(hungry.handled, 1) << "the loop goes on";
    EXPECT_EQ(messages.shown.size(), 2u);
}

} // namespace
} // namespace velmora::ui
