#pragma once
// The flags of the wonder a page shows, one control per typed value (dialog 146): a
// modeless child window of the Wonders page that follows the wonder shown. Its controls
// are bound to the wonder's flag vocabulary, so a value and its control cannot drift
// apart; storing rebuilds the wonder's flag entries from the values.

#include "core/messages.h"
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

protected:
    void onFill() override;
    bool onStore() override;

private:
    void bindValues();

    Messages* messages_;
    std::function<WonderRecord&()> shown_;
    ui::BindingTable<WonderRecord> values_;
};

} // namespace velmora
