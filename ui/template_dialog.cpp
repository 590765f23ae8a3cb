#include "ui/template_dialog.h"

#include "ui/posted_message.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <utility>

namespace velmora::ui {

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), template_(&dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The template's size, unless a control follows the dialog's: then at least that.
    layout->setSizeConstraint(dialog.resizable() ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
    setWindowTitle(QString::fromStdString(dialog.caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

TemplateDialog::TemplateDialog(int templateId, QWidget* parent)
    : TemplateDialog(ui::dialogTemplate(templateId), parent) {
    buildForm();
}

TemplateDialog::TemplateDialog(int templateId, QObject& owner, int finishedMessage)
    : TemplateDialog(ui::dialogTemplate(templateId), nullptr) {
    owner_ = &owner;
    finishedMessage_ = finishedMessage;
}

void TemplateDialog::buildForm() {
    form_ = new TemplateWidget(*template_, this);
    layout()->addWidget(form_);
    connect(form_, &TemplateWidget::clicked, this, &TemplateDialog::buttonClicked);
    if (!owner_)
        return;
    connect(form_, &TemplateWidget::changed, this, &TemplateDialog::userChanged);
    // A drop-down choice sets a value; a line chosen in a list box only shows one.
    connect(form_, &TemplateWidget::selected, this, [this](int id) {
        const ControlTemplate* control = form_->controlTemplate(id);
        if (control &&
            (control->kind == ControlKind::Combo || control->kind == ControlKind::DropList))
            userChanged();
    });
}

void TemplateDialog::buttonClicked(int id) {
    if (id == kOkButton)
        onOK();
    else if (id == kCancelButton)
        onCancel();
    else if (id == kApplyButton)
        onApply();
    else if (owner_)
        userChanged(); // its own buttons and boxes (New, a check box) change what it holds
}

void TemplateDialog::userChanged() {
    edits_ = true;
    form_->enableControl(kApplyButton, true);
    postMessage(owner_, kChildChanged);
}

void TemplateDialog::finish(int button) {
    if (!owner_) {
        if (button != kApplyButton)
            done(button);
        return;
    }
    if (button == kApplyButton)
        form_->enableControl(kApplyButton, false);
    ++finishesOwed_;
    postMessage(owner_, finishedMessage_, button);
}

bool TemplateDialog::takeFinished() {
    if (finishesOwed_ == 0)
        return false;
    --finishesOwed_;
    return true;
}

void TemplateDialog::prepare() {
    if (prepared_)
        return;
    prepared_ = true;
    onInitDialog();
    if (!focusWidget())
        form_->focusFirstControl();
}

void TemplateDialog::press(int id) {
    if (QAbstractButton* button = form_->button(id))
        button->click();
}

void TemplateDialog::openWindow(QWidget* parentWindow) {
    if (form_)
        return;
    // A window of its own, with the sheet as its parent: a modal sheet lets its own child
    // windows take input, while it would block a window without a parent.
    setParent(parentWindow, windowFlags() | Qt::Window);
    buildForm();
    form_->enableControl(kApplyButton, false);
    edits_ = false;
    finishesOwed_ = 0;
    prepared_ = false;
    prepare();
    show();
    raise();
    activateWindow();
}

void TemplateDialog::closeWindow() {
    if (!form_)
        return;
    hide();
    TemplateWidget* form = std::exchange(form_, nullptr);
    disconnect(form, nullptr, this, nullptr);
    layout()->removeWidget(form);
    // Later, not now: the caller may be running inside one of the window's own handlers.
    form->deleteLater();
    edits_ = false;
    finishesOwed_ = 0;
    setParent(nullptr, windowFlags());
}

void TemplateDialog::fill() {
    if (!form_)
        return;
    {
        TemplateWidget::FillGuard guard(*form_);
        onFill();
    }
    form_->enableControl(kApplyButton, false);
    edits_ = false;
}

bool TemplateDialog::store() {
    if (!form_)
        return true;
    if (!onStore()) {
        // Still unapplied: Apply may try again once the user mended it.
        form_->enableControl(kApplyButton, true);
        edits_ = true;
        return false;
    }
    edits_ = false;
    return true;
}

} // namespace velmora::ui
