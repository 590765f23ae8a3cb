#include "editor/progress_dialog.h"

#include "ui/dialog_template.h"
#include "ui/template_widget.h"
#include "ui/windows1252.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

namespace velmora {

CProgressDialog::CProgressDialog() = default;
CProgressDialog::~CProgressDialog() = default;

void CProgressDialog::open(const std::string& title) {
    hold_ = std::make_unique<ui::PostedMessageHold>();
    window_ = std::make_unique<ui::TemplateWidget>(ui::dialogTemplate(kDialogId));
    window_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAutoFillBackground(true);
    window_->setControlText(kTitle, ui::decode1252(title));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        window_->move(area.center() - window_->rect().center());
    }
    window_->show();
    // A window system with its own server (X11) draws nothing into a window before it
    // reports it on screen, and that report arrives as an event: wait for it, handling
    // no input, or the window would stay blank until loading is over.
    QDeadlineTimer deadline(1000);
    while (window_->windowHandle() && !window_->windowHandle()->isExposed() &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    paintNow();
}

void CProgressDialog::setRange(int low, int high) {
    if (!window_)
        return;
    window_->progressBar(kBar)->setRange(low, high);
    paintNow();
}

void CProgressDialog::setPosition(int position) {
    if (!window_)
        return;
    window_->progressBar(kBar)->setValue(position);
    paintNow();
}

void CProgressDialog::setFileLabel(const std::string& text) {
    if (!window_)
        return;
    window_->setControlText(kFile, ui::decode1252(text));
    paintNow();
}

void CProgressDialog::close() {
    window_.reset();
    hold_.reset();
}

void CProgressDialog::paintNow() {
    // A synchronous repaint of this window only; the event queue is left alone.
    window_->repaint();
}

} // namespace velmora
