// Reference validation after a load: which advance each message names, by display name,
// and that a partial load is validated as well.

#include "tests/ruleset/installation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace velmora::test {
namespace {

// Builds the text of one advance record with the line ends of the rule files. Several
// prerequisites go into one string with spaces between them, and an empty string leaves a blank
// line. The record count at the head of the file is not written here, so the caller puts it in
// front.
std::string advance(const std::string& id, const std::string& prerequisites,
                    const std::string& cost = "10") {
    return id +
           "\r\n{\r\nADVANCE_DEFAULT_ICON ICON_ADVANCE_STONEWORKING\r\n"
           "ADVANCE_DEFAULT_BRANCH BRANCH_CONSTRUCTION\r\n" +
           prerequisites + "\r\nADVANCE_AGE_INDEX 0\r\nADVANCE_COST " + cost + "\r\n}\r\n";
}

// The text is the whole advance file, count line included. The messages must match in number and
// order, and an empty list means that nothing may be shown.
struct Case {
    const char* what;
    std::string advances;
    std::vector<std::string> messages;
};

// At most one message of each sort appears, and the unresolved one comes first whatever the order
// in the file. In the third case both advances of the cycle are at fault, but Animal Husbandry
// stands later and is the one named.
TEST(ReferenceValidation, ReportsTheLastUnresolvedAdvanceAndTheLastCycleByDisplayName) {
    // The last two cases guard the cycle mark, a total cost of -1, against ordinary sums below
    // zero. A cost of -30 plus the default 10 gives -20, and twice 2147483647 is 4294967294, which
    // does not fit 32 bits and would wrap to -2. Neither may be reported as a cycle.
    const Case cases[] = {
        {"two unresolved, then one more: only the later advance is named",
         "2\r\n" + advance("ADVANCE_STONEWORKING", "ADVANCE_X ADVANCE_Y") +
             advance("ADVANCE_HUSBANDRY", "ADVANCE_Z"),
         {"Prerequisite of Animal Husbandry not found"}},
        {"an advance requiring itself",
         "2\r\n" + advance("ADVANCE_STONEWORKING", "") +
             advance("ADVANCE_HUSBANDRY", "ADVANCE_HUSBANDRY"),
         {"Animal Husbandry is a prerequisite of itself!"}},
        {"a cycle of two and an unresolved one, in that order of steps",
         "3\r\n" + advance("ADVANCE_STONEWORKING", "ADVANCE_HUSBANDRY") +
             advance("ADVANCE_HUSBANDRY", "ADVANCE_STONEWORKING") +
             advance("ADVANCE_BARTER", "ADVANCE_MISSING"),
         {"Prerequisite of Barter not found", "Animal Husbandry is a prerequisite of itself!"}},
        {"nothing wrong", "1\r\n" + advance("ADVANCE_STONEWORKING", ""), {}},
        {"a negative sum is not a cycle",
         "2\r\n" + advance("ADVANCE_STONEWORKING", "", "-30") +
             advance("ADVANCE_HUSBANDRY", "ADVANCE_STONEWORKING"),
         {}},
        {"an overflowing sum is not a cycle",
         "2\r\n" + advance("ADVANCE_STONEWORKING", "", "2147483647") +
             advance("ADVANCE_HUSBANDRY", "ADVANCE_STONEWORKING", "2147483647"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new installation for each case keeps its file and messages apart from the others. The
        // advance file has to be in place before the load.
        Installation installation;
        writeBytes(installation.rules("Advance.txt"), c.advances);
        Session session(installation);
        // Bad references are reported but do not fail the load, so the result is 1 in every case.
        ASSERT_EQ(session.load(), 1);
        // Units, buildings and terrain naming advances that no longer exist add nothing.
        EXPECT_EQ(session.messages.shown, c.messages);
    }
}

TEST(ReferenceValidation, ACycleKeepsTotalCostMinusOne) {
    Installation installation;
    writeBytes(installation.rules("Advance.txt"),
               "1\r\n" + advance("ADVANCE_STONEWORKING", "ADVANCE_STONEWORKING"));
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    // The advance requires itself, so its cost of 10 must not show up here as a finished sum.
    EXPECT_EQ(session.rules.advances.at(0).totalCost, -1);
}

TEST(ReferenceValidation, EnablingAdvancesBecomeDependents) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    AdvanceRecord* stoneworking = session.rules.advances.findAdvance("ADVANCE_STONEWORKING");
    ASSERT_NE(stoneworking, nullptr);
    RuleRecord* slinger = session.rules.units.findRecordByName("UNIT_SLINGER", true);
    ASSERT_NE(slinger, nullptr);
    // Counting instead of searching also catches a unit that was entered twice.
    EXPECT_EQ(std::count(stoneworking->dependents.begin(), stoneworking->dependents.end(), slinger),
              1);
}

// The scenario flow validates what a failed load left.
TEST(ReferenceValidation, RunsAfterAFailedPackLoad) {
    Installation installation;
    writeBytes(installation.scenarios("Broken/packlist.txt"), "Broken\r\n \r\n0\r\n");
    // Advances are read before units, so this self-requiring advance is already in place when the
    // empty unit file stops the load. Validation then has something to find.
    writeBytes(installation.packRules("Broken", "Advance.txt"),
               "1\r\n" + advance("ADVANCE_STONEWORKING", "ADVANCE_STONEWORKING"));
    writeBytes(installation.packRules("Broken", "Units.txt"), "");

    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    // The result still tells of the failed load although validation ran after it, and the read
    // error is shown before the cycle.
    EXPECT_EQ(loadPack(session.rules, "Broken"), FlowLoad::LoadFailed);
    EXPECT_EQ(session.messages.shown,
              (std::vector<std::string>{"Error reading Units.txt",
                                        "Stoneworking is a prerequisite of itself!"}));
}

} // namespace
} // namespace velmora::test
