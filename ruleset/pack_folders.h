#pragma once
// Finding the packs below the scenario root and the scenarios of one pack, by their
// description files, in the order the folders are listed; and which folder names a pack
// or scenario may have.

#include "core/game_paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One line of a pack or scenario list: the first line of its description file, and the
// folder it belongs to.
struct FolderChoice {
    std::string text;
    std::string folder;
};

// A pack or scenario folder name the game can find again: one folder, so not empty, "."
// or "..", and without "/", "\\" or a control character; and not ending in a blank or a
// dot, which Windows drops from folder names (blanks only are refused with it).
bool isPlainFolderName(std::string_view name);

// Every folder of the scenario root (line 6) with a plain name whose packlist.txt can be
// opened.
std::vector<FolderChoice> findPacks(const GamePaths& paths);

// Every "scen????" entry of dataRoot with a plain name whose Scenario.txt can be opened;
// dataRoot points into the pack folder at that moment.
std::vector<FolderChoice> findScenarios(const GamePaths& paths);

} // namespace velmora
