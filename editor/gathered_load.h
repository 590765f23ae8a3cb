#pragma once
// Loading with its messages gathered: what the loader and the validation say while a rule
// set loads is held back and shown afterwards in one window, except that an error which
// stopped the loading keeps a message box of its own. velmora-cli prints the same messages
// one a line; only the editor gathers them.

#include <functional>

class QWidget;

namespace velmora {

struct EditorSession;

// Runs load with the session's gathering (session.loadGathering) holding the messages
// back, keeps them as session.loadMessages, then shows them over parent. Returns what load
// returned. Without a gathering the messages are shown as they come.
int runGatheredLoad(EditorSession& session, QWidget* parent, const std::function<int()>& load);

} // namespace velmora
