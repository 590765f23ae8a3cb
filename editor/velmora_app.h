#pragma once
// The whole run of the editor: open the installation, load and check the rule set, show
// the main sheet, and on OK ask what to write and write it.

#include "core/messages.h"

#include <string>

namespace velmora {

class CVelmoraApp {
public:
    // folder: the game installation root to start in; empty for the working directory,
    // where the game's own tools are started, or, when that holds no installation, the
    // folder the user then chooses. Always 0: the program ends when it returns.
    static int initInstance(const std::string& folder, Messages& messages, Progress& progress);
};

} // namespace velmora
