#pragma once
// The Units page: one unit at a time with its combat, movement and support values, its
// sprite and its nine sounds, its enabling and obsolete advances, and its ability flags
// as text ("Text...") and on the Unit Flags sheet ("Visual...").

#include "editor/flags_text_dialog.h"
#include "editor/kind_page.h"
#include "editor/unit_flag_sheet.h"

namespace velmora {

class CUnitPage : public KindPage<UnitRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 107;
    static constexpr int kPowerPoints = 1007;
    static constexpr int kCost = 1008;
    static constexpr int kDescription = 1009;
    static constexpr int kSpriteId = 1042;
    static constexpr int kHitPoints = 1043;
    static constexpr int kAttack = 1044;
    static constexpr int kDefense = 1045;
    static constexpr int kFirepower = 1046;
    static constexpr int kRanged = 1047;
    static constexpr int kBattlefieldRange = 1048;
    static constexpr int kBattlefieldRadius = 1049;
    static constexpr int kVision = 1050;
    static constexpr int kMovement = 1051;
    static constexpr int kActiveDefense = 1052;
    static constexpr int kElectronicCombat = 1053;
    static constexpr int kFuel = 1054;
    static constexpr int kShieldHunger = 1055;
    static constexpr int kFoodHunger = 1056;
    static constexpr int kSound = 1059;
    static constexpr int kFlagsText = 1060;
    static constexpr int kFlagsVisual = 1064;
    static constexpr int kBombardRounds = 1066;
    static constexpr int kSpriteIndex = 1101;
    static constexpr int kSpriteNew = 1172;

    explicit CUnitPage(EditorSession& session);

    CFlagsTextDialog& flagsTextDialog() { return text_; }

    // "Sound...": the Sounds dialog over the unit's nine sound entries.
    void editSounds();
    // Sprite "New": the unit gets a sprite entry of its own; other edits on the page stay.
    void newSprite();
    // "Visual...": the Unit Flags sheet opens or closes, as "Text..." toggles the text.
    void openVisualFlags();
    CUnitFlagSheet& flagSheet() { return sheet_; }

    int fieldControl(RefField field) const override;

protected:
    void showOwnFields() override;
    void onControlChanged(int id) override;
    void onControlClicked(int id) override;
    AdvanceRefs enablingRefs(RuleRecord& record) override;
    AdvanceRefs obsoleteRefs(RuleRecord& record) override;

private:
    void bindFields();
    void bindSprite();
    std::string flagsText();
    void takeFlagsText(std::string_view text);

    CFlagsTextDialog text_;
    CUnitFlagSheet sheet_;
};

extern const PageKind kUnitPageKind;

} // namespace velmora
