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

// Gives the governments and the wonders one icon file holding the icons of both, named by
// their lines of gamefile.txt as "shared_icon.txt" and "Shared_Icon.txt": it loads, but a
// written pack would keep only the icons written last.
inline void shareOneIconFile(const Installation& installation) {
    const std::string trailer = "\r\n#  File maintained by Velmora\r\n";
    const std::string governments = readBytes(installation.rules("gov_icon.txt"));
    const std::string wonders = readBytes(installation.rules("wndr_icon.txt"));
    // Past the count lines "1" and "2", up to the trailers.
    writeBytes(installation.rules("shared_icon.txt"),
               "3" + governments.substr(1, governments.find(trailer) - 1) +
                   wonders.substr(3, wonders.find(trailer) - 3) + trailer);
    std::string list = readBytes(installation.rules("gamefile.txt"));
    list.replace(list.find("gov_icon.txt"), 12, "shared_icon.txt");
    list.replace(list.find("wndr_icon.txt"), 13, "Shared_Icon.txt");
    writeBytes(installation.rules("gamefile.txt"), list);
}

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
