/*
 * Shows, raises and hides a sheet that reports to its owner through posted messages only.
 */
#include "ui/modeless_sheet.h"

namespace velmora::ui {

ModelessSheet::ModelessSheet(const QString& caption, QWidget* owner, int closedMessage)
    : PropertySheet(caption, false, owner), owner_(owner), closedMessage_(closedMessage) {}

void ModelessSheet::openWindow() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Must be read before show(), which activates page 0 on the first opening; read afterwards,
    // that page would get onSetActive twice.
    const bool reopening = activePage() != nullptr;
    show(); // the first showing activates the first page
    if (reopening)
        activePage()->onSetActive();
}

void ModelessSheet::onPostedMessage(int message, int parameter) {
    postMessage(owner_, message, parameter);
}

bool ModelessSheet::queryCancel() {
    postMessage(owner_, closedMessage_, 2);
    return true;
}

} // namespace velmora::ui
