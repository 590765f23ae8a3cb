// New, Delete and icon New on a record list: the entries a new record owns, the
// identifiers it gets, and what Delete takes away.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/record_list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A new record's identifier is the first text plus a number, and its display name is the second.
// Its icon identifier puts the third in place of the identifier's first word.
constexpr NewRecordNames kAdvanceNames{"ADVANCE_NEW_", "New Advance", "ICON_ADVANCE"};

// Three advances read from "files": name entries held elsewhere, icons of the list.
struct ThreeAdvances {
    ThreeAdvances() : list(messages) {
        for (const char* id : {"ADVANCE_ROPE", "ADVANCE_WHEEL", "ADVANCE_FIRE"}) {
            AdvanceRecord& advance = list.append();
            advance.id = id;
            // The record only points at its name entry. A std::list never moves its elements, so
            // the pointers taken here stay valid while the loop adds more.
            advance.nameEntry = &strings.emplace_back(id, std::string("Name of ") + id);
            advance.iconEntry = &icon(std::string("ICON_") + id);
            advance.iconId = advance.iconEntry->id();
            advance.loadedFromFile = 1;
        }
        // recordCount is a field of its own beside size(), and appendCopy takes its first number
        // from it, so it has to be 3 before a test adds a record.
        list.recordCount = list.size();
    }

    // Adds an entry that no record shows until the caller binds it, which also lets tests plant
    // unused identifiers. Each entry is allocated by itself, so its address holds as the list
    // grows; iconCount must be raised along with it.
    IconEntry& icon(const std::string& id) {
        IconEntry& entry = *list.icons.emplace_back(std::make_unique<IconEntry>());
        entry.setId(id);
        entry.setFileName(IconEntry::HistoricalText, id + "_history.txt");
        ++list.iconCount;
        return entry;
    }

    // Declared first because the list's constructor is given it, and members are built in the
    // order of their declaration.
    RecordingMessages messages;
    std::list<TableEntry> strings;
    AdvanceList list;
};

// The data sits in a struct of its own, so a test can also build a fresh set for each case, as
// NewIdentifiersAreFree does.
class RecordListEdits : public testing::Test, protected ThreeAdvances {};

TEST_F(RecordListEdits, NewCopiesTheRecordIntoEntriesOfItsOwn) {
    AdvanceRecord& rope = list.at(0);
    rope.cost = 42;
    rope.prerequisiteIds = {"ADVANCE_FIRE"};
    rope.flags = {FlagEntry("ALLOWS_ROADS")};

    // appendCopy returns the common type. The cast back holds because an AdvanceList adds records
    // of its own kind.
    auto& made = static_cast<AdvanceRecord&>(list.appendCopy(rope, kAdvanceNames));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(&list.at(3), &made);
    EXPECT_EQ(made.identifier(), "ADVANCE_NEW_3");
    EXPECT_EQ(made.id, "ADVANCE_NEW_3");
    EXPECT_EQ(made.displayName(), "New Advance");
    // Unlike the names read from files, the name entry of a new record is owned by the list, which
    // is why Delete can take it away.
    EXPECT_EQ(made.nameEntry, &list.newNames.back());
    EXPECT_EQ(made.iconEntry, list.icons.back().get());
    EXPECT_EQ(made.iconEntry->id(), "ICON_ADVANCE_NEW_3");
    EXPECT_EQ(made.iconId, "ICON_ADVANCE_NEW_3");
    // The icon's files are copied, the original's entries untouched.
    EXPECT_EQ(made.iconEntry->fileName(IconEntry::HistoricalText), "ICON_ADVANCE_ROPE_history.txt");
    EXPECT_EQ(rope.iconEntry->id(), "ICON_ADVANCE_ROPE");
    EXPECT_EQ(rope.displayName(), "Name of ADVANCE_ROPE");
    // The kind's own fields come with the copy.
    EXPECT_EQ(made.cost, 42);
    EXPECT_EQ(made.prerequisiteIds, PackedStringList({"ADVANCE_FIRE"}));
    EXPECT_EQ(made.flags, rope.flags);
    EXPECT_EQ(made.loadedFromFile, 0);
    EXPECT_EQ(list.recordCount, 4);
    EXPECT_EQ(list.iconCount, 4);
}

