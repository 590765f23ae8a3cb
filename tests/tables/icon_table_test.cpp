// Icon files, binding records to their icons, and the concept and tile-improvement lists.

#include "core/recording_messages.h"
#include "records/record_list.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

class IconTableTest : public ::testing::Test {
protected:
    // Puts the record straight into the list, past any reader, and leaves it unbound until
    // linkIcons runs. The list holds each record through a pointer, so the returned reference
    // stays good while more are added.
    RuleRecord& addRecord(const std::string& id, const std::string& iconId) {
        RuleRecord& record = *list.records.emplace_back(std::make_unique<RuleRecord>());
        record.id = id;
        record.iconId = iconId;
        return record;
    }
    // The names come in slot order, so a slot's value is also its index in the result. They are
    // copied into strings and do not depend on the entry afterwards.
    std::vector<std::string> fileNames(int entry) const {
        std::vector<std::string> names;
        const IconEntry& icon = *list.icons[static_cast<std::size_t>(entry)];
        for (int s = 0; s < IconEntry::SlotCount; ++s)
            names.emplace_back(icon.fileName(static_cast<IconEntry::Slot>(s)));
        return names;
    }

    test::TempDir dir;
    RecordingMessages messages;
    // Built with messages, which is declared first and so outlives it.
    RecordList list{messages};
};

// The length must equal IconEntry::SlotCount, or comparing it with fileNames fails whatever the
// names are.
const std::vector<std::string> kAllNull(8, "Null");

TEST_F(IconTableTest, ShortLinesGetNullAndANinthNameStartsTheNextEntry) {
    ASSERT_EQ(list.readIconFile(VELMORA_TEST_DATA "/icons/advicon.txt"), 1);
    ASSERT_EQ(list.icons.size(), 5u);
    EXPECT_EQ(list.iconCount, 5);
    EXPECT_EQ(fileNames(0), (std::vector<std::string>{
                                "agri.tga", "agri.avi", "agri_gameplay.txt", "agri_hist.txt",
                                "agri_left.txt", "agri_right.txt", "upa001.tga", "agri_prod.txt"}));
    // A line that stops early keeps the names it has, and its remaining slots, here the last one,
    // read "Null".
    EXPECT_EQ(fileNames(1)[0], "bronze.tga");
    EXPECT_EQ(fileNames(1)[7], "Null");
    EXPECT_EQ(fileNames(2), kAllNull); // an identifier alone on its line
    EXPECT_EQ(list.icons[3]->id(), "ICON_ADVANCE_SEAFARING");
    EXPECT_EQ(list.icons[4]->id(), "ICON_ADVANCE_STARGATES");
    EXPECT_EQ(fileNames(4), kAllNull);
    // A wrong count would have shown a warning, so silence means the file's count agrees with the
    // five entries.
    EXPECT_TRUE(messages.shown.empty());
    // Reading an icon file fills in names alone: no library text is loaded, and a slot counts as
    // untouched until its text is set.
    for (const auto& entry : list.icons) {
        for (int s = 0; s < IconEntry::SlotCount; ++s) {
            EXPECT_TRUE(entry->untouched(static_cast<IconEntry::Slot>(s)));
            EXPECT_TRUE(entry->libraryText(static_cast<IconEntry::Slot>(s)).empty());
        }
    }
}

TEST_F(IconTableTest, NullNamesAreWrittenQuotedUnderTheCountOfEntriesWritten) {
    test::writeBytes(dir / "icons.txt", "1\nICON_ALONE\n");
    ASSERT_EQ(list.readIconFile((dir / "icons.txt").string()), 1);
    list.iconCount = 9; // a count the entries do not bear out is not written
    ASSERT_EQ(list.writeIconFile((dir / "out.txt").string()), 1);
    // The input's bare line feeds become CRLF, and the slots the input left out are written as
    // quoted "Null" names, so the entry is complete on its one line.
    EXPECT_EQ(test::readBytes(dir / "out.txt"),
              "1\r\nICON_ALONE \t \"Null\" \t \"Null\" \t \"Null\" \t \"Null\" \t \"Null\" \t "
              "\"Null\" \t \"Null\" \t \"Null\"\r\n\r\n#  File maintained by Velmora\r\n");
}

