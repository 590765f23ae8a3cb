// A pack or scenario whose description file cannot be read loads nothing and leaves the
// description and dataRoot as they were, so that neither its folder nor the half of the
// file that was read is proposed for writing.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// A snapshot held by value, so the loads that follow cannot alter the copy a test compares
// against.
struct Description {
    std::string name, description, packFolder, scenarioFolder;
    int count;
    std::string dataRoot;
};

// The values fill the members in declaration order; all but count are strings, so two swapped ones
// would still compile.
Description described(RuleSet& rules) {
    const ScenarioInfo& info = rules.names.scenario;
    return {info.name,           info.description, info.packFolder,
            info.scenarioFolder, info.count,       rules.paths().dataRoot};
}

// Compares member by member, so a member added to Description must be added here too or its change
// goes unseen.
bool operator==(const Description& a, const Description& b) {
    return a.name == b.name && a.description == b.description && a.packFolder == b.packFolder &&
           a.scenarioFolder == b.scenarioFolder && a.count == b.count && a.dataRoot == b.dataRoot;
}

TEST(DescriptionFailure, APackListOfOneLineChangesNothing) {
    Installation installation;
    writeBytes(installation.scenarios("Half/packlist.txt"), "Half a pack\r\n");
    // A count of no records: had the load gone on past the description, the last check would find
    // the advances emptied.
    writeBytes(installation.packRules("Half", "Advance.txt"), "0\r\n");
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    const int advances = session.rules.advances.size();
    const Description before = described(session.rules);

    EXPECT_EQ(loadPack(session.rules, "Half"), FlowLoad::DescriptionFailed);
    EXPECT_EQ(session.messages.shown.back(), "Error in pack description file");
    EXPECT_TRUE(described(session.rules) == before);
    EXPECT_EQ(session.rules.advances.size(), advances);
}

TEST(DescriptionFailure, AScenarioDescriptionOfOneLineKeepsThePacks) {
    Installation installation;
    writeBytes(installation.scenarios("Whole/packlist.txt"), "Whole\r\nA pack\r\n1\r\n");
    // The pack's own list has its three lines, so the pack loads and just the scenario's
    // description fails.
    writeBytes(installation.scenarios("Whole/scen0003/Scenario.txt"), "Half a scenario\r\n");
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    ASSERT_EQ(loadPack(session.rules, "Whole"), FlowLoad::Loaded);
    const Description pack = described(session.rules);
    // Pins the pack's root first, so the comparison at the end shows that the failed scenario left
    // this root in place, not the installation's.
    EXPECT_EQ(pack.dataRoot, "ctp_data\\scenarios\\Whole\\");

    EXPECT_EQ(loadScenario(session.rules, "scen0003"), FlowLoad::DescriptionFailed);
    EXPECT_EQ(session.messages.shown.back(), "Error in scenario description file");
    EXPECT_TRUE(described(session.rules) == pack);
}

} // namespace
} // namespace velmora::test
