/*
 * Turns the shown record's flags into editable text and hands an edited text back through the
 * page's hooks. Storing encodes the box, checks the lines against the hook's file and only then
 * calls textToFlags, so a refused text leaves the record untouched.
 */
#include "editor/flags_text_dialog.h"

#include "editor/great_library_text_dialog.h"
#include "ui/data_exchange.h"
#include "ui/posted_message.h"
#include "ui/windows1252.h"

#include <utility>

namespace velmora {

CFlagsTextDialog::CFlagsTextDialog(QObject& owner, Messages& messages, FlagsTextHooks hooks)
    : TemplateDialog(kDialogId, owner, ui::kTextDialogFinished), messages_(&messages),
      hooks_(std::move(hooks)) {}

void CFlagsTextDialog::onFill() {
    form().setControlText(kText, CGreatLibraryTextDialog::shownText(hooks_.flagsToText()));
}

bool CFlagsTextDialog::readLines() {
    std::string bytes;
    const QString text = form().controlText(kText);
    if (!ui::encodeForFile(text, ui::TextRule::Free, bytes)) {
        messages_->show(
            ui::unwritableTextMessage(form().fieldLabel(kText), text, ui::TextRule::Free));
        return false;
    }
    flagLines_ = flagTextLines(bytes);
    return true;
}

bool CFlagsTextDialog::onStore() {
    if (!readLines())
        return false;
    if (const std::string problem = flagTextProblem(hooks_.file, flagLines_); !problem.empty()) {
        messages_->show(problem);
        return false;
    }
    // What goes to the record is the checked lines joined again, not the box's raw text.
    hooks_.textToFlags(joinFlagTextLines(flagLines_));
    return true;
}

} // namespace velmora
