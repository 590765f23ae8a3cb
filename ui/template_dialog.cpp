#include "ui/template_dialog.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace velmora::ui {

TemplateDialog::TemplateDialog(int templateId, QWidget* parent) : QDialog(parent) {
    const DialogTemplate& dialog = dialogTemplate(templateId);
    form_ = new TemplateWidget(dialog, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(QString::fromStdString(dialog.caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(form_, &TemplateWidget::clicked, this, [this](int id) {
        if (id == 1)
            onOK();
        else if (id == 2)
            onCancel();
    });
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

} // namespace velmora::ui
