#pragma once
// A dialog built from a template. Buttons 1 and 2 end it with OK and Cancel (Enter
// presses the default button, Esc is Cancel); subclasses give the opening steps and what
// OK and Cancel do.

#include "ui/modal.h"
#include "ui/template_widget.h"

#include <QDialog>

namespace velmora::ui {

class TemplateDialog : public QDialog, public ModalPreparation {
    Q_OBJECT
public:
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);

    TemplateWidget& form() { return *form_; }
    const TemplateWidget& form() const { return *form_; }

    // Runs the opening steps once; runModal calls it. Unless they put the focus somewhere,
    // it goes to the first control.
    void prepare() override;

    // Presses a button as the user would (tests and keyboard alike).
    void press(int id);

protected:
    virtual void onInitDialog() {}
    virtual void onOK() { done(1); }
    virtual void onCancel() { done(2); }
    void reject() override { onCancel(); }

private:
    TemplateWidget* form_;
    bool prepared_ = false;
};

} // namespace velmora::ui
