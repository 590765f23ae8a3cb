#include "core/recording_messages.h"
#include "tables/string_table.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entriesOf(const StringFile& file) {
    Entries out;
    for (const TableEntry& entry : file.entries)
        out.emplace_back(entry.id(), entry.value());
    return out;
}

std::vector<std::string> importNames(const StringTable& table) {
    std::vector<std::string> out;
    for (const StringFile* file : table.importList)
        out.push_back(file->name);
    return out;
}

// The fixture: Strings/english/ with an import list naming advance_str.txt twice and
// units_str.txt once.
class StringTableTest : public testing::Test {
protected:
    StringTableTest() : cwd_(dir_.path()), table_(paths_, messages_) {
        test::copyFixture("strings", dir_.path());
        paths_.dataRoot = ".\\";
        paths_.setLine(4, "Strings");
        paths_.setLine(13, "english");
        paths_.setFileName(gamefile::kStringImportList, "string_imports.txt");
    }

    std::filesystem::path folder() const { return dir_ / "Strings/english"; }

    // As the loader does: the list, then every imported file in list order.
    int load() {
        if (!table_.readImportList())
            return 0;
        for (StringFile* file : table_.importList)
            table_.readStringFile(*file);
        return 1;
    }

    test::TempDir dir_;
    test::ScopedWorkingDirectory cwd_;
    GamePaths paths_;
    RecordingMessages messages_;
    StringTable table_;
};

