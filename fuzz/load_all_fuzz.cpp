// A whole installation: the sample one with any of its rule, table and string files
// replaced, loaded as the program starts (gamefile.txt included), then validated.
//
// The input is a bundle of files (fuzz::SampleBundle).

#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"
#include "ruleset/start_sequence.h"

#include <filesystem>

namespace fs = std::filesystem;

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    fuzz::SampleBundle::collectSampleFiles();
    fs::create_directories(toHostSeparators(fuzz::installationPaths().scenarioRoot()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::SampleBundle files(fuzz::asText(data, size));
    fuzz::QuietMessages messages;
    NoProgress progress;
    GamePaths paths;
    if (openInstallation(paths, messages)) {
        RuleSet rules(paths, messages, progress);
        const bool loaded = !rules.loadAll();
        // The program validates a partial load too (a pack that failed half way).
        rules.validateReferences();
        if (loaded) {
            // Written as a new pack: whatever was loaded must write, and the pack must load
            // again in the same way.
            rules.names.scenario.packFolder = "FuzzPack";
            rules.names.scenario.count = 0;
            const bool written = !rules.writeScenario();
            fs::current_path(fuzz::installationRoot());
            endScenarioFlow(paths);
            if (written && loadPack(rules, "FuzzPack") != FlowLoad::Loaded)
                fuzz::finding("a pack just written does not load");
            fs::remove_all(fs::path(toHostSeparators(paths.scenarioRoot())) / "FuzzPack");
        }
    }
    // civpaths.txt sends the program back to the root; leave the working directory there
    // whatever happened.
    fs::current_path(fuzz::installationRoot());
    return 0;
}
