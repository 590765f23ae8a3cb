#pragma once
// One page of the Unit Flags sheet: check boxes and number boxes over the unit's
// abilities as the sheet holds them (not the unit itself: the Units page takes them into
// the unit when the sheet is applied). Its fields are rows of a binding table; a number
// box may be enabled only while a check box is set; a special action's check box, once
// set, asks for the action's sound and special effect. Every change enables the page's
// Apply and is posted to the sheet; Apply, OK and Cancel are posted to it as the sheet's
// finished message. OK, Cancel and Apply stand at one place on every page.

#include "records/unit_flags.h"
#include "ui/binding.h"
#include "ui/child_window.h"
#include "ui/property_sheet.h"

#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class CUnitFlagSheet;
struct EditorSession;
struct UnitRecord;

class UnitFlagPage : public ui::PropertyPage {
public:
    static constexpr int kApply = 1219;
    static constexpr int kOK = 1220;
    // Drops what the sheet holds and closes it, as Esc and the close box do.
    static constexpr int kCancel = ui::kCancelButton;

    UnitFlagPage(int templateId, CUnitFlagSheet& sheet);

    // The sheet's values into the controls, with the enabled states that follow them.
    void showValues();
    // The controls the user changed since they were shown into the sheet's values; false
    // (after the message) when a box holds what cannot be taken: the values read before
    // it are kept.
    bool pullValues();

    std::vector<ui::BoundControl> boundControls() const { return fields_.controls(); }
    // The special actions of the page: check box and action word.
    std::vector<std::pair<int, std::string_view>> actionBoxes() const;

    void onSetActive() override;
    bool onKillActive() override { return pullValues(); }
    bool onApply() override;
    void onReset() override;
    // Enter is the page's own Apply button.
    bool onEnter() override;

protected:
    CUnitFlagSheet& flagSheet() { return *sheet_; }
    UnitFlags& values();
    EditorSession& session();

    // The rows of the page.
    ui::BindingTable<UnitFlags>& fields() { return fields_; }
    void flag(int id, FlagSwitch UnitFlags::*field) { fields_.check(id, field); }
    void number(int id, int UnitFlags::*field) { fields_.integer(id, field); }
    // A float box, enabled exactly while the check box enabledBy is set (0: always).
    void decimal(int id, float UnitFlags::*field, int enabledBy = 0);
    // A special action's check box with its action word (REFORM, SLAVE_RAID, ...).
    void action(int id, SoundEffectPair UnitFlags::*pair, std::string_view word);

    // What a page has beyond its rows.
    virtual void showOwn(ui::DataExchange&) {}
    virtual void pullOwn(ui::DataExchange&) {}
    virtual void updateOwnStates() {}
    virtual void onOwnChange(int) {}
    virtual void onOwnClick(int) {}
    // The change handling every user change runs: the enabled states follow, Apply is
    // enabled and the sheet is told.
    void changeHandling();

private:
    struct Action {
        int box;
        SoundEffectPair UnitFlags::*pair;
        std::string_view word;
    };

    void userChanged(int id);
    void userClicked(int id);
    void updateStates();
    void askSoundAndEffect(const Action& action);
    void finish(int button);

    CUnitFlagSheet* sheet_;
    ui::BindingTable<UnitFlags> fields_;
    ui::PulledFields shown_; // what the controls gave back when last shown or taken
    std::vector<std::pair<int, int>> enabledBy_; // box, check box
    std::vector<Action> actions_;
};

} // namespace velmora
