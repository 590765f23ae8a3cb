#pragma once
// Why a start or a load stopped, as the start sequence found it. Reports decide by this
// reason, never by the words of the message the user was shown.

#include <string>

namespace velmora {

enum class LoadFailure {
    None,
    PathsUnreadable,       // civpaths.txt could not be read
    ProgramFolderMissing,  // civpaths.txt leads to no program folder
    FileListUnreadable,    // gamefile.txt could not be read
    RuleFileUnreadable,    // loadAll stopped at a file
    DescriptionUnreadable, // a pack's or scenario's description file
};

struct LoadStop {
    LoadFailure failure = LoadFailure::None;
    std::string file;    // the file it stopped at (empty when gamefile.txt named none)
    std::string message; // what the user was shown

    bool stopped() const { return failure != LoadFailure::None; }
};

} // namespace velmora
