#include "editor/unit_page.h"

#include "editor/unit_sounds_dialog.h"
#include "records/record_extras.h"
#include "records/unit_flags_text.h"
#include "records/unit_media_edits.h"

namespace velmora {

namespace {

std::string unitIdTaken(const std::string&) {
    return "Sorry, that unit ID already exists";
}
std::string unitIconTaken(const std::string&) {
    return "Sorry, that icon ID already exists";
}

constexpr int kSpriteKind = 2;

} // namespace

const PageKind kUnitPageKind = {
    CUnitPage::kDialogId, "No such unit!", unitIdTaken, unitIconTaken, "UNIT_NEW_",
    "New Unit",           "ICON_UNIT",     "ICON_UNIT", "unit",
};

CUnitPage::CUnitPage(EditorSession& session)
    : KindPage(session, session.ruleSet.units, kUnitPageKind),
      text_(*this, session.messages,
            FlagsTextHooks{FlagFile::Units, [this] { return flagsText(); },
                           [this](std::string_view text) { takeFlagsText(text); }}),
      sheet_(*this, session, [this] { return static_cast<UnitRecord*>(currentRecord()); }) {
    bindFields();
    // The text first: when both hold edits, the values the user changed in the sheet go
    // over it.
    children().add(text_);
    children().add(sheet_);
}

void CUnitPage::bindFields() {
    bindSprite();
    fields()
        .text(kDescription, &UnitRecord::description)
        .shows(shownField(unitFields(), &UnitRecord::description))
        .integer(kCost, &UnitRecord::cost)
        .integer(kShieldHunger, &UnitRecord::shieldHunger)
        .integer(kFoodHunger, &UnitRecord::foodHunger)
        .integer(kPowerPoints, &UnitRecord::powerPoints)
        .integer(kElectronicCombat, &UnitRecord::electronicCombatFactor)
        .integer(kHitPoints, &UnitRecord::maxHp)
        .integer(kFirepower, &UnitRecord::firepower)
        .integer(kAttack, &UnitRecord::attack)
        .integer(kDefense, &UnitRecord::defense)
        .integer(kRanged, &UnitRecord::zbRangeAttack)
        // Edited with the flags (the Combat page of the Unit Flags sheet); shown only.
        .add<int>(kBombardRounds, ui::FieldKind::Int,
                  [](const UnitRecord& r) { return r.abilities.bombardRounds; })
        .integer(kBattlefieldRadius, &UnitRecord::battlefieldRadius)
        .integer(kBattlefieldRange, &UnitRecord::battlefieldRange)
        .integer(kMovement, &UnitRecord::maxMovement)
        .integer(kVision, &UnitRecord::visionRange)
        .integer(kFuel, &UnitRecord::fuel)
        .integer(kActiveDefense, &UnitRecord::activeDefenseRange);
}

void CUnitPage::bindSprite() {
    // A unit without a sprite entry (a load that stopped before it was bound) shows empty
    // boxes; a typed identifier goes into its kept text, which is written in its place.
    fields()
        .add<std::string>(
            kSpriteId, ui::FieldKind::Text,
            [](const UnitRecord& r) {
                return std::string(r.spriteEntry ? r.spriteEntry->id() : std::string_view());
            },
            [this](UnitRecord& r, const std::string& id) {
                if (renameSprite(r, ruleSet().names, id) == SpriteRename::Taken)
                    messages().show("Sorry, that sprite ID already exists");
            })
        .shows(shownField(unitFields(), &UnitRecord::spriteId))
        // Stored whether or not the identifier was refused.
        .add<std::string>(
            kSpriteIndex, ui::FieldKind::Text,
            [](const UnitRecord& r) {
                return std::string(r.spriteEntry ? r.spriteEntry->value() : std::string_view());
            },
            [](UnitRecord& r, const std::string& index) { setSpriteIndex(r, index); });
}

int CUnitPage::fieldControl(RefField field) const {
    return field == RefField::Sound ? kSound : KindPage::fieldControl(field);
}

void CUnitPage::showOwnFields() {
    const UnitRecord& unit = record();
    // A sprite other units share can be made the unit's own.
    const bool shared = unit.spriteEntry && ruleSet().units.referencedAtMostOnce(
                                                unit.spriteEntry->id(), kSpriteKind, false) == 0;
    enableControl(kSpriteNew, shared);
    enableControl(kSpriteIndex, unit.spriteEntry != nullptr);
}

void CUnitPage::onControlChanged(int id) {
    if (id == pageid::kEnabling)
        markModified();
}

void CUnitPage::onControlClicked(int id) {
    switch (id) {
    case kSound:
        editSounds();
        return;
    case kSpriteNew:
        newSprite();
        return;
    case kFlagsText:
        children().toggle(text_);
        return;
    case kFlagsVisual:
        openVisualFlags();
        return;
    default:
        return;
    }
}

RecordPage::AdvanceRefs CUnitPage::enablingRefs(RuleRecord& record) {
    auto& unit = static_cast<UnitRecord&>(record);
    return {&unit.enablingAdvances, &unit.enablingAdvanceIds};
}

RecordPage::AdvanceRefs CUnitPage::obsoleteRefs(RuleRecord& record) {
    auto& unit = static_cast<UnitRecord&>(record);
    return {&unit.obsoleteAdvances, &unit.obsoleteAdvanceIds};
}

void CUnitPage::editSounds() {
    if (!currentRecord())
        return;
    CUnitSoundsDialog dialog(session(), record(), this);
    ui::runModal(dialog);
}

void CUnitPage::newSprite() {
    if (!currentRecord())
        return;
    const TableEntry& sprite = velmora::newSprite(record(), ruleSet().names);
    session().changed = true;
    // Only the sprite boxes are refreshed, so other edits pending on the page stay.
    FillGuard guard(*this);
    setControlText(kSpriteId, shownText(sprite.id()));
    setControlText(kSpriteIndex, shownText(sprite.value()));
    enableControl(kSpriteIndex, true);
    enableControl(kSpriteNew, false);
}

void CUnitPage::openVisualFlags() {
    children().toggle(sheet_);
}

std::string CUnitPage::flagsText() {
    return flagsToText(record().flags);
}

void CUnitPage::takeFlagsText(std::string_view text) {
    velmora::takeFlagsText(text, record(), ruleSet().names, ruleSet().governments, messages());
    // Told once: the sheet refilled from these entries does not warn about them again.
    sheet_.noteFlagsReported(record());
}

} // namespace velmora
