// A loaded rule set is held for as long as the editor runs: the lists its records read grow
// by doubling while a file is read, and what is kept afterwards holds no room beyond them.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

// Every list of a record read whole, named for the failure message.
template <class T> void expectExactlySized(const std::vector<T>& list, const std::string& what) {
    EXPECT_EQ(list.capacity(), list.size()) << what;
}
void expectExactlySized(const PackedStringList& list, const std::string& what) {
    EXPECT_FALSE(list.hasSpareRoom()) << what;
}

void expectFlagsExactlySized(const RuleRecord& record) {
    expectExactlySized(record.flags, record.id + " flags");
    for (const FlagEntry& flag : record.flags)
        expectExactlySized(flag.params, record.id + " " + flag.name);
}

template <class List> void expectAdvanceIdsExactlySized(List& list) {
    for (int i = 0; i < list.size(); ++i) {
        expectExactlySized(list.at(i).enablingAdvanceIds, list.at(i).id + " enabling");
        expectExactlySized(list.at(i).obsoleteAdvanceIds, list.at(i).id + " obsolete");
    }
}

TEST(LoadedListSizes, RecordsKeepNoRoomBeyondWhatTheyRead) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    RuleSet& rules = session.rules;
    std::size_t flagged = 0;
    for (RecordList* list : rules.recordLists()) {
        for (const std::unique_ptr<RuleRecord>& record : list->records) {
            if (record->loadedFromFile == 0)
                continue;
            expectFlagsExactlySized(*record);
            flagged += record->flags.size() > 2 ? 1 : 0;
        }
    }
    // Lists long enough to have grown past their size while read.
    EXPECT_GT(flagged, 0u);
    for (int i = 0; i < rules.advances.size(); ++i)
        expectExactlySized(rules.advances.at(i).prerequisiteIds, rules.advances.at(i).id);
    expectAdvanceIdsExactlySized(rules.units);
    expectAdvanceIdsExactlySized(rules.improvements);
    expectAdvanceIdsExactlySized(rules.wonders);
    expectAdvanceIdsExactlySized(rules.governments);
}

} // namespace
} // namespace velmora::test
