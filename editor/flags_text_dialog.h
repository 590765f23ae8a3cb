#pragma once
// The flags of the record a page shows, as plain text, one flag per line (dialog 134): a
// modeless child window of the page that follows the record shown. The page says how the
// text is made and taken back for its kind. Text that the kind's file would not read back
// as the same entries is refused with the line named, and the window stays open with the
// text as typed.

#include "core/messages.h"
#include "records/flag_text_check.h"
#include "ui/template_dialog.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What a page gives its flags text dialog for its record kind.
struct FlagsTextHooks {
    FlagFile file; // the file the kind's flags are written to, whose reading the text obeys
    // The shown record's flags, one "\r\n"-ended line per entry.
    std::function<std::string()> flagsToText;
    // Takes the text (already checked) into the shown record's flags, with the kind's
    // warning for flags it does not know.
    std::function<void(std::string_view text)> textToFlags;
};

class CFlagsTextDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 134;
    static constexpr int kText = 1080;

    // owner is the page: a QObject that is a PostedMessageTarget.
    CFlagsTextDialog(QObject& owner, Messages& messages, FlagsTextHooks hooks);

    // Pulls the edit's text into flagLines: its non-empty lines, each cut to 200
    // characters with one blank appended. False (after telling the user) when the text
    // holds a character the game's files cannot.
    bool readLines();
    const std::vector<FlagTextLine>& flagLines() const { return flagLines_; }
    int lineCount() const { return static_cast<int>(flagLines_.size()); }

protected:
    void onFill() override;
    bool onStore() override;

private:
    Messages* messages_;
    FlagsTextHooks hooks_;
    std::vector<FlagTextLine> flagLines_;
};

} // namespace velmora
