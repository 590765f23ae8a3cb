// Two slots of gamefile.txt that name one file the writer writes: found as the host would
// reach the files, and refused by the writer before it writes anything.

#include "ruleset/write_targets.h"
#include "tests/ruleset/installation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

std::string listed(const std::vector<SharedFileSlot>& shared) {
    std::string text;
    for (const SharedFileSlot& slot : shared)
        text += std::to_string(slot.first) + "/" + std::to_string(slot.second) + " ";
    return text;
}

TEST(SharedFileSlots, NamesAreComparedAsTheHostReachesThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> names; // set on top of the usual names
        const char* shared;                             // "first/second " each
    };
    const Case cases[] = {
        {"the usual names", {}, ""},
        {"one name twice", {{gamefile::kImprovements, "Units.txt"}}, "19/24 "},
        {"ASCII case ignored",
         {{gamefile::kWonderIcons, "UNIT_ICON.TXT"}, {gamefile::kTerrainIcons, "Unit_Icon.txt"}},
         "18/21 18/5 "},
        {"either separator, and \".\" folders",
         {{gamefile::kUnits, "sub\\Units.txt"}, {gamefile::kWonders, ".\\sub/./units.txt"}},
         "19/20 "},
        {"bytes beyond ASCII are not folded",
         {{gamefile::kUnits, "caf\xe9.txt"}, {gamefile::kWonders, "CAF\xc9.txt"}},
         ""},
        {"slots the writer does not write",
         {{gamefile::kConceptList, "Advance.txt"}, {gamefile::kTileImprovementList, "Units.txt"}},
         ""},
        {"the import list lives in another folder", {{gamefile::kUnits, "str_import.txt"}}, ""},
        {"names refused as outside their folder, and empty names",
         {{gamefile::kUnits, "..\\x.txt"},
          {gamefile::kWonders, "..\\x.txt"},
          {gamefile::kAdvances, ""},
          {gamefile::kTerrain, ""}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation installation;
        Session session(installation);
        ASSERT_EQ(session.opened, 1);
        for (const auto& [position, name] : c.names)
            session.paths.setFileName(position, name);
        EXPECT_EQ(listed(sharedFileSlots(session.paths)), c.shared);
    }
    // With the string and the rule files in one folder, the import list can be shared too.
    Installation installation;
    Session session(installation);
    session.paths.setLine(4, "GameData");
    session.paths.setLine(3, "gamedata");
    session.paths.setFileName(gamefile::kSoundTable, "Str_Import.txt");
    EXPECT_EQ(listed(sharedFileSlots(session.paths)), "0/1 ");
}

// The written pack would hold one file where the rule set needs two: the write is refused
// by that name before any question, folder or file, the Great Library texts included.
TEST(SharedFileSlots, TheWriterRefusesBeforeWritingAnything) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    session.paths.setFileName(gamefile::kImprovements, "units.TXT");
    ScenarioInfo& info = session.rules.names.scenario;
    info.packFolder = "Shared";
    info.count = 0;
    IconEntry* icon = session.rules.advances.findIcon("ICON_ADVANCE_STONEWORKING");
    ASSERT_NE(icon, nullptr);
    icon->setLibraryText(IconEntry::GameplayText, "edited\r\n");
    const std::map<std::string, std::string> before = filesBelow(installation.root());

    EXPECT_EQ(session.rules.writeScenario(), std::optional<std::string>("units.TXT"));
    EXPECT_TRUE(session.messages.asked.empty());
    EXPECT_FALSE(fs::exists(installation.scenarios("Shared")));
    EXPECT_EQ(filesBelow(installation.root()), before);
}

} // namespace
} // namespace velmora::test
