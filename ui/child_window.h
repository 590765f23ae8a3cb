#pragma once
// The protocol between a page and the modeless windows it owns (a flags text, a visual
// flag editor). The page opens and closes them, fills them from the record it shows and
// stores them into it; a window tells its page what the user does only by posted
// messages: kChildChanged for every change, and its finished message with the button
// that ended or applied it.

class QWidget;

namespace velmora::ui {

// The buttons of a child window, and the parameters of its finished message.
inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2; // also Esc and the close box
inline constexpr int kApplyButton = 1219;

class ChildWindow {
public:
    virtual ~ChildWindow() = default;

    // The message the window posts when OK, Cancel or Apply is pressed.
    virtual int finishedMessage() const = 0;

    virtual bool isOpen() const = 0;
    // Builds the window and shows it as a window of its own over parentWindow (the main
    // sheet, so that it takes input while the sheet is modal). The caller fills it.
    virtual void openWindow(QWidget* parentWindow) = 0;
    // Destroys the window: what it held and did not store is lost. The object stays for
    // the next opening.
    virtual void closeWindow() = 0;

    // Fills the window from the record. That is no change: nothing is posted, and the
    // window holds no edits afterwards.
    virtual void fill() = 0;
    // Takes what the window shows into the record. False (after telling the user) when
    // that is refused: the window then stays as it is and still holds its edits.
    virtual bool store() = 0;
    // Whether the user changed the window since it was last filled or stored.
    virtual bool holdsEdits() const = 0;
    // The page dropped its edits: so does the window (the next fill replaces them).
    virtual void forgetEdits() = 0;
    // Called as one of its finished messages is handled: false when the window that
    // posted it has been closed since, so the message is owed to no window now open.
    virtual bool takeFinished() = 0;
};

} // namespace velmora::ui
