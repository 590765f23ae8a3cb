#pragma once
// The Improvement Flags window (dialog 143): an improvement's typed flag values, one box
// per value, as a modeless child window of the Improvements page that follows the record
// shown. The happiness change is shown and stored for the government chosen in its list:
// "Default" (the record's own change) or one of the record's happiness switches; choosing
// another shows that one's value and drops what was typed for the one before. Storing
// takes only the values the user changed over the record's entries as they are now, and
// keeps the words the window cannot show after the entries it rebuilds.

#include "core/messages.h"
#include "editor/flags_notice.h"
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
    // The record's entries as they are now were told about (the flags text took them).
    void noteFlagsReported(const ImprovementRecord& record) { notice_.note(record); }

protected:
    void onInitDialog() override;
    void onFill() override;
    bool onStore() override;

private:
    void fillGovernments(const ImprovementRecord& record);
    // The happiness change the government list names: "Default" the record's own, else
    // its switch for that government; null when the record has no such switch (any more).
    int* chosenChange(ImprovementRecord& record) const;
    void showChosenChange();

    Messages* messages_;
    std::function<ImprovementRecord*()> shown_;
    ui::BindingTable<ImprovementRecord> fields_;
    ui::PulledFields shownFields_; // what the boxes gave back when the record was shown
    int shownChange_ = 0;          // the happiness change shown for the chosen government
    FlagsNotice notice_;
};

} // namespace velmora
