#pragma once
// Where a write of the rule set goes, checked before its first file: two slots of
// gamefile.txt naming one file, and folders of a pack that link somewhere else. Either
// would make the written pack differ from the rule set (a file replaced by another, files
// landing outside the pack), so the writer refuses the whole write instead.

#include "core/game_paths.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class RuleSet;

// The positions in gamefile.txt of the files the scenario writer writes: the import list
// into the string-file folder, the rest into the rule-file folder.
inline constexpr std::array<int, 17> kWrittenFileSlots = {gamefile::kStringImportList,
                                                          gamefile::kSoundTable,
                                                          gamefile::kEffectTable,
                                                          gamefile::kSpriteTable,
                                                          gamefile::kWonderMovies,
                                                          gamefile::kAdvanceIcons,
                                                          gamefile::kUnitIcons,
                                                          gamefile::kGovernmentIcons,
                                                          gamefile::kImprovementIcons,
                                                          gamefile::kWonderIcons,
                                                          gamefile::kTerrainIcons,
                                                          gamefile::kAdvances,
                                                          gamefile::kUnits,
                                                          gamefile::kGovernments,
                                                          gamefile::kImprovements,
                                                          gamefile::kWonders,
                                                          gamefile::kTerrain};

// Two written slots whose names reach the same file once the host rules resolve them
// (backslashes as "/", ASCII case ignored); positions in gamefile.txt, first < second.
struct SharedFileSlot {
    int first;
    int second;
};

// Every written slot that names the file of an earlier one, by the later slot's position
// (each later slot once, with the first slot naming that file). Empty names and names
// refused as outside their folder are never written and never shared.
std::vector<SharedFileSlot> sharedFileSlots(const GamePaths& paths);

// Before a write into a pack folder (the working directory): the first folder the write
// would enter or create there that is a symbolic link or lies inside one, as the writer
// spells it below the pack folder. These are the scenario folder (entered for its
// description in either mode), then below the folder the rule set goes into (the
// scenario folder when intoScenario, else the pack folder) the data folders and the
// folders of every file written into them.
std::optional<std::string> firstLinkedWriteFolder(RuleSet& rules, const std::string& scenarioFolder,
                                                  bool intoScenario);

} // namespace velmora