TEST_F(RecordListEdits, NewIdentifiersAreFree) {
    struct Case {
        const char* what;
        int recordCount;
        std::vector<std::string> records; // identifiers given to the first records
        std::vector<std::string> icons;   // further icon entries, used by nobody
        const char* id;
        const char* iconId;
    };
    // The record's number starts at recordCount and rises until no record uses the identifier:
    // with 3 and 4 taken it is 5. A taken icon identifier leaves that number alone and gets a
    // suffix from _2 upwards instead, so with the plain one and _2 present the icon ends in _3.
    const Case cases[] = {
        {"the count's number", 3, {}, {}, "ADVANCE_NEW_3", "ICON_ADVANCE_NEW_3"},
        {"a number in use is skipped",
         3,
         {"ADVANCE_NEW_3", "ADVANCE_NEW_4"},
         {},
         "ADVANCE_NEW_5",
         "ICON_ADVANCE_NEW_5"},
        {"an unused icon entry is not taken over",
         3,
         {},
         {"ICON_ADVANCE_NEW_3", "ICON_ADVANCE_NEW_3_2"},
         "ADVANCE_NEW_3",
         "ICON_ADVANCE_NEW_3_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeAdvances fresh;
        fresh.list.recordCount = c.recordCount;
        // Only the name entry is renamed while the record's id keeps its old text, so the search
        // for a free number has to look at the name entries.
        for (std::size_t i = 0; i < c.records.size(); ++i)
            fresh.list.at(static_cast<int>(i)).nameEntry->setId(c.records[i]);
        for (const std::string& id : c.icons)
            fresh.icon(id);
        RuleRecord& made = fresh.list.appendCopy(fresh.list.at(2), kAdvanceNames);
        EXPECT_EQ(made.identifier(), c.id);
        EXPECT_EQ(made.iconEntry->id(), c.iconId);
        EXPECT_EQ(fresh.list.recordCount, c.recordCount + 1);
    }
}

TEST_F(RecordListEdits, DeleteRemovesExactlyTheRecordsOwnEntries) {
    RuleRecord& first = list.appendCopy(list.at(0), kAdvanceNames);
    RuleRecord& second = list.appendCopy(list.at(0), kAdvanceNames);
    // Entries that look alike: another record's name entry and an unused icon entry with
    // the doomed record's identifiers.
    list.newNames.emplace_front(first.identifier(), "Look-alike");
    // The look-alike name stands before the real one and this icon after it. Removal by identifier
    // could take the wrong entry or both, so entries must be told apart by address.
    IconEntry& lookAlike = icon(std::string(first.iconEntry->id()));
    // Kept as a bare address for the comparison below; it must not be dereferenced once the record
    // is removed.
    const IconEntry* ownIcon = first.iconEntry;
    const int icons = list.iconCount;

    EXPECT_EQ(list.removeRecord(first), 1);
    EXPECT_EQ(list.size(), 4);
    // The second copy was at index 4 of five records and moves up by one.
    EXPECT_EQ(list.indexOf(&second), 3);
    EXPECT_EQ(list.recordCount, 4);
    EXPECT_EQ(list.iconCount, icons - 1);
    ASSERT_EQ(list.newNames.size(), 2u);
    EXPECT_EQ(list.newNames.front().value(), "Look-alike");
    EXPECT_EQ(second.nameEntry, &list.newNames.back());
    EXPECT_NE(list.findIcon(lookAlike.id()), nullptr);
    EXPECT_EQ(list.findIcon(second.iconEntry->id()), second.iconEntry);
    for (const auto& entry : list.icons)
        EXPECT_NE(entry.get(), ownIcon) << "the deleted record's own entry is gone";

    // This record came from a file and its name entry lies outside the list, yet it is removed
    // too. A record that is not in the list gives 0 and changes nothing.
    EXPECT_EQ(list.removeRecord(list.at(0)), 1) << "the list's part does not ask who made it";
    RuleRecord stranger;
    EXPECT_EQ(list.removeRecord(stranger), 0);
    EXPECT_EQ(list.size(), 3);
}

TEST_F(RecordListEdits, DeleteKeepsAnIconEntryAnotherRecordShows) {
    RuleRecord& made = list.appendCopy(list.at(0), kAdvanceNames);
    // With a second record showing the entry, removing the new record must leave it, or this
    // pointer would dangle.
    list.at(1).iconEntry = made.iconEntry;
    const int icons = list.iconCount;
    EXPECT_EQ(list.removeRecord(made), 1);
    EXPECT_EQ(list.iconCount, icons);
    EXPECT_EQ(list.findIcon("ICON_ADVANCE_NEW_3"), list.at(1).iconEntry);
}

TEST_F(RecordListEdits, IconNewGivesACopyWithAFreeIdentifier) {
    AdvanceRecord& wheel = list.at(1);
    AdvanceRecord& fire = list.at(2);
    IconEntry* shared = wheel.iconEntry;
    // Fire's entry stays in the icon file, used by nobody, under the identifier Icon New
    // proposes for Fire.
    IconEntry* unused = fire.iconEntry;
    fire.iconEntry = shared;
    const int icons = list.iconCount;

    // The proposed identifier comes from Fire's own name, ICON_ADVANCE_FIRE, which the unused
    // entry still holds, so the new one ends in _2. The files come from the entry Fire showed
    // until now, which is Wheel's.
    IconEntry* own = list.newIcon(fire, "ICON_ADVANCE");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(fire.iconEntry, own);
    EXPECT_EQ(own->id(), "ICON_ADVANCE_FIRE_2");
    EXPECT_EQ(fire.iconId, own->id());
    EXPECT_EQ(own->fileName(IconEntry::HistoricalText), "ICON_ADVANCE_WHEEL_history.txt");
    EXPECT_EQ(wheel.iconEntry, shared);
    EXPECT_EQ(shared->id(), "ICON_ADVANCE_WHEEL");
    EXPECT_EQ(list.iconCount, icons + 1);
    // What a reload would bind each identifier to.
    EXPECT_EQ(list.findIcon(fire.iconId), own);
    EXPECT_EQ(list.findIcon("ICON_ADVANCE_FIRE"), unused);

    // Without an icon entry there is nothing to copy: the result is null and no entry is added.
    RuleRecord bare;
    EXPECT_EQ(list.newIcon(bare, "ICON_ADVANCE"), nullptr);
    EXPECT_EQ(list.iconCount, icons + 1);
}

TEST_F(RecordListEdits, APlainListCopiesTheCommonPart) {
    RecordList concepts(messages);
    RuleRecord& idea = *concepts.records.emplace_back(std::make_unique<RuleRecord>());
    idea.id = "CONCEPT_A";
    idea.flags = {FlagEntry("WORD")};
    // The number is 0 although the list already holds a record, because that record was put in
    // without raising recordCount. The source has no icon entry, but the new record still gets
    // one.
    RuleRecord& made = concepts.appendCopy(idea, {"CONCEPT_NEW_", "New Concept", "ICON"});
    EXPECT_EQ(made.identifier(), "CONCEPT_NEW_0");
    EXPECT_EQ(made.flags, idea.flags);
    EXPECT_EQ(made.iconEntry->id(), "ICON_NEW_0");
}

} // namespace
} // namespace velmora
