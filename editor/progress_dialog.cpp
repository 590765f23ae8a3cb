#include "editor/progress_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/template_widget.h"
#include "platform/ui/windows1252.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace velmora {

CProgressDialog::CProgressDialog() = default;
CProgressDialog::~CProgressDialog() = default;

void CProgressDialog::open(const std::string& title) {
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
}

void CProgressDialog::paintNow() {
    // A synchronous repaint of this window only; the event queue is left alone.
    window_->repaint();
}

} // namespace velmora
