// Prerequisite resolution, dependents and total costs with cycle detection.

#include "core/recording_messages.h"
#include "records/advance.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace velmora {
namespace {

// One advance as a table row. Its prerequisites are identifiers, which may name a later row, the
// row itself or nothing at all.
struct Draft {
    std::string id;
    int cost;
    PackedStringList prerequisites;
};

class AdvanceCostsTest : public ::testing::Test {
protected:
    // Fills in identifiers and costs only. The links don't exist until resolvePrerequisites runs,
    // which has to come before the totals are computed.
    void build(const std::vector<Draft>& drafts) {
        for (const Draft& draft : drafts) {
            AdvanceRecord& a = advances.append();
            a.id = draft.id;
            a.cost = draft.cost;
            a.prerequisiteIds = draft.prerequisites;
        }
    }
    // The result of findAdvance is used without a check, so the identifier must be in the list.
    // For one shared by two advances this is the first.
    AdvanceRecord& get(std::string_view id) { return *advances.findAdvance(id); }
    int total(std::string_view id) { return get(id).totalCost; }

    RecordingMessages messages;
    // Built from messages, which must stay declared before it: members are constructed in the
    // order of declaration and destroyed in reverse.
    AdvanceList advances{messages};
};

TEST_F(AdvanceCostsTest, CyclesGiveMinusOneAndTheLastIsReturned) {
    build({{"SELF", 1, {"SELF"}},
           {"P", 10, {"Q"}},
           {"Q", 20, {"P"}},
           {"R", 5, {"P"}},
           {"FREE", 7, {}}});
    EXPECT_EQ(advances.resolvePrerequisites(), nullptr);
    // SELF, P and Q each reach themselves, and Q is the last of them in the list. R comes later
    // but only leads to the cycle, so it isn't returned.
    EXPECT_EQ(advances.computeTotalCosts(), &get("Q"));
    EXPECT_EQ(total("SELF"), -1);
    EXPECT_EQ(total("P"), -1);
    EXPECT_EQ(total("Q"), -1);
    EXPECT_EQ(total("R"), 5 + 10 + 20); // depends on the cycle without lying on it
    EXPECT_EQ(total("FREE"), 7);
}

TEST_F(AdvanceCostsTest, DiamondCountsTheSharedPrerequisiteOnce) {
    // R names P twice, and S reaches P through both Q and R. P's 100 still counts once in each
    // total: 120 for R and 131 for S, where adding along each path would give S 231.
    build({{"P", 100, {}}, {"Q", 10, {"P"}}, {"R", 20, {"P", "P"}}, {"S", 1, {"Q", "R"}}});
    advances.resolvePrerequisites();
    EXPECT_EQ(advances.computeTotalCosts(), nullptr);
    EXPECT_EQ(total("S"), 1 + 10 + 20 + 100);
    EXPECT_EQ(total("R"), 120);
    // Each dependent once, even when named twice.
    EXPECT_EQ(get("P").dependents, (std::vector<RuleRecord*>{&get("Q"), &get("R")}));
}

// Totals are exact sums clamped to the int range; only an advance that reaches itself gets
// -1 and is returned, whatever its sum or the sums of others come to.
TEST(AdvanceTotals, AreExactClampedSumsAndMinusOneOnlyOnACycle) {
    struct Case {
        const char* what;
        std::vector<Draft> drafts;
        std::vector<int> totals; // in list order
        const char* returned;    // the last advance on a cycle, or null
    };
    // A total of -1 doesn't prove a cycle: -3 and 2 give it honestly, and only the returned
    // advance tells the two apart. Clamping belongs at the very end: INT_MAX + INT_MIN + 5 is 4,
    // but clamping after each addition would give -1 if the 5 were added to INT_MAX first.
    const Case cases[] = {
        {"a negative cost is summed", {{"DEBT", -5, {}}, {"USER", 10, {"DEBT"}}}, {-5, 5}, nullptr},
        {"a sum of -1 is no cycle", {{"A", -3, {}}, {"B", 2, {"A"}}}, {-3, -1}, nullptr},
        {"an overflow clamps",
         {{"BIG", INT_MAX, {}}, {"MORE", 1, {"BIG"}}},
         {INT_MAX, INT_MAX},
         nullptr},
        {"an underflow clamps",
         {{"LOW", INT_MIN, {}}, {"LOWER", -1, {"LOW"}}},
         {INT_MIN, INT_MIN},
         nullptr},
        {"the order of adding does not matter",
         {{"BIG", INT_MAX, {}}, {"NEG", INT_MIN, {}}, {"BOTH", 5, {"BIG", "NEG"}}},
         {INT_MAX, INT_MIN, 4},
         nullptr},
        {"a dependent of an overflowing cycle clamps",
         {{"P", INT_MAX, {"Q"}}, {"Q", INT_MAX, {"P"}}, {"R", 1, {"P"}}},
         {-1, -1, INT_MAX},
         "Q"},
        {"a cycle of negative costs is still a cycle",
         {{"P", -10, {"Q"}}, {"Q", 3, {"P"}}, {"R", 0, {"Q"}}},
         {-1, -1, -7},
         "Q"},
        {"the last on a cycle, not the last negative",
         {{"SELF", 1, {"SELF"}}, {"NEG", -5, {}}},
         {-1, -5},
         "SELF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessages messages;
        // Each computation gets a list of its own, so the second can't pass on totals or marks
        // left by the first.
        for (bool literal : {false, true}) {
            AdvanceList list(messages);
            for (const Draft& draft : c.drafts) {
                AdvanceRecord& a = list.append();
                a.id = draft.id;
                a.cost = draft.cost;
                a.prerequisiteIds = draft.prerequisites;
            }
            list.resolvePrerequisites();
            AdvanceRecord* returned =
                literal ? list.computeTotalCostsOnRecords() : list.computeTotalCosts();
            std::vector<int> totals;
            for (int i = 0; i < list.size(); ++i)
                totals.push_back(list.at(i).totalCost);
            EXPECT_EQ(totals, c.totals) << (literal ? "literal" : "fast");
            // Compares addresses, so it must be the list's own record. The lookup is made in this
            // list, as the table can only hold the identifier.
            EXPECT_EQ(returned, c.returned ? list.findAdvance(c.returned) : nullptr);
        }
    }
}

TEST_F(AdvanceCostsTest, ResolutionReturnsTheLastAdvanceWithAnUnresolvedPrerequisite) {
    build({{"A", 1, {"MISSING_1", "MISSING_2"}}, {"B", 2, {"A"}}, {"C", 3, {"A", "GONE"}}});
    // A has unresolved prerequisites too, but C is the later one.
    EXPECT_EQ(advances.resolvePrerequisites(), &get("C"));
    // An identifier that isn't found keeps its place as a null pointer, so a slot here still
    // matches the identifier at the same position.
    EXPECT_EQ(get("C").prerequisites, (std::vector<AdvanceRecord*>{&get("A"), nullptr}));
    advances.computeTotalCosts();
    EXPECT_EQ(total("C"), 4); // empty slots are skipped

    // Clears the links in both directions. With the identifiers kept, resolvePrerequisites can
    // build them again, as the ring test below does.
    advances.unlinkPrerequisites();
    EXPECT_TRUE(get("C").prerequisites.empty());
    EXPECT_TRUE(get("A").dependents.empty());
    EXPECT_EQ(get("C").prerequisiteIds.size(), 2u); // the identifiers stay
}

TEST_F(AdvanceCostsTest, FirstAdvanceOfAnIdentifierWins) {
    build({{"TWIN", 1, {}}, {"TWIN", 2, {}}, {"USER", 0, {"TWIN"}}});
    advances.resolvePrerequisites();
    // Two advances share the identifier, and the link goes to the one earlier in the list.
    EXPECT_EQ(advances.at(2).prerequisites[0], &advances.at(0));
    TableEntry renamed("TWIN", "Renamed");
    advances.at(1).nameEntry = &renamed; // the name entry's identifier is the one compared
    // Without a name entry the first advance goes by its own identifier, changed here to "OLD".
    // The search then passes it over and reaches the second.
    advances.at(0).nameEntry = nullptr;
    advances.at(0).id = "OLD";
    EXPECT_EQ(advances.findAdvance("TWIN"), &advances.at(1));
}

TEST_F(AdvanceCostsTest, DependentsAreAddedOnceAndRemovedInPlace) {
    build({{"A", 0, {}}});
    // Dependents are plain rule records, not only advances. Adding returns 1 when the record was
    // new and 0 when it was there already, and removing returns 1 only when there was something to
    // remove.
    RuleRecord unit, wonder, terrain;
    AdvanceRecord& a = get("A");
    EXPECT_EQ(a.addDependent(&unit), 1);
    EXPECT_EQ(a.addDependent(&unit), 0);
    EXPECT_EQ(a.addDependent(&wonder), 1);
    EXPECT_EQ(a.addDependent(&terrain), 1);
    EXPECT_EQ(a.removeDependent(&wonder), 1);
    EXPECT_EQ(a.removeDependent(&wonder), 0);
    // Removing the middle one closes the gap and keeps the others in order.
    EXPECT_EQ(a.dependents, (std::vector<RuleRecord*>{&unit, &terrain}));
}

TEST_F(AdvanceCostsTest, DeepChainsAndRingsDoNotOverflowTheStack) {
    // Each advance requires the one before it, so the last reaches all 20000. A walk that called
    // itself once for each link would go that deep on the stack. At a cost of 1 each, the last
    // total equals the depth.
    constexpr int kDepth = 20000;
    std::vector<Draft> chain;
    for (int i = 0; i < kDepth; ++i)
        chain.push_back(
            {"A" + std::to_string(i), 1,
             i == 0 ? PackedStringList{} : PackedStringList{"A" + std::to_string(i - 1)}});
    build(chain);
    advances.resolvePrerequisites();
    EXPECT_EQ(advances.computeTotalCosts(), nullptr);
    EXPECT_EQ(advances.at(kDepth - 1).totalCost, kDepth);
    // The marks left by computeTotalCosts have to go before accumulateCost starts a walk of its
    // own.
    advances.clearVisited();
    AdvanceRecord& last = advances.at(kDepth - 1);
    EXPECT_EQ(last.accumulateCost(&last).total(), kDepth);

    // Closing the chain into a ring puts every advance on a cycle.
    advances.at(0).prerequisiteIds = {"A" + std::to_string(kDepth - 1)};
    // Changing the identifiers doesn't touch the links already made. They are dropped and built
    // again, or the totals would still be those of the open chain.
    advances.unlinkPrerequisites();
    advances.resolvePrerequisites();
    EXPECT_EQ(advances.computeTotalCosts(), &last);
    EXPECT_EQ(advances.at(0).totalCost, -1);
    EXPECT_EQ(advances.at(kDepth / 2).totalCost, -1);
}

// Both computations must give what the definition gives, worked out here on plain sets:
// the exact sum of the costs of everything reachable from an advance (itself included),
// clamped, or -1 when the advance reaches itself. Graphs with cycles, negative costs,
// empty slots and sums past the int range; the marks the two leave agree as well.
std::vector<int> definedTotals(AdvanceList& list, int& lastOnCycle) {
    // Stays -1 when no advance lies on a cycle; otherwise a position in the list.
    lastOnCycle = -1;
    std::vector<int> totals;
    for (int root = 0; root < list.size(); ++root) {
        // The root is in the set from the start, so its own cost is counted exactly once, whether
        // or not a cycle leads back to it.
        std::set<const AdvanceRecord*> reached{&list.at(root)};
        std::vector<const AdvanceRecord*> open{&list.at(root)};
        bool cycle = false;
        while (!open.empty()) {
            const AdvanceRecord* advance = open.back();
            open.pop_back();
            for (const AdvanceRecord* p : advance->prerequisites) {
                // This has to come before the insert below: the root is already in the set, so the
                // insert would pass over the link that closes the cycle. An empty slot is null and
                // never equals the root.
                cycle = cycle || p == &list.at(root);
                if (p && reached.insert(p).second)
                    open.push_back(p);
            }
        }
        // The sum is taken in a wider type and clamped once at the end. Even 60 costs near INT_MAX
        // come to only about 1.3e11, far inside its range.
        long long sum = 0;
        for (const AdvanceRecord* advance : reached)
            sum += advance->cost;
        // Roots are taken in list order, so the value left at the end is the last one on a cycle.
        if (cycle)
            lastOnCycle = root;
        totals.push_back(cycle ? -1
                               : static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
    return totals;
}

TEST_F(AdvanceCostsTest, BothComputationsGiveTheDefinedTotals) {
    // The seed is fixed, so a failing round gives the same graph on the next run.
    std::mt19937 random(12345);
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        AdvanceList list(messages);
        const int n = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            AdvanceRecord& a = list.append();
            a.id = "A" + std::to_string(i);
            // Odd rounds: costs that are negative or add up past the int range now and
            // then; even rounds: ordinary costs.
            const int kind = round % 2 ? static_cast<int>(random() % 10) : 9;
            // Kinds 0 to 2 are the unusual costs, three draws in ten in the odd rounds. Any other
            // kind, and so each draw in an even round, gives 0 to 999.
            a.cost = kind == 0   ? -static_cast<int>(random() % 50)
                     : kind == 1 ? INT_MAX - static_cast<int>(random() % 5)
                     : kind == 2 ? INT_MIN + static_cast<int>(random() % 5)
                                 : static_cast<int>(random() % 1000);
            const int slots = static_cast<int>(random() % 5);
            for (int s = 0; s < slots; ++s) {
                // Mostly earlier advances, sometimes later ones (cycles), sometimes none.
                const int pick = static_cast<int>(random() % (n + 2));
                // The pick runs from 0 to n + 1. The two values past the list become "NOTHING",
                // which no advance is called, and so leave an empty slot; a pick equal to i makes
                // the advance require itself.
                a.prerequisiteIds.push_back(pick >= n ? "NOTHING" : "A" + std::to_string(pick));
            }
        }
        // The result isn't checked, since unresolved identifiers are part of these graphs.
        list.resolvePrerequisites();
        int lastOnCycle = -1;
        const std::vector<int> defined = definedTotals(list, lastOnCycle);
        AdvanceRecord* const expectedLast = lastOnCycle < 0 ? nullptr : &list.at(lastOnCycle);

        EXPECT_EQ(list.computeTotalCosts(), expectedLast);
        std::vector<int> fast, fastMarks;
        for (int i = 0; i < n; ++i) {
            fast.push_back(list.at(i).totalCost);
            fastMarks.push_back(list.at(i).visited);
        }
        EXPECT_EQ(fast, defined);
        // Runs on the same list after the fast computation, whose totals and marks were copied out
        // first. It has to start afresh and not build on the marks it finds.
        EXPECT_EQ(list.computeTotalCostsOnRecords(), expectedLast);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(list.at(i).totalCost, defined[static_cast<std::size_t>(i)])
                << "advance " << i;
            EXPECT_EQ(list.at(i).visited, fastMarks[static_cast<std::size_t>(i)])
                << "advance " << i;
        }
    }
}

// Large graphs, over several of the blocks the fast computation works in (512 advances)
// and ending inside one, checked against the literal computation (itself checked above
// against the definition): advances that reach nearly everything before them, sparse reach
// in many small separate parts, cycles spanning hundreds of advances, and costs that pass
// the int range.
TEST(AdvanceTotals, LargeGraphsAgreeWithTheLiteralComputation) {
    using Pick = std::vector<int> (*)(int i, int n, std::mt19937& random);
    struct Shape {
        const char* what;
        int advances;
        Pick pick; // prerequisite positions of advance i; n or more names no advance
    };
    // The sizes are chosen against the 512-advance blocks: 1024 fills exactly two of them, while
    // the others end inside a block, such as 1500 with 476 advances in its third.
    const Shape shapes[] = {
        {"each reaches nearly all before it", 1500,
         [](int i, int, std::mt19937& random) {
             std::vector<int> picks;
             // The picks lie 1 to 40 places back, or fewer near the start. Advance 0 gets none, as
             // min(0, 40) would make the divisor zero.
             for (int p = 0; i > 0 && p < 3; ++p)
                 picks.push_back(i - 1 - static_cast<int>(random() % std::min(i, 40)));
             return picks;
         }},
        {"uniform picks, rows with holes", 1024,
         [](int i, int, std::mt19937& random) {
             std::vector<int> picks;
             for (int p = 0; i > 0 && p < 2; ++p)
                 picks.push_back(static_cast<int>(random() % static_cast<unsigned>(i)));
             return picks;
         }},
        {"small separate parts with cycles", 1200,
         [](int i, int, std::mt19937& random) {
             // Rounds down to a multiple of six: advance 13 gives 12, so its pick is among 12 to
             // 17, itself included. With one prerequisite each and no way out of the part,
             // following the links must come round, so each part holds a cycle.
             const int part = i / 6 * 6;
             return std::vector<int>{part + static_cast<int>(random() % 6)};
         }},
        {"rings across block edges", 1100,
         [](int i, int n, std::mt19937&) {
             std::vector<int> picks{i - 1}; // -1 for the first: named by nothing
             // Each 97th advance also requires the one 300 places on, whose chain of i - 1 links
             // leads back to it: a ring of 301. The one from 291 to 591 crosses the block edge at
             // 512. The bound keeps the far end inside the list.
             if (i % 97 == 0 && i + 300 < n)
                 picks.push_back(i + 300);
             return picks;
         }},
        {"many short chains: the wide rows of a big list", 9000,
         [](int i, int, std::mt19937& random) {
             const int start = i / 50 * 50; // each chain reaches only its own 50
             if (i == start)
                 return std::vector<int>{};
             // The start of a chain has returned already, so i - start is at least 1 here and the
             // modulus is never zero. Advance 120 requires 119 and one of 100 to 119.
             return std::vector<int>{i - 1, start + static_cast<int>(random() % (i - start))};
         }},
        {"separate parts, now and then one far on that requires the first", 3000,
         [](int i, int, std::mt19937& random) {
             const int start = i / 30 * 30;
             std::vector<int> picks;
             if (i > start)
                 picks.push_back(start + static_cast<int>(random() % (i - start)));
             // True for 700, 1401, 2102 and 2803 only. Each of them also requires one of the first
             // 30 advances, a rare link between parts that are otherwise separate.
             if (i % 701 == 700)
                 picks.push_back(static_cast<int>(random() % 30));
             return picks;
         }},
        {"anything anywhere", 700,
         [](int, int n, std::mt19937& random) {
             // Zero to two slots. A pick may be the advance itself or lie before or after it, and
             // the two values past the list leave the slot empty.
             std::vector<int> picks(random() % 3);
             for (int& pick : picks)
                 pick = static_cast<int>(random() % static_cast<unsigned>(n + 2));
             return picks;
         }},
    };
    // One generator serves all the shapes in turn. A change to one shape's draws also changes the
    // graphs of those after it, though each run still repeats the same ones.
    std::mt19937 random(777);
    for (const Shape& shape : shapes) {
        for (bool extremeCosts : {false, true}) {
            SCOPED_TRACE(std::string(shape.what) + (extremeCosts ? ", extreme costs" : ""));
            RecordingMessages messages;
            AdvanceList list(messages);
            for (int i = 0; i < shape.advances; ++i) {
                AdvanceRecord& a = list.append();
                a.id = "A" + std::to_string(i);
                // Kind 3 is the ordinary cost. With extreme costs, about three advances in four
                // get a negative cost or one near the ends of the int range.
                const int kind = extremeCosts ? static_cast<int>(random() % 4) : 3;
                a.cost = kind == 0   ? -static_cast<int>(random() % 50)
                         : kind == 1 ? INT_MAX - static_cast<int>(random() % 5)
                         : kind == 2 ? INT_MIN + static_cast<int>(random() % 5)
                                     : static_cast<int>(random() % 1000);
                for (int pick : shape.pick(i, shape.advances, random))
                    a.prerequisiteIds.push_back(pick < 0 || pick >= shape.advances
                                                    ? "NOTHING"
                                                    : "A" + std::to_string(pick));
            }
            list.resolvePrerequisites();
            // The literal computation goes first and its results are copied out, because the fast
            // one then works on the same records.
            AdvanceRecord* const literalLast = list.computeTotalCostsOnRecords();
            std::vector<int> literal, literalMarks;
            for (int i = 0; i < list.size(); ++i) {
                literal.push_back(list.at(i).totalCost);
                literalMarks.push_back(list.at(i).visited);
                // Overwrites the literal total, so an advance that the fast computation fails to
                // write can't pass on the value left from before.
                list.at(i).totalCost = 12345;
            }
            EXPECT_EQ(list.computeTotalCosts(), literalLast);
            std::vector<int> fast, fastMarks;
            for (int i = 0; i < list.size(); ++i) {
                fast.push_back(list.at(i).totalCost);
                fastMarks.push_back(list.at(i).visited);
            }
            EXPECT_EQ(fast, literal);
            EXPECT_EQ(fastMarks, literalMarks);
        }
    }
}

TEST_F(AdvanceCostsTest, CopyTakesEverythingButTheTotalAndTheFileMark) {
    // The unknown prerequisite leaves a null slot in the source, which the copy has to carry over
    // along with its identifier.
    build({{"P", 3, {}}, {"SRC", 40, {"P", "UNKNOWN"}}});
    advances.resolvePrerequisites();
    advances.computeTotalCosts();
    AdvanceRecord& source = get("SRC");
    TableEntry sourceName("SRC", "Source");
    IconEntry sourceIcon;
    sourceIcon.setId("ICON_SRC");
    sourceIcon.setFileName(IconEntry::GameplayText, "src.txt");
    source.nameEntry = &sourceName;
    source.iconEntry = &sourceIcon;
    source.iconId = "ICON_SRC";
    source.branch = advances.findBranch("BRANCH_SEA", true);
    source.branchKey = "BRANCH_SEA";
    source.ageIndex = 2;
    source.powerPoints = 8;
    source.pollutionSizeModifier = -1;
    source.pollutionProductionModifier = 6;
    source.flags.emplace_back("ALLOWS_NUKE");
    source.loadedFromFile = 1;
    source.visited = 1;
    RuleRecord user;
    source.addDependent(&user);

    AdvanceRecord copy;
    TableEntry copyName("ADVANCE_NEW_3", " ");
    IconEntry copyIcon;
    // The copy needs entries of its own before copyFrom: the source's name and icon file go into
    // them, and the pointers stay as they are.
    copy.nameEntry = &copyName;
    copy.iconEntry = &copyIcon;
    // The source's total is 43, so 99 still there afterwards shows that the total was not taken.
    copy.totalCost = 99;
    copy.copyFrom(source);

    EXPECT_EQ(copyName.value(), "Source");
    EXPECT_EQ(copyIcon.fileName(IconEntry::GameplayText), "src.txt");
    EXPECT_EQ(copy.nameEntry, &copyName); // own entries, their contents copied
    EXPECT_EQ(copy.id, "SRC");
    EXPECT_EQ(copy.iconId, "ICON_SRC");
    EXPECT_EQ(copy.loadedFromFile, 0);
    // The branch is shared, not copied: both records point to the same one in the list. The same
    // holds for the prerequisites and dependents below.
    EXPECT_EQ(copy.branch, source.branch);
    EXPECT_EQ(copy.branchKey, "BRANCH_SEA");
    EXPECT_EQ(copy.prerequisiteIds, source.prerequisiteIds);
    EXPECT_EQ(copy.prerequisites, source.prerequisites);
    EXPECT_EQ(copy.dependents, std::vector<RuleRecord*>{&user});
    EXPECT_EQ(copy.cost, 40);
    EXPECT_EQ(copy.ageIndex, 2);
    EXPECT_EQ(copy.powerPoints, 8);
    EXPECT_EQ(copy.pollutionSizeModifier, -1);
    EXPECT_EQ(copy.pollutionProductionModifier, 6);
    EXPECT_EQ(copy.flags, source.flags);
    EXPECT_EQ(copy.visited, 1);
    EXPECT_EQ(copy.totalCost, 99);

    copyName.setId("ADVANCE_NEW_3");
    // The identifier comes from the name entry, not from the copy's own id, which is "SRC" by now.
    // Its leading "ADVANCE" merges with the end of the prefix, so the word isn't doubled.
    EXPECT_EQ(makeIconId(copy, "ICON_ADVANCE"), "ICON_ADVANCE_NEW_3");
}

TEST_F(AdvanceCostsTest, BranchesAreFoundByKeyOrDisplayName) {
    // The branches are there as soon as the list is made, and the checks below depend on their
    // order.
    ASSERT_EQ(advances.branches.size(), 12u);
    EXPECT_EQ(advances.branches[0].key, "BRANCH_PHYSICAL_SCIENCE");
    EXPECT_EQ(advances.branches[11].displayName, "Government");
    // The flag picks the one field compared: true for the key, false for the display name. There
    // is no fallback to the other, and case counts, so the last two lookups find nothing.
    EXPECT_EQ(advances.findBranch("BRANCH_MEDICINE", true), &advances.branches[9]);
    EXPECT_EQ(advances.findBranch("Medicine", false), &advances.branches[9]);
    EXPECT_EQ(advances.findBranch("Medicine", true), nullptr);
    EXPECT_EQ(advances.findBranch("medicine", false), nullptr);
}

} // namespace
} // namespace velmora
