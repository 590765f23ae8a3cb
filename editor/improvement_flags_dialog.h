#pragma once
// The Improvement Flags window (dialog 143): an improvement's typed flag values, one box
// per value, as a modeless child window of the Improvements page that follows the record
// shown. The happiness change is shown and stored for the government chosen in its list:
// "Default" (the record's own change) or one of the record's happiness switches; choosing
// another shows that one's value and drops what was typed for the one before.

#include "core/messages.h"
#include "records/improvement.h"
#include "ui/binding.h"
#include "ui/template_dialog.h"

#include <functional>
#include <vector>

namespace velmora {

class CImprovementFlagsDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 143;
    static constexpr int kPercentChange = 1166;
    static constexpr int kGovernment = 1184;

    // owner is the page: a QObject that is a PostedMessageTarget. shown gives the record
    // the page shows (null for none).
    CImprovementFlagsDialog(QObject& owner, Messages& messages,
                            std::function<ImprovementRecord*()> shown);

    // The box of a typed value of the vocabulary (the happiness change included), or -1.
    static int controlOf(const ImprovementFlagWord& word);
    // Every box bound to a typed value, for checking them against the template.
    std::vector<ui::BoundControl> boundControls() const { return fields_.controls(); }

protected:
    void onInitDialog() override;
    void onFill() override;
    bool onStore() override;

private:
    void fillGovernments(const ImprovementRecord& record);
    // The happiness switch the government list names, or null for "Default".
    HappySwitchEntry* chosenSwitch(ImprovementRecord& record) const;
    void showChosenChange();

    Messages* messages_;
    std::function<ImprovementRecord*()> shown_;
    ui::BindingTable<ImprovementRecord> fields_;
};

} // namespace velmora
