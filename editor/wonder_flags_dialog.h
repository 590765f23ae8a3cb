#pragma once
// The flags of the wonder a page shows, one control per typed value (dialog 146): a
// modeless child window of the Wonders page that follows the wonder shown. Its controls
// are bound to the wonder's flag vocabulary, so a value and its control cannot drift
// apart; storing takes the values the user changed over the wonder's entries as they are
// now and rebuilds them, keeping the words the window cannot show after the rebuilt ones.

#include "core/messages.h"
#include "editor/flags_notice.h"
#include "records/wonder.h"
#include "ui/binding.h"
#include "ui/template_dialog.h"

#include <array>
#include <functional>
#include <vector>

namespace velmora {

class CWonderFlagsDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 146;
    // The dialog's 46 controls in the order of the wonder's typed values (the order of
    // wonderFlagVocabulary, the break down chance taking two: its chance, then its turns).
    static const std::array<int, 46> kValueIds;

    // owner is the page: a QObject that is a PostedMessageTarget; shown gives the wonder
    // it shows.
    CWonderFlagsDialog(QObject& owner, Messages& messages, std::function<WonderRecord&()> shown);

    // The controls the values are bound to, for checking them against the template.
    std::vector<ui::BoundControl> boundControls() const { return values_.controls(); }
    // The wonder's entries as they are now were told about (the flags text took them).
    void noteFlagsReported(const WonderRecord& wonder) { notice_.note(wonder); }

protected:
    void onFill() override;
    bool onStore() override;

private:
    void bindValues();
    void showValues(const WonderRecord& wonder);

    Messages* messages_;
    std::function<WonderRecord&()> shown_;
    ui::BindingTable<WonderRecord> values_;
    ui::PulledFields shownValues_; // what the controls gave back when the wonder was shown
    FlagsNotice notice_;
};

} // namespace velmora
