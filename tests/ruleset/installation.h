#pragma once
// A copy of a fixture installation in a scratch folder, with the folders the rule set
// reads from and writes to, and a rule set loaded from it the way the program starts.

#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::test {

class Installation {
public:
    explicit Installation(std::string_view fixture = "install_small") {
        copyFixture(fixture, dir.path());
    }

    const std::filesystem::path& root() const { return dir.path(); }
    // Where the installation keeps its rule files, string files and packs.
    std::filesystem::path rules(std::string_view name = "") const {
        return dir / "ctp_data/gamedata/english" / name;
    }
    std::filesystem::path strings(std::string_view name = "") const {
        return dir / "ctp_data/gametext/english" / name;
    }
    std::filesystem::path scenarios(std::string_view rel = "") const {
        return dir / "ctp_data/scenarios" / rel;
    }
    // The rule and string folders of a pack or scenario folder below the scenario root.
    std::filesystem::path packRules(std::string_view folder, std::string_view name = "") const {
        return scenarios(folder) / "gamedata/english" / name;
    }
    std::filesystem::path packStrings(std::string_view folder, std::string_view name = "") const {
        return scenarios(folder) / "gametext/english" / name;
    }

    TempDir dir;
};

// Starts as the program does: in the installation root, openInstallation, then a rule set
// on the recorders (loaded by load()).
class Session {
public:
    explicit Session(const Installation& installation)
        : cwd(installation.root()), opened(openInstallation(paths, messages)),
          rules(paths, messages, progress) {}

    int load() { return loadInstallation(rules); }

    ScopedWorkingDirectory cwd;
    GamePaths paths;
    RecordingMessages messages;
    RecordingProgress progress;
    int opened;
    RuleSet rules;
};

} // namespace velmora::test
