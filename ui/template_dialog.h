#pragma once
// A dialog built from a template. As a modal dialog, buttons 1 and 2 end it with OK and
// Cancel (Enter presses the default button, Esc is Cancel); subclasses give the opening
// steps and what OK and Cancel do.
//
// As the modeless child window of an owner page (the child-window protocol), OK, Cancel,
// Apply, Esc and the close box end nothing: each posts the dialog's finished message with
// the button's id to the owner, which closes the window when it has acted on it. Every
// change the user makes posts kChildChanged and enables Apply. The window (every control)
// is built on opening and destroyed on closing, while the object lives on.

#include "ui/binding.h"
#include "ui/child_window.h"
#include "ui/modal.h"
#include "ui/template_widget.h"

#include <QDialog>
#include <QPointer>

namespace velmora::ui {

class TemplateDialog : public QDialog, public ModalPreparation, public ChildWindow {
    Q_OBJECT
public:
    // A modal dialog, its controls built at once.
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);
    // A child window of owner (a QObject that is a PostedMessageTarget), built by
    // openWindow. The owner is a page of the sheet the window opens over and holds the
    // object: the sheet destroys its pages, and so their windows, before the windows it
    // holds as Qt children.
    TemplateDialog(int templateId, QObject& owner, int finishedMessage);

    // The controls; a child window has them only while it is open.
    TemplateWidget& form() { return *form_; }
    const TemplateWidget& form() const { return *form_; }

    // Runs the opening steps once; runModal and openWindow call it. Unless they put the
    // focus somewhere, it goes to the first control.
    void prepare() override;

    // Presses a button as the user would (tests and keyboard alike).
    void press(int id);

    const DialogTemplate& dialogTemplate() const { return *template_; }
    // The controls the dialog's binding table binds, for checking them against the
    // template; empty for a dialog without one.
    virtual std::vector<BoundControl> boundControls() const { return {}; }

    int finishedMessage() const override { return finishedMessage_; }
    bool isOpen() const override { return form_ != nullptr; }
    void openWindow(QWidget* parentWindow) override;
    void closeWindow() override;
    void fill() override;
    bool store() override;
    bool holdsEdits() const override { return edits_; }
    void forgetEdits() override { edits_ = false; }
    bool takeFinished() override;

protected:
    virtual void onInitDialog() {}
    // What OK, Cancel and Apply do: end a modal dialog with the button's id (Apply has no
    // meaning there), post it from a child window (finish).
    virtual void onOK() { finish(kOkButton); }
    virtual void onCancel() { finish(kCancelButton); }
    virtual void onApply() { finish(kApplyButton); }
    void reject() override { onCancel(); }
    void finish(int button);

    // A child window's own part of fill (run while the controls are being filled, so no
    // change is reported) and of store (false, after telling the user, when refused).
    virtual void onFill() {}
    virtual bool onStore() { return true; }

private:
    TemplateDialog(const DialogTemplate& dialog, QWidget* parent);
    void buildForm();
    void buttonClicked(int id);
    void userChanged();

    const DialogTemplate* template_;
    TemplateWidget* form_ = nullptr;
    QPointer<QObject> owner_; // null for a modal dialog
    int finishedMessage_ = 0;
    bool prepared_ = false;
    bool edits_ = false;
    int finishesOwed_ = 0; // finished messages posted by the window now open
};

} // namespace velmora::ui
