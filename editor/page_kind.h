#pragma once
// What distinguishes one record page from another in the common behaviour: its dialog,
// its messages and the identifiers New makes.

#include <string>

namespace velmora {

struct PageKind {
    int dialogId;
    const char* findFailure; // "No such advance!"
    std::string (*idTaken)(const std::string& identifier);
    std::string (*iconTaken)(const std::string& identifier);
    const char* newIdPrefix;   // "ADVANCE_NEW_" (then the number, "%d")
    const char* newName;       // "New Advance"
    const char* newIconPrefix; // the kind's default icon prefix, used by New
    const char* iconPrefix;    // the prefix of the icon New button
    const char* recordNoun;    // "advance", as in "Another advance is already named ..."
};

} // namespace velmora