TEST_F(StringTableTest, ReadsTheImportsAndTheirFilesAsTheGameDoes) {
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(importNames(table_),
              (std::vector<std::string>{"advance_str.txt", "units_str.txt", "advance_str.txt"}));
    ASSERT_EQ(table_.stringFiles.size(), 2u);
    EXPECT_EQ(table_.importList[0], table_.importList[2]); // one file, listed twice

    // CRLF ends, "#" inside and after quotes, a quote continued on the next line, inner
    // quotes turned into blanks, lines with one token skipped, nothing after the Ctrl-Z.
    EXPECT_EQ(entriesOf(*table_.importList[0]), (Entries{
                                                    {"ADVANCE_BRONZE_WORKING", "Bronze Working"},
                                                    {"ADVANCE_NUMBER", "Number #1"},
                                                    {"ADVANCE_SPLIT", "TwoLines"},
                                                    {"ADVANCE_QUOTE", "Say  hi  now"},
                                                    {"ADVANCE_BRONZE_WORKING", "Second line loses"},
                                                    {"ADVANCE_EMPTY", ""},
                                                }));
    for (const TableEntry& entry : table_.importList[0]->entries)
        EXPECT_EQ(entry.live, 1);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(StringTableTest, FindStringTakesTheFirstImportAndTheFirstLine) {
    ASSERT_EQ(load(), 1);
    TableEntry* bronze = table_.findString("ADVANCE_BRONZE_WORKING");
    ASSERT_NE(bronze, nullptr);
    EXPECT_EQ(bronze->value(), "Bronze Working");
    EXPECT_EQ(bronze, &table_.importList[0]->entries.front());
    ASSERT_NE(table_.findString("UNIT_WARRIOR"), nullptr);
    EXPECT_EQ(table_.findString("UNIT_WARRIOR")->value(), "Warrior");
    EXPECT_EQ(table_.findString("unit_warrior"), nullptr);      // exact case
    EXPECT_EQ(table_.findString("ADVANCE_ONLY_ID"), nullptr);   // one token: no entry
    EXPECT_EQ(table_.findString("ADVANCE_AFTER_END"), nullptr); // after the Ctrl-Z
}

TEST_F(StringTableTest, ImportListEdgeCases) {
    // Missing list: success, and what an earlier reading gave stays.
    ASSERT_EQ(load(), 1);
    paths_.setFileName(gamefile::kStringImportList, "missing.txt");
    EXPECT_EQ(table_.readImportList(), 1);
    EXPECT_EQ(table_.importList.size(), 3u);

    // A reload with fewer imports keeps every StringFile but searches only the imported.
    paths_.setFileName(gamefile::kStringImportList, "reload.txt");
    test::writeBytes(folder() / "reload.txt", "import units_str.txt\r\nimport");
    ASSERT_EQ(table_.readImportList(), 1);
    EXPECT_EQ(importNames(table_), (std::vector<std::string>{"units_str.txt", ""}));
    EXPECT_EQ(table_.stringFiles.size(), 3u); // the empty name is a new file
    EXPECT_EQ(table_.findString("ADVANCE_SPLIT"), nullptr);
    EXPECT_EQ(table_.findString("ADVANCE_BRONZE_WORKING")->value(), "Later import loses");

    // Any word but "import" at the start of a pair fails the reading.
    test::writeBytes(folder() / "reload.txt", "import a.txt\nexport b.txt\n");
    EXPECT_EQ(table_.readImportList(), 0);
    test::writeBytes(folder() / "reload.txt", "import a.txt IMPORT b.txt\n");
    EXPECT_EQ(table_.readImportList(), 0);
}

TEST_F(StringTableTest, MissingStringFileKeepsItsEntries) {
    ASSERT_EQ(load(), 1);
    std::filesystem::remove(folder() / "units_str.txt");
    StringFile& units = *table_.importList[1];
    EXPECT_EQ(table_.readStringFile(units), 1);
    EXPECT_EQ(units.entries.size(), 2u);
}

TEST_F(StringTableTest, WritesTheGamesForms) {
    ASSERT_EQ(load(), 1);
    table_.importList[1]->entries.emplace_back("UNIT_QUOTED", "The \"Best\" #1");
    table_.importList[1]->entries.emplace_back("", "no identifier");
    table_.importList[1]->entries.emplace_back("UNIT #2", " ");
    paths_.dataRoot = "out\\";
    std::filesystem::create_directories(dir_ / "out/Strings/english");

    table_.writeImportList();
    EXPECT_EQ(test::readBytes(dir_ / "out/Strings/english/string_imports.txt"),
              "import \t \"advance_str.txt\"\r\n"
              "import \t \"units_str.txt\"\r\n"
              "import \t \"advance_str.txt\"\r\n"
              "\r\n#  File maintained by Velmora\r\n");

    for (StringFile* file : table_.importList)
        ASSERT_EQ(table_.writeStringFile(*file), 1);
    EXPECT_EQ(test::readBytes(dir_ / "out/Strings/english/units_str.txt"),
              "UNIT_WARRIOR\t\t\"Warrior\"\r\n"
              "ADVANCE_BRONZE_WORKING\t\t\"Later import loses\"\r\n"
              "UNIT_QUOTED\t\t\"The  Best  #1\"\r\n" // the blanks it reads back as
              "\"\"\t\t\"no identifier\"\r\n"
              "\"UNIT #2\"\t\t\" \"\r\n");

    // What was written reads back the same; a quote in a text comes back as a blank.
    Entries before = entriesOf(*table_.importList[0]);
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(importNames(table_),
              (std::vector<std::string>{"advance_str.txt", "units_str.txt", "advance_str.txt"}));
    EXPECT_EQ(entriesOf(*table_.importList[0]), before);
    EXPECT_EQ(table_.findString("UNIT_QUOTED")->value(), "The  Best  #1");
    // Identifiers that are no single bare word come back as they were.
    ASSERT_NE(table_.findString(""), nullptr);
    EXPECT_EQ(table_.findString("")->value(), "no identifier");
    ASSERT_NE(table_.findString("UNIT #2"), nullptr);
    EXPECT_EQ(table_.findString("UNIT #2")->value(), "");

    // A folder that does not exist cannot take the file.
    paths_.dataRoot = "nowhere\\";
    EXPECT_EQ(table_.writeStringFile(*table_.importList[0]), 0);
}

// A text typed with a double quote of its own must not open a quote that swallows the
// lines after it: every later entry would be lost on the next reading.
TEST_F(StringTableTest, TextsWithQuotesOfTheirOwnLeaveTheOtherLinesWhole) {
    ASSERT_EQ(load(), 1);
    StringFile& units = *table_.importList[1];
    units.entries.emplace_front("UNIT_GUN", "12\" gun");
    units.entries.emplace_front("UNIT_SPLIT", "a\" b \"c");
    std::list<TableEntry> newNames{{"UNIT_NEW_1", "One \"quote"}, {"UNIT_NEW_2", "Kept"}};
    ASSERT_EQ(table_.writeStringFile(units), 1);
    ASSERT_EQ(table_.appendScenarioStrings({&newNames}), 1);

    ASSERT_EQ(load(), 1);
    EXPECT_EQ(entriesOf(units), (Entries{
                                    {"UNIT_SPLIT", "a  b  c"},
                                    {"UNIT_GUN", "12  gun"},
                                    {"UNIT_WARRIOR", "Warrior"},
                                    {"ADVANCE_BRONZE_WORKING", "Later import loses"},
                                }));
    StringFile scenario{"scen_str.txt", {}};
    ASSERT_EQ(table_.readStringFile(scenario), 1);
    EXPECT_EQ(entriesOf(scenario), (Entries{{"UNIT_NEW_1", "One  quote"}, {"UNIT_NEW_2", "Kept"}}));
}

TEST_F(StringTableTest, ScenarioStringsAreAppendedAfterWhatIsThere) {
    std::list<TableEntry> advances{{"ADVANCE_NEW_1", " "}};
    std::list<TableEntry> units{{"UNIT_NEW_1", " "}, {"UNIT_NEW_2", "Named"}};
    std::list<TableEntry> none;
    std::list<TableEntry> terrain{{"TERRAIN_NEW_1", " "}};
    const std::vector<const std::list<TableEntry>*> lists{&advances, &units, &none,
                                                          &none,     &none,  &terrain};
    test::writeBytes(folder() / "scen_str.txt", "OLD_ID\t\t\"kept\"\r\n");
    ASSERT_EQ(table_.appendScenarioStrings(lists), 1);
    const std::string once = "OLD_ID\t\t\"kept\"\r\n"
                             "ADVANCE_NEW_1\t\t\" \"\r\n"
                             "UNIT_NEW_1\t\t\" \"\r\n"
                             "UNIT_NEW_2\t\t\"Named\"\r\n"
                             "TERRAIN_NEW_1\t\t\" \"\r\n"
                             "\r\n#  File maintained by Velmora\r\n";
    EXPECT_EQ(test::readBytes(folder() / "scen_str.txt"), once);
    // A second writing appends again, in place of the lines the first one wrote.
    ASSERT_EQ(table_.appendScenarioStrings(lists), 1);
    EXPECT_EQ(test::readBytes(folder() / "scen_str.txt"),
              "OLD_ID\t\t\"kept\"\r\n\r\n#  File maintained by Velmora\r\n" +
                  once.substr(std::string("OLD_ID\t\t\"kept\"\r\n").size()));

    std::filesystem::remove(folder() / "scen_str.txt");
    ASSERT_EQ(table_.appendScenarioStrings(lists), 1); // created when missing
    EXPECT_EQ(test::readBytes(folder() / "scen_str.txt"),
              once.substr(std::string("OLD_ID\t\t\"kept\"\r\n").size()));

    paths_.dataRoot = "nowhere\\";
    EXPECT_EQ(table_.appendScenarioStrings(lists), 0);
}

// The old lines of an identifier about to be appended go, so that reading (which takes
// the first line) finds the new name; every other line stays byte for byte, a line
// continued by an open quote counting as one, and nothing after a Ctrl-Z or after a quote
// the file leaves open is looked at, since reading never gets there. A last line gets the
// line end it lacks, or the first appended line would run on from it.
TEST_F(StringTableTest, ScenarioStringsReplaceTheOldLinesOfTheirIdentifiers) {
    struct Case {
        const char* name;
        std::string old;
        std::string kept;
    };
    const Case cases[] = {
        {"old lines of the identifier, wherever they are",
         "UNIT_A\t\t\"old\"\r\nOTHER \"stays\"\n  UNIT_A \"again\" # note\r\nLAST\t\"x\"\r\n",
         "OTHER \"stays\"\nLAST\t\"x\"\r\n"},
        {"a line that only names it, a comment, and a quoted identifier",
         "UNIT_A\r\n# UNIT_A \"c\"\r\n\"UNIT_A\" \"quoted\"\r\n\r\n",
         "UNIT_A\r\n# UNIT_A \"c\"\r\n\r\n"},
        {"a text continued over two lines",
         "UNIT_A \"one\r\ntwo\"\r\nUNIT_B \"three\r\nUNIT_A four\"\r\nUNIT_A \"x\"\r",
         "UNIT_B \"three\r\nUNIT_A four\"\r\n"},
        {"lone carriage returns stay", "X \"a\"\r\r\nUNIT_A \"b\"\r\nY\r\"c\"\r\n",
         "X \"a\"\r\r\nY\r\"c\"\r\n"},
        {"a Ctrl-Z", "UNIT_A \"a\"\r\n\x1aUNIT_A \"b\"\r\n", "\x1aUNIT_A \"b\"\r\n"},
        {"a last line without its line end", "UNIT_A \"a\"\r\nOTHER \"x\"", "OTHER \"x\"\r\n"},
        {"a quote left open", "UNIT_A \"a\"\r\nX \"open\r\nUNIT_A \"b\"\r\n",
         "X \"open\r\nUNIT_A \"b\"\r\n"},
    };
    std::list<TableEntry> units{{"UNIT_A", "New"}};
    const std::string appended = "UNIT_A\t\t\"New\"\r\n\r\n#  File maintained by Velmora\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeBytes(folder() / "scen_str.txt", c.old);
        ASSERT_EQ(table_.appendScenarioStrings({&units}), 1);
        EXPECT_EQ(test::readBytes(folder() / "scen_str.txt"), c.kept + appended);
    }
}

