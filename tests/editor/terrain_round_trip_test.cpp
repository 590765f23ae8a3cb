// A terrain edited on its page, written as a pack, loaded in a new run and written again:
// the two packs are the same bytes, and loading the pack reports nothing.

#include "ruleset/start_sequence.h"
#include "terrain_page_fixture.h"

#include <optional>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class TerrainRoundTrip : public test::TerrainPageTest {
protected:
    // Both packs are read back from here, so the folder names passed to writePack have to match
    // the names looked up below.
    fs::path scenarios() const { return install->root() / "ctp_data/scenarios"; }
};

// The folder and count are set on the rules' own scenario before writing, so they stay set
// afterwards. The callers take nullopt as a pack written without a complaint.
std::optional<std::string> writePack(RuleSet& rules, const std::string& folder) {
    ScenarioInfo& info = rules.names.scenario;
    info.packFolder = folder;
    info.count = 0; // a pack
    return rules.writeScenario();
}

TEST_F(TerrainRoundTrip, AnEditedTerrainIsWrittenReloadedAndWrittenAgainTheSame) {
    type(CTerrainPage::kType, "TERRAIN_TYPE_MEADOW");
    click(CTerrainPage::kCanDie);
    type(CTerrainPage::kTransformAdd, "Animal Husbandry");
    type(CTerrainPage::kAddTurns, "5");
    type(CTerrainPage::kAddCost, "10");
    type(CTerrainPage::kTransformRemove, "Barter");
    type(CTerrainPage::kRemoveTurns, "3");
    type(CTerrainPage::kRemoveCost, "4");
    click(CTerrainPage::kText);
    // The line is added after the text already in the window, so the terrain's existing flags stay
    // and this one comes last, where flags.back() looks for it below. The quotes hold two words
    // together as one parameter.
    typeFlags(windowText() + QStringLiteral("TERRAIN_RIVER_BONUS\t1\t\"two words\"\n"));
    apply();
    ASSERT_EQ(messages().shown, Strings());
    EXPECT_EQ(writePack(rules(), "Saved"), std::nullopt);
    EXPECT_EQ(messages().asked, Strings());

    // The next run of the program, in the same installation.
    test::ScopedWorkingDirectory cwd(install->root());
    // From here this name hides the fixture's messages(), so the checks below see what the second
    // run reported.
    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    ASSERT_EQ(openInstallation(paths, messages), 1);
    // These rules share no records with the fixture's, so an edit found in them has come back from
    // disk. The installation has to be loaded first and the pack over it.
    RuleSet again(paths, messages, progress);
    ASSERT_EQ(loadInstallation(again), 1);
    ASSERT_EQ(loadPack(again, "Saved"), FlowLoad::Loaded);
    EXPECT_EQ(messages.shown, Strings());

    const TerrainRecord* grassland = again.terrain.find("TERRAIN_GRASSLAND", true);
    ASSERT_NE(grassland, nullptr);
    EXPECT_EQ(grassland->terrainType, "TERRAIN_TYPE_MEADOW");
    EXPECT_EQ(grassland->canDie, 1);
    // The page was given the name Animal Husbandry, and the reloaded record must point at the
    // advance with this identifier. Both sides come from the new rules, because a record of the
    // first run would be another object.
    EXPECT_EQ(grassland->transformAddAdvance, again.advances.find("ADVANCE_HUSBANDRY", true));
    EXPECT_EQ(grassland->transformRemoveAdvance, again.advances.find("ADVANCE_BARTER", true));
    EXPECT_EQ(grassland->transformAddCost, 10);
    EXPECT_EQ(grassland->transformRemoveTurns, 3);
    EXPECT_EQ(grassland->flags.back(), FlagEntry("TERRAIN_RIVER_BONUS", {"1", "two words"}));

    EXPECT_EQ(writePack(again, "Again"), std::nullopt);
    std::size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scenarios() / "Saved")) {
        if (!entry.is_regular_file())
            continue;
        // Saved/gamedata/english/terrain.txt becomes gamedata/english/terrain.txt, which is then
        // looked up under Again.
        const fs::path relative = fs::relative(entry.path(), scenarios() / "Saved");
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(test::readBytes(scenarios() / "Again" / relative), test::readBytes(entry.path()));
        ++compared;
    }
    // An empty Saved folder would pass the loop without one comparison, so the count has to show
    // that files were compared.
    EXPECT_GT(compared, 0u);
    EXPECT_TRUE(fs::is_regular_file(scenarios() / "Saved/gamedata/english/terrain.txt"));
}

} // namespace
} // namespace velmora