// A file name typed with a double quote of its own must not leave a quote open that
// swallows the entries after it (and with them the icons the records need).
TEST_F(IconTableTest, FileNamesWithQuotesOfTheirOwnLeaveTheLaterEntriesWhole) {
    test::writeBytes(dir / "icons.txt", "2\nICON_A\nICON_B b.tga\n");
    ASSERT_EQ(list.readIconFile((dir / "icons.txt").string()), 1);
    list.icons[0]->setFileName(IconEntry::GameplayText, "say\"hi.txt");
    ASSERT_EQ(list.writeIconFile((dir / "out.txt").string()), 1);
    // Reading the written file back makes the reader the judge of the quoting: a quote left open
    // would run on into ICON_B, and the list would not come back with two whole entries.
    ASSERT_EQ(list.readIconFile((dir / "out.txt").string()), 1);
    ASSERT_EQ(list.icons.size(), 2u);
    // The quote inside the name does not survive the round trip: it comes back as a space.
    EXPECT_EQ(fileNames(0)[IconEntry::GameplayText], "say hi.txt");
    EXPECT_EQ(list.icons[1]->id(), "ICON_B");
    EXPECT_EQ(fileNames(1)[0], "b.tga");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(IconTableTest, WrongCountWarnsWithTheFileNameOnly) {
    // The blank lines before the count are skipped, so 3 is taken as the count, against the single
    // entry that follows.
    test::writeBytes(dir / "gamedata" / "uniticon.txt", "\n\n3\nICON_A \"a\"\n");
    const std::string path = dir.str() + "\\gamedata\\uniticon.txt";
    // A wrong count is a warning, not a failure: the call still returns 1, and iconCount takes the
    // number of entries found, not the 3 in the file. The message drops the folders, which here
    // end at a backslash.
    ASSERT_EQ(list.readIconFile(path), 1);
    EXPECT_EQ(list.iconCount, 1);
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Warning:\nNumber at the top of uniticon.txt is wrong!"});
}

TEST_F(IconTableTest, MissingFileKeepsTheEntriesAndABadCountLineFails) {
    ASSERT_EQ(list.readIconFile(VELMORA_TEST_DATA "/icons/advicon.txt"), 1);
    // A missing icon file counts as success and leaves the five entries from the earlier read in
    // place. readNameList differs: it empties its list in that case.
    EXPECT_EQ(list.readIconFile((dir / "missing.txt").string()), 1);
    EXPECT_EQ(list.icons.size(), 5u);

    // The first word has to be the count. An identifier there fails the read, and so does an empty
    // file, although a missing one does not.
    test::writeBytes(dir / "bad.txt", "ICON_A \"a\"\n");
    EXPECT_EQ(list.readIconFile((dir / "bad.txt").string()), 0);
    test::writeBytes(dir / "empty.txt", "");
    EXPECT_EQ(list.readIconFile((dir / "empty.txt").string()), 0);
}

TEST_F(IconTableTest, RecordsBindToTheFirstEntryAndSharingIsSeen) {
    // Two entries share the identifier ICON_A. Both are kept in the list, but a search stops at
    // the first, so the second is never bound.
    test::writeBytes(dir / "icons.txt", "3\nICON_A \"first\"\nICON_B\nICON_A \"second\"\n");
    ASSERT_EQ(list.readIconFile((dir / "icons.txt").string()), 1);
    RuleRecord& one = addRecord("ONE", "ICON_A");
    RuleRecord& two = addRecord("TWO", "ICON_A");
    RuleRecord& three = addRecord("THREE", "ICON_B");
    ASSERT_EQ(list.linkIcons(), 1);
    EXPECT_EQ(one.iconEntry, list.icons[0].get());
    EXPECT_EQ(two.iconEntry, list.icons[0].get());
    EXPECT_EQ(three.iconEntry, list.icons[1].get());
    EXPECT_EQ(list.findIcon("ICON_A"), list.icons[0].get());
    // Identifiers are matched with their case.
    EXPECT_EQ(list.findIcon("icon_a"), nullptr);
    // ICON_A is named by ONE and TWO and gives 0, while ICON_B, named by THREE alone, gives 1. An
    // icon no record names also gives 1, so the result means "not shared" rather than "in use".
    EXPECT_EQ(list.iconUsedOnce("ICON_A"), 0);
    EXPECT_EQ(list.iconUsedOnce("ICON_B"), 1);
    EXPECT_EQ(list.iconUsedOnce("ICON_NOBODY"), 1);
}

TEST_F(IconTableTest, MissingIconStopsTheBindingWithItsMessage) {
    test::writeBytes(dir / "icons.txt", "1\nICON_A\n");
    ASSERT_EQ(list.readIconFile((dir / "icons.txt").string()), 1);
    RuleRecord& first = addRecord("FIRST", "ICON_A");
    RuleRecord& lost = addRecord("LOST", "ICON_GONE");
    RuleRecord& after = addRecord("AFTER", "ICON_A");
    EXPECT_EQ(list.linkIcons(), 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Could not find icon ICON_GONE"});
    // Records are bound in list order up to the first failure. FIRST keeps its binding, while
    // AFTER stays unbound although its icon exists, so a result of 0 can leave the list partly
    // bound.
    EXPECT_EQ(first.iconEntry, list.icons[0].get());
    EXPECT_EQ(lost.iconEntry, nullptr);
    EXPECT_EQ(after.iconEntry, nullptr);
}

TEST_F(IconTableTest, RereadingUnbindsRecordsInsteadOfLeavingThemDangling) {
    test::writeBytes(dir / "icons.txt", "1\nICON_A\n");
    ASSERT_EQ(list.readIconFile((dir / "icons.txt").string()), 1);
    RuleRecord& record = addRecord("R", "ICON_A");
    ASSERT_EQ(list.linkIcons(), 1);
    ASSERT_EQ(list.readIconFile((dir / "icons.txt").string()), 1);
    // Even the same file with the same identifier does not keep the binding, since the reread
    // replaces the entries. linkIcons has to run again before iconEntry can be used.
    EXPECT_EQ(record.iconEntry, nullptr);
}

TEST_F(IconTableTest, CopyOfAnEntryTakesEverySlot) {
    IconEntry source;
    source.setId("ICON_SOURCE");
    source.setFileName(IconEntry::LeftText, "left.txt");
    source.setLibraryText(IconEntry::LeftText, "Left\r\n");
    source.setFileName(IconEntry::Icon, "icon.tga");
    IconEntry copy;
    copy = source;
    EXPECT_EQ(copy.id(), "ICON_SOURCE");
    EXPECT_EQ(copy.fileName(IconEntry::LeftText), "left.txt");
    EXPECT_EQ(copy.libraryText(IconEntry::LeftText), "Left\r\n");
    // Setting a library text is what marks a slot as touched, and the copy takes that mark along.
    // The Icon slot was given just a file name and stays untouched.
    EXPECT_FALSE(copy.untouched(IconEntry::LeftText));
    EXPECT_EQ(copy.fileName(IconEntry::Icon), "icon.tga");
    EXPECT_TRUE(copy.untouched(IconEntry::Icon));

    // The copy is its own: editing it leaves the source as it was.
    IconEntry second(copy);
    second.setFileName(IconEntry::LeftText, "other.txt");
    second.setLibraryText(IconEntry::LeftText, "Other\r\n");
    // Forgetting the text makes the slot untouched again in this entry alone. The source keeps its
    // text, and second, copied earlier, keeps its own.
    copy.forgetLibraryText(IconEntry::LeftText);
    EXPECT_EQ(source.fileName(IconEntry::LeftText), "left.txt");
    EXPECT_EQ(source.libraryText(IconEntry::LeftText), "Left\r\n");
    EXPECT_EQ(second.fileName(IconEntry::Icon), "icon.tga");
    EXPECT_TRUE(copy.untouched(IconEntry::LeftText));
    EXPECT_FALSE(second.untouched(IconEntry::LeftText));
}

// The identifier and the eight names are held together; each step changes one of them or
// all names at once, and afterwards every one holds what separate strings given the same
// steps hold. Copies made on the way keep what they had.
TEST_F(IconTableTest, IdentifierAndNamesChangeIndependently) {
    // The identifier's index comes right after the last slot, so one number picks either a name or
    // the identifier in both Step and Plain.
    constexpr int kIdentifier = IconEntry::SlotCount;
    using Plain = std::array<std::string, IconEntry::SlotCount + 1>; // the names, then the id
    const std::array<std::string, IconEntry::SlotCount> line{
        "Adv_Still.tga", "Null", "Adv_Gameplay_A_Long_Name.txt", "Null", "", "x.txt",
        "icon.tga",      "Null"};
    struct Step {
        int text; // a slot, kIdentifier, or -1 for all eight names at once
        std::string_view value;
    };
    // The steps make texts longer and shorter in turn, on both sides of the identifier and the
    // names, so that a change of length in one would show if it disturbed another. The value is
    // not used when text is -1.
    const std::vector<Step> steps = {
        {kIdentifier, "ICON_ADVANCE_A_LONG_IDENTIFIER"},
        {-1, ""},
        {IconEntry::StillImage, "still.tga"},
        {kIdentifier, ""},
        {IconEntry::ProductionText, "Production_Text_Longer_Than_Most.txt"},
        {kIdentifier, "ICON_B"},
        {-1, ""},
        {IconEntry::ProductionText, ""},
        {kIdentifier, "ICON_ADVANCE_GROWS_PAST_THE_NAMES_BESIDE_IT"},
    };
    // The first step sets just the identifier, so the check after it also shows that a new entry's
    // names start out empty rather than as "Null".
    IconEntry entry;
    Plain plain;
    std::vector<std::pair<IconEntry, Plain>> copies;
    auto expectHolds = [](const IconEntry& icon, const Plain& texts) {
        for (int s = 0; s < IconEntry::SlotCount; ++s)
            EXPECT_EQ(icon.fileName(static_cast<IconEntry::Slot>(s)), texts[s]) << "slot " << s;
        EXPECT_EQ(icon.id(), texts[kIdentifier]);
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "text " << step.text << " to '" << step.value << "'");
        if (step.text == kIdentifier) {
            entry.setId(step.value);
        } else if (step.text < 0) {
            // All eight names are replaced, including those set by earlier steps, while the
            // identifier stays. The copy into plain likewise ends before its last element.
            entry.setFileNames(line);
            std::copy(line.begin(), line.end(), plain.begin());
        } else {
            entry.setFileName(static_cast<IconEntry::Slot>(step.text), step.value);
        }
        if (step.text >= 0)
            plain[static_cast<std::size_t>(step.text)] = step.value;
        expectHolds(entry, plain);
        // Each copy is stored with the texts it should hold and is checked after all later steps,
        // when a text shared with entry would have changed.
        copies.emplace_back(entry, plain);
    }
    // An identifier taken from the entry's own name, and the reverse.
    entry.setId(entry.fileName(IconEntry::GameplayText));
    // The argument comes from the entry being changed, so its text has to survive the change it
    // feeds. Both the identifier and the icon slot end up with the gameplay text's name.
    entry.setFileName(IconEntry::Icon, entry.id());
    plain[kIdentifier] = plain[IconEntry::GameplayText];
    // Must follow the line above, because it takes the identifier after its change, as the entry
    // did.
    plain[IconEntry::Icon] = plain[kIdentifier];
    expectHolds(entry, plain);
    for (const auto& [copy, held] : copies)
        expectHolds(copy, held);
    // The entry as a reader makes it from a line.
    expectHolds(IconEntry("ICON_READ", line), Plain{line[0], line[1], line[2], line[3], line[4],
                                                    line[5], line[6], line[7], "ICON_READ"});
}

TEST_F(IconTableTest, NameListReadsWordsAndWarnsWithThePathAsBuilt) {
    std::filesystem::create_directories(dir / "gamedata");
    std::filesystem::copy_file(VELMORA_TEST_DATA "/icons/concepts.txt",
                               dir / "gamedata" / "concepts.txt");
    const std::string path = dir.str() + "\\gamedata\\concepts.txt";
    GamePaths paths;
    StringTable strings(paths, messages);
    // The last argument is the kind word, which the reader expects in front of _DEFAULT_ICON in
    // each record.
    ASSERT_EQ(list.readNameList(path, strings, "CONCEPT"), 1);
    ASSERT_EQ(list.size(), 2);
    const RuleRecord& trade = *list.records[0];
    EXPECT_EQ(trade.id, "CONCEPT_TRADE");
    EXPECT_EQ(trade.iconId, "ICON_CONCEPT_TRADE");
    // The words after the icon identifier become the record's flags, in file order. A record
    // without such words is valid and has none.
    ASSERT_EQ(trade.flagCount(), 2);
    EXPECT_EQ(trade.flags[1].name, "WORD_TWO");
    EXPECT_EQ(trade.loadedFromFile, 1);
    EXPECT_EQ(list.records[1]->flagCount(), 0);
    // Like iconCount, this is the number of records read, not the wrong number at the top of the
    // file.
    EXPECT_EQ(list.recordCount, 2);
    // Here the warning gives the whole path as it was passed in, where readIconFile names the file
    // alone.
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Warning:\nNumber at the top of " + path + " is wrong!"});
}

TEST_F(IconTableTest, NameListFailuresAndMissingFile) {
    GamePaths paths;
    StringTable strings(paths, messages);
    struct Case {
        const char* what;
        const char* text;
    };
    // A record has to run identifier, opening brace, kind word with _DEFAULT_ICON, icon
    // identifier, optional words, closing brace. Each case breaks one part of that or leaves out
    // the count, and the whole read then returns 0.
    const Case cases[] = {
        {"kind word of another list", "1\nTILEIMP_ROAD { CONCEPT_DEFAULT_ICON ICON_X }\n"},
        {"no brace", "1\nTILEIMP_ROAD TILEIMP_DEFAULT_ICON ICON_X }\n"},
        {"tokens end before the brace", "1\nTILEIMP_ROAD { TILEIMP_DEFAULT_ICON ICON_X A B"},
        {"no icon identifier", "1\nTILEIMP_ROAD { TILEIMP_DEFAULT_ICON"},
        {"no count", "TILEIMP_ROAD { TILEIMP_DEFAULT_ICON ICON_X }\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(dir / "tileimp.txt", c.text);
        EXPECT_EQ(list.readNameList((dir / "tileimp.txt").string(), strings, "TILEIMP"), 0);
    }
    // A missing file still empties the list.
    addRecord("OLD", "ICON_OLD");
    // The result is 1, as after a good read, so a caller has to look at the list's size to see
    // that nothing was loaded.
    EXPECT_EQ(list.readNameList((dir / "missing.txt").string(), strings, "TILEIMP"), 1);
    EXPECT_EQ(list.size(), 0);
}

} // namespace
} // namespace velmora
