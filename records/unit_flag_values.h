#pragma once
// What the unit flags sheet does to the rule set, apart from its windows: the sound and
// special-effect entries its New buttons make for a unit, the visibility classes of its
// Can See text, and taking the sheet's values into the unit, where the live flags of the
// entries the unit takes up or drops are decided (and nowhere else: a click in the sheet,
// or showing a unit, changes no entry).

#include "records/unit.h"
#include "tables/string_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A special action's new sound (an empty value, named by makeIconId with "SOUND_" and the
// action word: SOUND_REFORM_SETTLERS) or new effect (value "-1", "SPECEFFECT_" and the
// word), appended live to its table under the first free identifier.
TableEntry& newActionSound(const UnitRecord& unit, std::string_view actionWord,
                           StringTable& tables);
TableEntry& newActionEffect(const UnitRecord& unit, std::string_view actionWord,
                            StringTable& tables);
// A new load (SOUND_LOAD...) or unload (SOUND_UNLOAD...) sound, an empty value. Not one
// blank: the sound file is read with the blanks of a quoted value dropped, so " " would
// come back as "" and the second write of a pack would differ from the first.
TableEntry& newTransportSound(const UnitRecord& unit, bool unload, StringTable& tables);

// The Can See text of visibility classes, one "%d" line each ("\n"-ended, as a box shows it).
std::string canSeeText(const std::vector<int>& classes);
// The classes of a Can See text: the whole number of each line (its first run of digits,
// with a minus sign just before it), lines without digits skipped, so that a class of 10
// or more stays one class.
std::vector<int> canSeeClasses(std::string_view text);

// current with every value that edited holds otherwise than filled taken from edited:
// what the flags sheet changed since it was filled, over what the unit holds now (a flags
// text stored in between keeps whatever the sheet left alone).
UnitFlags carryFlagEdits(const UnitFlags& filled, const UnitFlags& edited, UnitFlags current);

// Takes values into the unit's abilities and rebuilds its flag entries from them. An entry
// the unit used (a set special action's sound and effect, the transport sounds while it
// has a capacity) and no longer uses gets live flag 0 unless another unit uses it (a set
// action, a transport with a capacity) or any unit has it among its own nine sounds; every
// entry it uses now gets live flag 1. Governments no longer in the list are dropped.
void storeFlagValues(UnitRecord& unit, const UnitFlags& values, const UnitList& units,
                     const GovernmentList& governments);

} // namespace velmora
