#pragma once
// Every modal dialog of the editor runs through runModal, so that tests can answer
// dialogs: with a hook installed, the hook gets the prepared dialog instead of the
// user, and what it returns is the dialog's result.

#include <QDialog>
#include <functional>

namespace velmora::ui {

using ModalHook = std::function<int(QDialog&)>;

// Dialogs with opening steps of their own (template dialogs, property sheets) run them in
// prepare, which runModal calls first, so a hook sees the dialog as the user would.
class ModalPreparation {
public:
    virtual ~ModalPreparation() = default;
    virtual void prepare() = 0;
};

// Runs the dialog modally (its opening steps first, for template dialogs) and returns its
// result: the id of the button that ended it, or a message box's standard button.
int runModal(QDialog& dialog);

// Installs a hook for the scope of the object (tests); hooks nest.
class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook);
    ~ScopedModalHook();
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    ModalHook previous_;
};

} // namespace velmora::ui
