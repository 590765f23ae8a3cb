#pragma once
// What the fuzz targets share: a scratch copy of the sample installation that each
// process makes once, and ways to put a fuzzed input into one of its files.
//
// Every target starts in the scratch installation's root with the paths of the sample
// installation read, so a reader finds its file where loading would look for it. Inputs
// are written over the file they stand for (the same file for every input of a run).

#include "core/game_paths.h"
#include "core/messages.h"
#include "ruleset/rule_set.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::fuzz {

// Messages are counted and forgotten; every question is answered No.
class QuietMessages final : public Messages {
public:
    void show(const std::string&) override { ++shown; }
    bool ask(const std::string&) override { return false; }
    int shown = 0;
};

// Copies the sample installation into a fresh scratch folder (removed at exit), moves the
// working directory into it and reads its civpaths.txt and gamefile.txt. Aborts when the
// sample installation cannot be set up: a target must not fuzz against nothing.
void setUpInstallation();

// The paths of the scratch installation as read at set-up. Each input gets its own copy,
// so the "refused once per name" memory starts empty every time.
const GamePaths& installationPaths();
// The scratch installation's root, as a host path.
const std::string& installationRoot();

std::string_view asText(const std::uint8_t* data, std::size_t size);

// The sample installation loaded once, for readers that look names up in other files (unit
// sounds and effects, governments). Readers must only read from it.
RuleSet& sampleRules();

// Writes bytes exactly as given to a game path (relative to the working directory).
void putFile(std::string_view gamePath, std::string_view bytes);
std::string getFile(std::string_view gamePath);

// Prints the start of a file to standard error, to go with a finding.
void showFile(std::string_view gamePath);

// Fails the run (a finding) with the given reason.
[[noreturn]] void finding(const char* reason);

} // namespace velmora::fuzz

namespace velmora::fuzz {

// The writers' canonical form must be a fixed point: what a writer wrote reads back, and
// writing what was read back gives the same bytes. write(path) and readBack(path) return
// the readers' and writers' 1/0.
template <class Write, class ReadBack, class WriteAgain>
void expectStableRewrite(Write write, ReadBack readBack, WriteAgain writeAgain) {
    const char* first = "rewrite_a.txt";
    const char* second = "rewrite_b.txt";
    if (!write(first))
        finding("the writer could not write into the scratch folder");
    if (!readBack(first)) {
        showFile(first);
        finding("what the writer wrote does not read back");
    }
    if (!writeAgain(second))
        finding("the writer could not write into the scratch folder");
    if (getFile(first) != getFile(second)) {
        showFile(first);
        showFile(second);
        finding("writing what was read back changed the file");
    }
}

} // namespace velmora::fuzz
