#pragma once
// The editor's application object. Running out of memory in the handling of an event (an
// Apply, opening the tree of a hostile rule set, a load) must not end the program through
// Qt's event loop, which cannot pass exceptions on: the event's handling stops, the user is
// told, and the editor goes on as it stood.

#include "core/messages.h"

#include <QApplication>

namespace velmora::ui {

// What the user is told.
inline constexpr const char* kOutOfMemory = "Not enough memory to finish that.";

class Application final : public QApplication {
public:
    // messages must outlive the application.
    Application(int& argc, char** argv, Messages& messages);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Messages& messages_;
};

} // namespace velmora::ui
