#pragma once
// Finding the packs below the scenario root and the scenarios of one pack, by their
// description files, in the order the folders are listed.

#include "core/game_paths.h"

#include <string>
#include <vector>

namespace velmora {

// One line of a pack or scenario list: the first line of its description file, and the
// folder it belongs to.
struct FolderChoice {
    std::string text;
    std::string folder;
};

// Every folder of the scenario root (line 6) whose packlist.txt can be opened.
std::vector<FolderChoice> findPacks(const GamePaths& paths);

// Every "scen????" entry of dataRoot whose Scenario.txt can be opened; dataRoot points into
// the pack folder at that moment.
std::vector<FolderChoice> findScenarios(const GamePaths& paths);

} // namespace velmora