// Reloads keep the new names of every load: of several entries with one identifier, the
// one a record holds is written, else the last; each identifier once.
TEST_F(StringTableTest, ScenarioStringsWriteOneEntryPerIdentifier) {
    std::list<TableEntry> advances{{"ADVANCE_A", "first"}, {"SHARED", "advance"}};
    std::list<TableEntry> units{{"UNIT_A", "held"},
                                {"UNIT_A", "later"},
                                {"UNIT_B", "one"},
                                {"UNIT_B", "two"},
                                {"SHARED", "unit"}};
    const std::unordered_set<const TableEntry*> held{&units.front()};
    ASSERT_EQ(table_.appendScenarioStrings({&advances, &units}, held), 1);
    EXPECT_EQ(test::readBytes(folder() / "scen_str.txt"), "ADVANCE_A\t\t\"first\"\r\n"
                                                          "UNIT_A\t\t\"held\"\r\n"
                                                          "UNIT_B\t\t\"two\"\r\n"
                                                          "SHARED\t\t\"unit\"\r\n"
                                                          "\r\n#  File maintained by Velmora\r\n");
}

// scen_str.txt is read beside the imports only when they do not name it, and a folder
// without one leaves nothing of an earlier folder's.
TEST_F(StringTableTest, ScenarioStringsAreReadWhenNotImported) {
    test::writeBytes(folder() / "scen_str.txt", "UNIT_NEW\t\t\"Made\"\r\nX\r\n");
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(table_.readScenarioStrings(), 1);
    Entries read;
    for (const TableEntry& entry : table_.scenarioStrings)
        read.emplace_back(entry.id(), entry.value());
    EXPECT_EQ(read, (Entries{{"UNIT_NEW", "Made"}}));
    EXPECT_EQ(table_.findString("UNIT_NEW"), nullptr) << "not searched as an import";

    std::filesystem::remove(folder() / "scen_str.txt");
    ASSERT_EQ(table_.readScenarioStrings(), 1);
    EXPECT_TRUE(table_.scenarioStrings.empty());

    test::writeBytes(folder() / "scen_str.txt", "UNIT_NEW\t\t\"Made\"\r\n");
    test::writeBytes(folder() / "string_imports.txt",
                     "import units_str.txt\r\nimport SCEN_STR.TXT\r\n");
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(table_.readScenarioStrings(), 1);
    EXPECT_TRUE(table_.scenarioStrings.empty()) << "imported, so found as any string";
    ASSERT_NE(table_.findString("UNIT_NEW"), nullptr);
}

