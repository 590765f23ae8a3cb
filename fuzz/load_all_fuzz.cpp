// A whole installation: the sample one with any of its rule, table and string files
// replaced, loaded as the program starts (gamefile.txt included), then validated.
//
// The input is a bundle of files: each starts with a line "@@ " + a file name of the
// sample installation's gamedata or gametext folder (ASCII case ignored), and runs up to
// the next such line. Files the bundle does not name keep their sample contents; every
// replaced file is put back after the run.

#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"
#include "ruleset/start_sequence.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

using namespace velmora;

namespace {

// File name folded to upper case -> its game path and sample contents.
struct SampleFile {
    std::string path;
    std::string original;
};
std::map<std::string, SampleFile>& sampleFiles() {
    static std::map<std::string, SampleFile> files;
    return files;
}

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

void collectSampleFiles() {
    const GamePaths& paths = fuzz::installationPaths();
    for (const std::string& folder : {paths.ruleFileFolder(), paths.stringFileFolder()}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(toHostSeparators(folder))) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = entry.path().filename().string();
            const std::string path = folder + "\\" + name;
            sampleFiles()[folded(name)] = {path, fuzz::getFile(path)};
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    collectSampleFiles();
    fs::create_directories(toHostSeparators(fuzz::installationPaths().scenarioRoot()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bundle = fuzz::asText(data, size);
    std::vector<const SampleFile*> replaced;
    std::size_t pos = bundle.find("@@ ");
    if (pos != 0) {
        pos = bundle.find("\n@@ ");
        if (pos != std::string_view::npos)
            ++pos;
    }
    while (pos != std::string_view::npos) {
        const std::size_t nameEnd = bundle.find('\n', pos);
        if (nameEnd == std::string_view::npos)
            break;
        std::string_view name = bundle.substr(pos + 3, nameEnd - pos - 3);
        if (!name.empty() && name.back() == '\r')
            name.remove_suffix(1);
        std::size_t next = bundle.find("\n@@ ", nameEnd);
        const std::size_t end = next == std::string_view::npos ? bundle.size() : next + 1;
        auto found = sampleFiles().find(folded(name));
        if (found != sampleFiles().end()) {
            fuzz::putFile(found->second.path, bundle.substr(nameEnd + 1, end - nameEnd - 1));
            replaced.push_back(&found->second);
        }
        pos = next == std::string_view::npos ? next : next + 1;
    }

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
    for (const SampleFile* file : replaced)
        fuzz::putFile(file->path, file->original);
    return 0;
}
