// The fields of Units.txt, in the order written.

#include "records/record_file_support.h"
#include "records/unit.h"

#include <array>

namespace velmora {

namespace {

using U = UnitRecord;

// A bound entry wins, so an identifier changed in the sprite table is the one written; spriteId
// serves only while nothing is bound, as before linkMedia or after a failed lookup.
std::string_view writtenSpriteId(const U& unit) {
    return unit.spriteEntry ? unit.spriteEntry->id() : std::string_view(unit.spriteId);
}

constexpr FieldRow<U> spriteField() {
    FieldRow<U> row;
    row.key = "DEFAULT_SPRITE";
    row.type = FieldType::Identifier;
    row.textMember = &U::spriteId;
    row.identifier = writtenSpriteId;
    // While the entry stayed bound, writtenSpriteId would go on giving its identifier whatever
    // spriteId says.
    row.unbind = [](U& unit) { unit.spriteEntry = nullptr; };
    row.copyValue = [](U& to, const U& from) {
        to.spriteId = from.spriteId;
        // The contents go into the entry this unit already has; its pointer does not change. If
        // either unit is unbound, only spriteId is copied.
        if (to.spriteEntry != nullptr && from.spriteEntry != nullptr)
            *to.spriteEntry = *from.spriteEntry;
    };
    row.refers = RefField::Sprite;
    return row;
}

// The SOUND_ keys, in the order of the sounds.
constexpr std::array<const char*, U::SoundCount> kSoundKeys = {
    "SOUND_SELECT1", "SOUND_SELECT2", "SOUND_MOVE",  "SOUND_ACKNOWLEDGE", "SOUND_CANTMOVE",
    "SOUND_ATTACK",  "SOUND_VICTORY", "SOUND_DEATH", "SOUND_WORK",
};

// A unit sound: the identifier read is kept per sound, the entry bound by linking.
template <U::Sound S> constexpr FieldRow<U> soundField() {
    const std::string_view key = kSoundKeys[S];
    // S and slot are compile-time constants, so the lambdas below use them without a capture.
    constexpr auto slot = static_cast<std::size_t>(S);
    FieldRow<U> row;
    row.key = key;
    row.type = FieldType::Identifier;
    row.identifier = [](const U& unit) {
        const TableEntry* entry = unit.soundEntries[slot];
        return entry ? entry->id() : unit.soundId(S);
    };
    row.readValue = [](const TokenReader& reader, int& cursor, U& unit) {
        std::string identifier;
        if (!reader.nextSkipLines(cursor, identifier))
            return 0;
        unit.setSoundId(S, identifier);
        return 1;
    };
    row.setValue = [](U& unit, const TokenList& words) {
        // Anything but exactly one word is refused before the unit is changed.
        if (words.count != 1)
            return false;
        unit.setSoundId(S, words[0]);
        // Unbinding makes the identifier function above fall back to the text just stored, until
        // linkMedia binds the sound again.
        unit.soundEntries[slot] = nullptr;
        return true;
    };
    row.copyValue = [](U& to, const U& from) {
        to.setSoundId(S, from.soundId(S));
        if (to.soundEntries[slot] != nullptr && from.soundEntries[slot] != nullptr)
            *to.soundEntries[slot] = *from.soundEntries[slot];
    };
    row.refers = RefField::Sound;
    return row;
}

// The rows stand in file order, which differs from the Sound enum: Work comes before Victory and
// Death here but last there. SHIELD_COST names U explicitly because cost is inherited: its member
// pointer has the base record's type, from which U could not be deduced.
constexpr std::array kUnitFields = {
    intField<U>("SHIELD_COST", &U::cost),
    intField("POWER_POINTS", &U::powerPoints),
    intField("MAX_HP", &U::maxHp),
    intField("ATTACK", &U::attack),
    intField("DEFENSE", &U::defense),
    intField("FIREPOWER", &U::firepower),
    intField("ZB_RANGE_ATTACK", &U::zbRangeAttack, true),
    intField("BATTLEFIELD_RANGE", &U::battlefieldRange),
    intField("BATTLEFIELD_RADIUS", &U::battlefieldRadius, true),
    intField("VISION_RANGE", &U::visionRange, true),
    intField("ACTIVE_DEFENSE_RANGE", &U::activeDefenseRange),
    intField("ELECTRONIC_COMBAT_FACTOR", &U::electronicCombatFactor, true),
    intField("MAX_MOVEMENT", &U::maxMovement),
    intField("FUEL", &U::fuel, true),
    intField("SHIELD_HUNGER", &U::shieldHunger),
    intField("FOOD_HUNGER", &U::foodHunger, true),
    spriteField(),
    iconField<U>("DEFAULT_ICON"),
    describedBy(textField("DESCRIPTION", &U::description, true)),
    soundField<U::Select1>(),
    soundField<U::Select2>(),
    soundField<U::Move>(),
    soundField<U::Acknowledge>(),
    soundField<U::CantMove>(),
    soundField<U::Attack>(),
    soundField<U::Work>(),
    soundField<U::Victory>(),
    soundField<U::Death>(),
    enablingAdvanceField<U, AdvanceCopy::ByReference>(),
    obsoleteAdvanceField<U, AdvanceCopy::ByReference>(),
};

} // namespace

FieldTable<UnitRecord> unitFields() {
    return kUnitFields;
}

const char* UnitRecord::soundKey(Sound sound) {
    // The range is checked before the array is read, so SoundCount or any other value outside the
    // nine sounds gives an empty string.
    return sound >= 0 && sound < SoundCount ? kSoundKeys[sound] : "";
}

} // namespace velmora
