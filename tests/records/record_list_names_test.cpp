/*
 * Ties the records of a list to their display strings and then looks them up by identifier or by
 * name. The fixture sets up two string files in memory with an import order, and the tests add
 * records that hold just an identifier. linkNames then points each record at a matching string
 * entry or at a new one in newNames. The searches read through these pointers, so renaming an
 * entry changes what its record is found by, and the record's own id counts only while it has no
 * entry.
 */
#include "core/recording_messages.h"
#include "records/record_list.h"
#include "tables/string_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Two string files in memory: "first" defines ALPHA twice, "second" redefines it.
class RecordListNamesTest : public testing::Test {
protected:
    RecordListNamesTest() : strings_(paths_, messages_), list_(messages_) {
        StringFile& first = strings_.stringFiles.emplace_back();
        first.name = "first.txt";
        first.entries = {{"ALPHA", "Alpha"}, {"BETA", "Beta"}, {"ALPHA", "Alpha again"}};
        StringFile& second = strings_.stringFiles.emplace_back();
        second.name = "second.txt";
        second.entries = {{"ALPHA", "Other alpha"}, {"GAMMA", "Gamma"}, {"SHARED", "Shared"}};
        // The file added last is searched first, so ALPHA gives "Other alpha" and not "Alpha".
        // Importing it a second time changes no result.
        strings_.importList = {&second, &first, &second}; // the import order decides
    }

    // Appends a record without a name entry. The returned reference stays valid as more are added,
    // since the vector holds pointers.
    RuleRecord& add(std::string id) {
        list_.records.push_back(std::make_unique<RuleRecord>());
        list_.records.back()->id = std::move(id);
        return *list_.records.back();
    }

    GamePaths paths_;
    RecordingMessages messages_;
    StringTable strings_;
    RecordList list_;
};

TEST_F(RecordListNamesTest, BindsEachRecordToTheFirstMatchingString) {
    RuleRecord& alpha = add("ALPHA");
    RuleRecord& beta = add("BETA");
    RuleRecord& missing = add("DELTA");
    RuleRecord& alphaAgain = add("ALPHA");
    RuleRecord& lowerCase = add("gamma");

    // Two of the five records find no string, yet the result is 1: a missing string brings a
    // warning and does not fail the linking.
    EXPECT_EQ(list_.linkNames(strings_), 1);
    // Each binding is the entry findString gives: first import, first line.
    for (RuleRecord* record : {&alpha, &beta, &alphaAgain})
        EXPECT_EQ(record->nameEntry, strings_.findString(record->id)) << record->id;
    EXPECT_EQ(alpha.nameEntry->value(), "Other alpha");
    EXPECT_EQ(beta.nameEntry->value(), "Beta");
    EXPECT_EQ(alphaAgain.nameEntry, alpha.nameEntry);

    // Records without a string keep their identifier through a new one-blank entry.
    ASSERT_EQ(list_.newNames.size(), 2u);
    EXPECT_EQ(missing.nameEntry, &list_.newNames.front());
    EXPECT_EQ(missing.nameEntry->id(), "DELTA");
    EXPECT_EQ(missing.nameEntry->value(), " ");
    EXPECT_EQ(missing.nameEntry->live, 1);
    // Identifiers are compared with their case, so "gamma" does not match GAMMA and gets an entry
    // of its own, after DELTA's in list order.
    EXPECT_EQ(lowerCase.nameEntry, &list_.newNames.back());
    EXPECT_EQ(messages_.shown,
              (std::vector<std::string>{"Warning: DELTA was not found in the strings files",
                                        "Warning: gamma was not found in the strings files"}));
}

TEST_F(RecordListNamesTest, RelinkingKeepsEarlierNewNames) {
    RuleRecord& missing = add("DELTA");
    list_.linkNames(strings_);
    TableEntry* firstNew = missing.nameEntry;
    // Linking again searches the files anew, so a string added later replaces the blank stand-by
    // name.
    strings_.importList.front()->entries.emplace_back("DELTA", "Delta at last");
    list_.linkNames(strings_);
    EXPECT_EQ(missing.nameEntry->value(), "Delta at last");
    ASSERT_EQ(list_.newNames.size(), 1u); // still there for records that refer to it
    EXPECT_EQ(&list_.newNames.front(), firstNew);
}

TEST_F(RecordListNamesTest, FindsRecordsByIdentifierOrDisplayNameInListOrder) {
    RuleRecord& alpha = add("ALPHA");
    RuleRecord& gamma = add("GAMMA");
    RuleRecord& shared1 = add("SHARED");
    RuleRecord& unlinked = add("UNLINKED");
    list_.linkNames(strings_);
    RuleRecord& shared2 = add("SHARED");
    // Added after linking, so it is bound by hand. Two records now share one entry, and the search
    // must return the one that comes first in the list.
    shared2.nameEntry = shared1.nameEntry;
    // linkNames gave this record a blank entry; with the pointer cleared, both kinds of search
    // fall back to its id.
    unlinked.nameEntry = nullptr;
    // A renamed record is found by its name entry's identifier, not by the kept id.
    gamma.nameEntry->setId("GAMMA_RENAMED");

    // The second argument chooses what is compared: true the identifier, false the display name.
    // Both must match exactly, and an empty text finds nothing here.
    EXPECT_EQ(list_.findRecordByName("ALPHA", true), &alpha);
    EXPECT_EQ(list_.findRecordByName("Other alpha", false), &alpha);
    EXPECT_EQ(list_.findRecordByName("Other alpha", true), nullptr);
    EXPECT_EQ(list_.findRecordByName("alpha", true), nullptr);
    EXPECT_EQ(list_.findRecordByName("GAMMA_RENAMED", true), &gamma);
    EXPECT_EQ(list_.findRecordByName("GAMMA", true), nullptr);
    EXPECT_EQ(list_.findRecordByName("Shared", false), &shared1);
    EXPECT_EQ(list_.findRecordByName("UNLINKED", true), &unlinked);
    EXPECT_EQ(list_.findRecordByName("UNLINKED", false), &unlinked);
    EXPECT_EQ(list_.findRecordByName("", false), nullptr);

    EXPECT_EQ(list_.indexOf(&shared2), 4);
    EXPECT_EQ(list_.indexOf(&alpha), 0);
    RuleRecord stranger;
    EXPECT_EQ(list_.indexOf(&stranger), -1);
    EXPECT_EQ(list_.indexOf(nullptr), -1);
}

} // namespace
} // namespace velmora
