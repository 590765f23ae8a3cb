#pragma once
// What the fuzz targets share: a scratch copy of the sample installation that each
// process makes once, and ways to put a fuzzed input into one of its files.
//
// Every target starts in the scratch installation's root with the paths of the sample
// installation read, so a reader finds its file where loading would look for it, and with
// the sample installation loaded: the support library's LLVMFuzzerInitialize does both. A
// target that needs something else at start defines its own. Inputs are written over the
// file they stand for (the same file for every input of a run).

#include "core/game_paths.h"
#include "core/messages.h"
#include "ruleset/rule_set.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
// sounds and effects, governments). Readers must only read from it. It loads at the first
// call, which must come before any input is written over one of its files: the default
// LLVMFuzzerInitialize makes that call.
RuleSet& sampleRules();

// Writes bytes exactly as given to a game path (relative to the working directory).
void putFile(std::string_view gamePath, std::string_view bytes);
// Puts the bytes where loading looks for the rule file at a gamefile.txt position, and
// returns that game path.
std::string putRuleFile(int position, std::string_view bytes);
std::string getFile(std::string_view gamePath);

// Prints the start of a file to standard error, to go with a finding.
void showFile(std::string_view gamePath);

// Fails the run (a finding) with the given reason.
[[noreturn]] void finding(const char* reason);

// An input that is a bundle of files of the whole installation: each starts with a line
// "@@ " + a file name of the sample installation's gamedata or gametext folder (ASCII case
// ignored), and runs up to the next such line. Files the bundle does not name keep their
// sample contents; the ones it names are put back when the bundle goes.
class SampleBundle {
public:
    // Notes the sample's files and their contents; once, after setUpInstallation.
    static void collectSampleFiles();

    explicit SampleBundle(std::string_view bundle);
    ~SampleBundle();
    SampleBundle(const SampleBundle&) = delete;
    SampleBundle& operator=(const SampleBundle&) = delete;

private:
    struct SampleFile {
        std::string path;
        std::string original;
    };
    static std::map<std::string, SampleFile>& sampleFiles(); // by name folded to upper case
    std::vector<const SampleFile*> replaced_;
};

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

// A list read from a file must be a fixed point of its writer: what the list writes reads
// back into a second list that makeList() makes, and that one writes the same bytes.
// read(list, path) and write(list, path) return the reader's and writer's 1/0; either may
// be a member function, such as &UnitList::writeUnitFile.
template <class List, class MakeList, class Read, class Write>
void expectListRewrite(List& list, MakeList makeList, Read read, Write write) {
    auto again = makeList();
    expectStableRewrite([&](const char* file) { return std::invoke(write, list, file); },
                        [&](const char* file) { return std::invoke(read, again, file); },
                        [&](const char* file) { return std::invoke(write, again, file); });
}

// For a target that looks at nothing in what was read before the rewrite check.
struct AnyList {
    template <class List> bool operator()(List&) const { return true; }
};

// What a rule-file target checks: the input is put at the rule file of `position` and read
// into a list that makeList() makes. When it reads, look(list) checks what was read (with
// findings of its own) and returns whether its written form can come back the same; if so
// the list must be a fixed point of its writer (expectListRewrite).
template <class MakeList, class Read, class Write, class Look = AnyList>
void expectRuleFileRoundTrip(std::string_view input, int position, MakeList makeList, Read read,
                             Write write, Look look = {}) {
    auto list = makeList();
    const std::string path = putRuleFile(position, input);
    if (std::invoke(read, list, path) && look(list))
        expectListRewrite(list, makeList, read, write);
}

} // namespace velmora::fuzz