TEST_F(StringTableTest, ImportNamesOutsideTheFolderAreNeverTouched) {
    test::writeBytes(folder() / "string_imports.txt",
                     "import \"..\\secret.txt\"\r\nimport \"C:\\win.txt\"\r\n"
                     "import units_str.txt\r\n");
    test::writeBytes(dir_ / "Strings/secret.txt", "SECRET\t\t\"must not be read\"\r\n");
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(load(), 1); // a second reading shows no second message
    EXPECT_EQ(importNames(table_),
              (std::vector<std::string>{"..\\secret.txt", "C:\\win.txt", "units_str.txt"}));
    EXPECT_EQ(table_.findString("SECRET"), nullptr);
    EXPECT_NE(table_.findString("UNIT_WARRIOR"), nullptr);
    EXPECT_EQ(messages_.shown,
              (std::vector<std::string>{"Refused file name outside its folder: ..\\secret.txt",
                                        "Refused file name outside its folder: C:\\win.txt"}));

    // Writing skips the refused files (not a failure) but keeps them in the list.
    table_.importList[0]->entries.emplace_back("SECRET", "overwritten");
    paths_.dataRoot = "out\\";
    std::filesystem::create_directories(dir_ / "out/Strings/english");
    for (StringFile* file : table_.importList)
        EXPECT_EQ(table_.writeStringFile(*file), 1);
    table_.writeImportList();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out/Strings/secret.txt"));
    EXPECT_EQ(test::readBytes(dir_ / "Strings/secret.txt"), "SECRET\t\t\"must not be read\"\r\n");
    EXPECT_EQ(test::readBytes(dir_ / "out/Strings/english/string_imports.txt"),
              "import \t \"..\\secret.txt\"\r\n"
              "import \t \"C:\\win.txt\"\r\n"
              "import \t \"units_str.txt\"\r\n"
              "\r\n#  File maintained by Velmora\r\n");
    EXPECT_EQ(messages_.shown.size(), 2u);

    // The import list's own name from gamefile.txt is confined as well.
    paths_.setFileName(gamefile::kStringImportList, "..\\string_imports.txt");
    EXPECT_EQ(table_.readImportList(), 1);
    EXPECT_EQ(table_.importList.size(), 3u);
    EXPECT_EQ(messages_.shown.back(),
              "Refused file name outside its folder: ..\\string_imports.txt");
}

} // namespace
} // namespace velmora
