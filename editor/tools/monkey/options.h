#pragma once
// The monkey's command line.

#include <QString>
#include <cstdint>

namespace velmora::monkey {

struct Options {
    std::uint64_t seed = 1;
    long long actions = -1; // -1: no limit on the number
    double seconds = -1;    // -1: no limit on the time
    QString page;           // stay on this page of the sheet and its windows
    QString logPath;
    QString replay;   // a kept log, or a folder of them
    QString fixture;  // the installation copied for the run
    QString rootCopy; // where to copy it and keep it (else a temporary folder)
    QString cli;      // velmora-cli, for loading what was written in a new process
    bool sameBytes = false;
    int hangMs = 1000;
    double writeChance = 1.0 / 250; // per action on the sheet
};

// False (after a message on standard error) for a command line it cannot use.
bool parseOptions(int argc, char** argv, Options& options);

} // namespace velmora::monkey
