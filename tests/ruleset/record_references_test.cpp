// References between records after a rename or a Delete: nothing points at a record that
// is gone, no identifier names one, and a write and a reload keep every link.

#include "ruleset/record_edits.h"
#include "ruleset/record_references.h"
#include "tests/ruleset/saved_and_reloaded.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;
using Governments = std::vector<GovernmentRecord*>;

// The small installation with a second government made by New, used by the Slinger's
// GOVERNMENT_TYPE lines and by the Hearth Shrine's happiness switch block, as a modder
// would type them into the flags texts.
struct NewGovernment : ::testing::Test {
    // The order matters: the government is made before any flag line names it, and each record is
    // parsed after its lines are in place. A test therefore starts with the text in flags and the
    // pointers parsed from it in agreement, and can check that an edit changes both.
    void SetUp() override {
        ASSERT_EQ(session.load(), 1);
        tribal = rules().governments.find("GOVERNMENT_TRIBAL_COUNCIL", true);
        ASSERT_NE(tribal, nullptr);
        // The result is cast down to the government type, which holds because the record was added
        // to the governments list.
        made = static_cast<GovernmentRecord*>(&newRecord(
            rules(), rules().governments, *tribal, {"GOV_NEW_", "New Government", "ICON_GOV"}));
        ASSERT_EQ(made->identifier(), "GOV_NEW_1");

        slinger = rules().units.find("UNIT_SLINGER", true);
        slinger->flags.emplace_back("GOVERNMENT_TYPE", Strings{"GOVERNMENT_TRIBAL_COUNCIL"});
        slinger->flags.emplace_back("GOVERNMENT_TYPE", Strings{"GOV_NEW_1"});
        // Parsing turns the GOVERNMENT_TYPE words into record pointers, so the governments list it
        // looks in must already hold GOV_NEW_1.
        ASSERT_EQ(
            slinger->parseFlags(FlagLookups(rules().names, rules().governments), session.messages),
            -1);
        ASSERT_EQ(slinger->abilities.governmentTypes, Governments({tribal, made}));

        shrine = rules().improvements.find("IMPROVE_HEARTH_SHRINE", true);
        // The opening brace is an entry of its own, while the closing one is the last parameter of
        // the GOV_NEW_1 line. Deleting that government therefore touches the line that ends the
        // block.
        shrine->flags = {FlagEntry("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}), FlagEntry("{"),
                         FlagEntry("GOVERNMENT_TRIBAL_COUNCIL", {"2"}),
                         FlagEntry("GOV_NEW_1", {"3", "}"}),
                         FlagEntry("IMPROVEMENT_FLAG_IS_RELIGIOUS")};
        ASSERT_EQ(shrine->parseFlags(session.messages), -1);
        ASSERT_EQ(shrine->happySwitches.size(), 2u);
        session.messages.shown.clear();
    }
    RuleSet& rules() { return session.rules; }

    // The governments and values of the shrine's switches.
    static std::vector<std::pair<std::string, int>> switches(const ImprovementRecord& shrine) {
        // Links are compared by identifier and value because a reloaded rule set has records of
        // its own, whose addresses differ from those in this session.
        std::vector<std::pair<std::string, int>> pairs;
        for (const HappySwitchEntry& entry : shrine.happySwitches)
            pairs.emplace_back(entry.government->identifier(), entry.value);
        return pairs;
    }
    static Strings governmentIds(const UnitRecord& unit) {
        Strings ids;
        for (const GovernmentRecord* government : unit.abilities.governmentTypes)
            ids.emplace_back(government->identifier());
        return ids;
    }

    // The session is built from the installation, so the installation has to be declared first; it
    // is also destroyed last.
    Installation installation;
    Session session{installation};
    // These point into the session's rule set and own nothing. Once deleteRecord has taken the new
    // government out, made must not be used again.
    GovernmentRecord* tribal = nullptr;
    GovernmentRecord* made = nullptr;
    UnitRecord* slinger = nullptr;
    ImprovementRecord* shrine = nullptr;
};

// Both forms of a reference are checked: the parsed pointers and the flag text they came from. The
// reload then shows that the written text gives the same links.
TEST_F(NewGovernment, DeletingItLeavesNoPointerAndNoIdentifierBehind) {
    EXPECT_EQ(deleteRecord(rules(), rules().governments, *made), 1);
    EXPECT_EQ(rules().governments.size(), 1);
    EXPECT_EQ(slinger->abilities.governmentTypes, Governments({tribal}));
    EXPECT_EQ(switches(*shrine),
              (std::vector<std::pair<std::string, int>>{{"GOVERNMENT_TRIBAL_COUNCIL", 2}}));
    for (const FlagEntry& entry : slinger->flags)
        for (const std::string& param : entry.params)
            EXPECT_NE(param, "GOV_NEW_1");
    // In a switch block the government is the name of the entry and its value a parameter, so here
    // the names are searched, not the parameters as for the Slinger.
    for (const FlagEntry& entry : shrine->flags)
        EXPECT_NE(entry.name, "GOV_NEW_1");

    auto reloaded = savedAndReloaded(session, installation);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reloaded->messages.shown.empty()) << reloaded->messages.shown.front();
    EXPECT_EQ(governmentIds(*reloaded->rules.units.find("UNIT_SLINGER", true)),
              Strings({"GOVERNMENT_TRIBAL_COUNCIL"}));
    const ImprovementRecord& shrineAgain =
        *reloaded->rules.improvements.find("IMPROVE_HEARTH_SHRINE", true);
    EXPECT_EQ(switches(shrineAgain), switches(*shrine));
    // The religious flag stands after the switch block. It is read as a flag of its own only if
    // the block still ends before it, although the line that carried the closing brace is gone.
    EXPECT_EQ(shrineAgain.isReligious, 1);
}

// Whether the rename is reported after the government took its new identifier.
class RenamedGovernment : public NewGovernment, public ::testing::WithParamInterface<bool> {};

TEST_P(RenamedGovernment, KeepsEveryLinkThroughASaveAndAReload) {
    const std::string newId = "GOVERNMENT_MONARCHY";
    // The identifier is kept in two places, the name entry and the record, and both are changed
    // together.
    auto rename = [&] {
        made->nameEntry->setId(newId);
        made->id = newId;
    };
    if (GetParam())
        rename();
    // The old and new identifiers are passed in because the record itself may hold either one at
    // this point, depending on the parameter.
    renameReferences(rules(), rules().governments, *made, "GOV_NEW_1", newId);
    if (!GetParam())
        rename();
    EXPECT_EQ(governmentIds(*slinger), Strings({"GOVERNMENT_TRIBAL_COUNCIL", newId}));

    auto reloaded = savedAndReloaded(session, installation);
    // The new government's name went to scen_str.txt, under its new identifier.
    EXPECT_EQ(reloaded->messages.shown, Strings{});
    EXPECT_EQ(reloaded->rules.governments.find(newId, true)->displayName(), made->displayName());
    EXPECT_EQ(governmentIds(*reloaded->rules.units.find("UNIT_SLINGER", true)),
              Strings({"GOVERNMENT_TRIBAL_COUNCIL", newId}));
    EXPECT_EQ(
        switches(*reloaded->rules.improvements.find("IMPROVE_HEARTH_SHRINE", true)),
        (std::vector<std::pair<std::string, int>>{{"GOVERNMENT_TRIBAL_COUNCIL", 2}, {newId, 3}}));
}

INSTANTIATE_TEST_SUITE_P(ReportedBeforeOrAfter, RenamedGovernment, ::testing::Bool());

TEST(AdvanceRename, ReferencesFollowWhicheverOrderTheRenameIsReported) {
    for (bool renamedFirst : {false, true}) {
        SCOPED_TRACE(renamedFirst ? "reported after the rename" : "reported before it");
        Installation installation;
        // A fresh installation and session for each order, since the first rename would otherwise
        // still be in place for the second.
        Session session(installation);
        ASSERT_EQ(session.load(), 1);
        RuleSet& rules = session.rules;
        AdvanceRecord& stone = *rules.advances.find("ADVANCE_STONEWORKING", true);
        // Unlike the government's rename, this one goes through the name entry alone and leaves
        // the id member untouched.
        auto rename = [&] { stone.nameEntry->setId("ADVANCE_MASONRY"); };
        if (renamedFirst)
            rename();
        renameReferences(rules, rules.advances, stone, "ADVANCE_STONEWORKING", "ADVANCE_MASONRY");
        if (!renamedFirst)
            rename();
        // Advances and wonders refer to an advance by identifier text, so the stored words
        // themselves must have been replaced, one in each list.
        EXPECT_EQ(rules.advances.find("ADVANCE_BRONZECRAFT", true)->prerequisiteIds,
                  PackedStringList({"ADVANCE_MASONRY"}));
        EXPECT_EQ(rules.wonders.find("WONDER_STANDING_STONES", true)->enablingAdvanceIds,
                  PackedStringList({"ADVANCE_MASONRY"}));
    }
}

TEST(AdvanceRename, AnAdvanceThatReferencesDidNotReachTakesNoneAlong) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    RuleSet& rules = session.rules;
    // A later advance under Stoneworking's identifier: references by it reach the first.
    AdvanceRecord& twin = rules.advances.append();
    twin.id = "ADVANCE_STONEWORKING";
    // The rename is reported for the second holder of the identifier. Bronzecraft's prerequisite
    // means the first holder, Stoneworking itself, so it must keep its word and not become
    // ADVANCE_TWIN.
    renameReferences(rules, rules.advances, twin, "ADVANCE_STONEWORKING", "ADVANCE_TWIN");
    EXPECT_EQ(rules.advances.find("ADVANCE_BRONZECRAFT", true)->prerequisiteIds,
              PackedStringList({"ADVANCE_STONEWORKING"}));
    // Records of kinds nobody names by identifier change nothing.
    renameReferences(rules, rules.units, rules.units.at(0), "ADVANCE_STONEWORKING", "X");
    // The old identifier passed in does match this prerequisite, but it was reported for a unit,
    // so the list the record belongs to decides and not the text alone.
    EXPECT_EQ(rules.advances.find("ADVANCE_BRONZECRAFT", true)->prerequisiteIds,
              PackedStringList({"ADVANCE_STONEWORKING"}));
}

} // namespace
} // namespace velmora::test
