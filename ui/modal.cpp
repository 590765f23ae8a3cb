#include "ui/modal.h"

#include <utility>

namespace velmora::ui {
namespace {

ModalHook& currentHook() {
    static ModalHook hook;
    return hook;
}

} // namespace

int runModal(QDialog& dialog) {
    if (auto* preparation = dynamic_cast<ModalPreparation*>(&dialog))
        preparation->prepare();
    // A dialog run again starts without the result of its last run, as exec starts.
    dialog.setResult(0);
    if (ModalHook& hook = currentHook()) {
        // The hook may itself open dialogs (an OK that asks a question); they reach the
        // same hook.
        ModalHook running = hook;
        int result = running(dialog);
        dialog.hide();
        return result;
    }
    return dialog.exec();
}

ScopedModalHook::ScopedModalHook(ModalHook hook) : previous_(std::move(currentHook())) {
    currentHook() = std::move(hook);
}

ScopedModalHook::~ScopedModalHook() {
    currentHook() = std::move(previous_);
}

} // namespace velmora::ui
