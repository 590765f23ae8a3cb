#pragma once
// Messages a modeless child window posts to its owner page: handled after the handler
// that posted them has returned, in posting order, and dropped if the owner is gone.

#include <QObject>

namespace velmora::ui {

inline constexpr int kUserMessage = 0x0400;
inline constexpr int kTextDialogFinished = kUserMessage + 5; // 1 OK, 2 Cancel, 1219 Apply
inline constexpr int kChildChanged = kUserMessage + 6;
inline constexpr int kImprovementFlagsFinished = kUserMessage + 7;
inline constexpr int kWonderFlagsFinished = kUserMessage + 8;
inline constexpr int kUnitFlagsFinished = kUserMessage + 10;
// The tech tree window: closed (2), and an advance clicked in it.
inline constexpr int kTechTreeFinished = kUserMessage + 20;
inline constexpr int kTechTreeChosen = kUserMessage + 21;

class PostedMessageTarget {
public:
    virtual ~PostedMessageTarget() = default;
    virtual void onPostedMessage(int message, int parameter) = 0;
};

// target must be a QObject that also implements PostedMessageTarget.
void postMessage(QObject* target, int message, int parameter = 0);

// While one exists, posted messages wait (in their order) instead of being handled, so
// that pumping window-system events for a repaint (the progress window) cannot run a
// page's handler in the middle of loading or writing.
class PostedMessageHold {
public:
    PostedMessageHold();
    ~PostedMessageHold();
    PostedMessageHold(const PostedMessageHold&) = delete;
    PostedMessageHold& operator=(const PostedMessageHold&) = delete;
};

} // namespace velmora::ui
