#pragma once
// Unit types (Units.txt): the record with its combat and movement values, its sprite and
// sounds, its enabling and obsolete advances and its abilities, and the list with the file
// reader and writer, the media linking and the advance resolution.

#include "core/messages.h"
#include "core/packed_string_list.h"
#include "core/packed_strings.h"
#include "records/advance.h"
#include "records/field_table.h"
#include "records/government.h"
#include "records/record_list.h"
#include "records/rule_record.h"
#include "records/unit_flags.h"
#include "tables/string_table.h"
#include "tables/table_entry.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct UnitRecord : RuleRecord {
    // The nine unit sounds, in the order of soundId and soundEntries.
    enum Sound : int {
        Select1 = 0,
        Select2,
        Move,
        Acknowledge,
        CantMove,
        Attack,
        Victory,
        Death,
        Work,
        SoundCount
    };

    int powerPoints = 0;
    int maxHp = 0;
    int attack = 0;
    int defense = 0;
    int zbRangeAttack = 0;
    int firepower = 0;
    int battlefieldRange = 1;
    int battlefieldRadius = 1;
    int visionRange = 1;
    int activeDefenseRange = 0;
    int electronicCombatFactor = 0;
    int maxMovement = 1;
    int fuel = 0;
    int foodHunger = 0;
    int shieldHunger = 0;
    TableEntry* spriteEntry = nullptr; // an entry of the sprite table
    std::string spriteId = " ";
    std::string description = " ";
    std::array<TableEntry*, SoundCount> soundEntries{}; // entries of the sound table
    std::vector<AdvanceRecord*> enablingAdvances;
    PackedStringList enablingAdvanceIds; // as read, "NULL" included
    std::vector<AdvanceRecord*> obsoleteAdvances;
    PackedStringList obsoleteAdvanceIds;
    UnitFlags abilities;

    // The SOUND_ key of each sound ("SOUND_SELECT1", ...).
    static const char* soundKey(Sound sound);

    // A sound's identifier as read (" " for a new unit): what the unit names while the
    // sound has no entry, and what linking looks up.
    std::string_view soundId(Sound sound) const {
        return soundIds_[static_cast<std::size_t>(sound)];
    }
    void setSoundId(Sound sound, std::string_view identifier) {
        soundIds_.set(static_cast<std::size_t>(sound), identifier);
    }

    // Derives abilities from the flag entries; the index of the last unrecognized entry,
    // or -1.
    int parseFlags(const FlagLookups& lookups, Messages& messages,
                   std::vector<FlagEntry>* unrecognized = nullptr);
    // Replaces the flag entries by those of abilities.
    void buildFlags();

    // Makes this a copy of other: the name, icon, sprite and sound entries' contents go
    // into this unit's own entries (where it has them); the advance identifiers are those
    // of the copied advance references; loadedFromFile becomes 0.
    void copyFrom(const UnitRecord& other);

private:
    PackedStrings<SoundCount> soundIds_{" "};
};

// Every field of Units.txt, in the order written; the flag lines follow them.
FieldTable<UnitRecord> unitFields();

class UnitList : public TypedRecordList<UnitRecord> {
public:
    UnitList(Messages& messages, AdvanceList& advances)
        : TypedRecordList(messages), advances_(&advances) {}

    AdvanceList& advances() { return *advances_; }

    // 1 when read or when the file cannot be opened (list unchanged), 0 when the text
    // breaks the grammar (the records read so far stay). The special-action sounds and
    // effects are looked up in tables, GOVERNMENT_TYPE among governments.
    int readUnitFile(std::string_view path, StringTable& tables, GovernmentList& governments);
    // readUnitFile in two halves: the parse touches nothing shared; the take derives the
    // abilities from the flags, which needs the tables and the governments.
    static ParsedRecords parseUnitFile(std::string_view path);
    int takeUnitFile(ParsedRecords parsed, StringTable& tables, GovernmentList& governments);
    // 1 when written, 0 when the file cannot be created.
    int writeUnitFile(std::string_view path);

    // Binds every unit to its sprite, its nine sounds and the sounds and effects of its
    // special actions and transport; missing action and transport sounds and effects get
    // the none-entries. 0 when SOUND_ID_NONE, SPECEFFECT_NONE, a sprite ("Could not find
    // sprite " + identifier) or a unit sound (without a message) is missing.
    int linkMedia(StringTable& tables);

    // Fills the enabling and obsolete advances from the identifiers (identifiers naming
    // no advance are skipped); each unit becomes a dependent of its enabling advances.
    void resolveAdvances();
    // Empties the advance references; the identifiers stay.
    void unlinkAdvances();

    // kind 0 sounds, 1 special effects, 2 sprites. 0 when more than one reference of
    // that kind names an entry with this identifier (with all false, only entries whose
    // live flag is 1 count), else 1.
    int referencedAtMostOnce(std::string_view identifier, int kind, bool all) const;

private:
    AdvanceList* advances_;
};

} // namespace velmora
