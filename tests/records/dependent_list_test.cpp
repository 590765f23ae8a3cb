// An advance's dependents: each record once, in the order entered, however many there
// are, through additions, removals, copies and clearing.

#include "records/dependent_list.h"
#include "records/rule_record.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace velmora {
namespace {

// Below, at and far above the length from which the list looks records up by hash.
class DependentListTest : public ::testing::TestWithParam<int> {};

TEST_P(DependentListTest, KeepsEachRecordOnceInTheOrderEntered) {
    const int count = GetParam();
    std::vector<RuleRecord> records(static_cast<std::size_t>(count));
    std::vector<RuleRecord*> entered;
    std::mt19937 random(20270103);
    DependentList list;
    // Every record entered, each again at a random later time: the repeats change nothing.
    std::vector<RuleRecord*> repeats;
    for (RuleRecord& record : records) {
        EXPECT_TRUE(list.add(&record));
        entered.push_back(&record);
        repeats.push_back(entered[random() % entered.size()]);
        EXPECT_FALSE(list.add(repeats.back()));
    }
    EXPECT_EQ(list, entered);
    for (RuleRecord* record : repeats)
        EXPECT_FALSE(list.add(record));
    EXPECT_EQ(list, entered);

    // Removing every third keeps the others in order; a removed one can come back, last.
    for (std::size_t i = 0; i < records.size(); i += 3) {
        EXPECT_TRUE(list.remove(&records[i]));
        EXPECT_FALSE(list.remove(&records[i]));
        EXPECT_FALSE(list.contains(&records[i]));
        entered.erase(std::find(entered.begin(), entered.end(), &records[i]));
    }
    EXPECT_EQ(list, entered);
    for (RuleRecord* record : entered)
        EXPECT_TRUE(list.contains(record));
    EXPECT_TRUE(list.add(&records[0]));
    entered.push_back(&records[0]);
    EXPECT_FALSE(list.add(&records[0]));

    const DependentList copy = list;
    EXPECT_EQ(copy, entered);
    for (RuleRecord* record : entered)
        EXPECT_FALSE(DependentList(copy).add(record));

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.contains(&records[0]));
    EXPECT_TRUE(list.add(&records[0]));
    EXPECT_EQ(copy, entered) << "the copy keeps its own";
}

INSTANTIATE_TEST_SUITE_P(Lengths, DependentListTest, ::testing::Values(1, 5, 15, 16, 17, 40, 5000));

TEST(DependentListTest, ABracedListEntersEachOnce) {
    RuleRecord a, b;
    const DependentList list = {&a, &b, &a};
    EXPECT_EQ(list, (std::vector<RuleRecord*>{&a, &b}));
}

} // namespace
} // namespace velmora
