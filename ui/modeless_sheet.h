#pragma once
// A property sheet in a window of its own beside the page that owns it, without OK, Cancel
// and Apply: its pages have such buttons of their own and post what happens on them (a
// change, their Apply, OK or Cancel) to the sheet, which hands every message on to its
// owner, posted again, so the owner acts after the page's handler has returned. Closing the
// window only hides it: the sheet and its pages, with everything they hold, live as long
// as the owner, and the window opens again as it was left, its front page activated anew.

#include "ui/posted_message.h"
#include "ui/property_sheet.h"

#include <QPointer>

namespace velmora::ui {

class ModelessSheet : public PropertySheet, public PostedMessageTarget {
    Q_OBJECT
public:
    // owner: the page the sheet belongs to, a QWidget that is also a PostedMessageTarget.
    // The sheet's window is its child, so it takes input while the owner's window is modal.
    // The close box and Esc post closedMessage with 2 (Cancel) to the owner.
    ModelessSheet(const QString& caption, QWidget* owner, int closedMessage);

    bool isWindowOpen() const { return isVisible(); }
    // Shows the window; when it was open before, the page in front is activated again.
    void openWindow();
    // Hides the window, telling no one: the owner closes it when it is done with it.
    void closeWindow() { hide(); }

    // A page's message, handed on to the owner.
    void onPostedMessage(int message, int parameter) override;

protected:
    QObject* owner() const { return owner_; }
    bool queryCancel() override;

private:
    QPointer<QObject> owner_;
    int closedMessage_;
};

} // namespace velmora::ui
