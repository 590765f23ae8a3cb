// Wonder.txt: a body ends at the first "}" read as a key, including one that ends a flag
// line; writing in the game's layout; broken input.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/wonder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/token_soup.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::readBytes;
using test::writeBytes;

// Gives each test a temporary working directory holding the wonder fixtures, four known advances
// and an empty wonder list. Messages are recorded, so a test can tell a silent read from one that
// warned.
class WonderFile : public ::testing::Test {
protected:
    WonderFile() : cwd(dir.path()) {
        test::copyFixture("wonders", dir.path());
        // The order fixes the indexes the tests use: 0 is ADVANCE_BRONZE_WORKING, 1
        // ADVANCE_SEAFARING, 2 ADVANCE_FLIGHT and 3 ADVANCE_WRITING.
        for (const char* id :
             {"ADVANCE_BRONZE_WORKING", "ADVANCE_SEAFARING", "ADVANCE_FLIGHT", "ADVANCE_WRITING"})
            advances.append().id = id;
    }

    // Reads the text through a real file and returns the reader's result: 1 for success, 0 for
    // broken grammar. The file is written by its full path but read by its bare name, which works
    // because the fixture has made that directory current.
    int readText(const std::string& text) {
        writeBytes(dir / "case.txt", text);
        return list.readWonderFile("case.txt", strings);
    }

    test::TempDir dir;
    // Must follow dir, whose path it is built from. Members are destroyed in reverse order, so
    // this one ends before the directory object does.
    test::ScopedWorkingDirectory cwd;
    RecordingMessages messages;
    GamePaths paths;
    StringTable strings{paths, messages};
    AdvanceList advances{messages};
    WonderList list{messages, advances};
};

TEST_F(WonderFile, ReadsKeysAndFlagLinesUpToTheClosingBrace) {
    ASSERT_EQ(list.readWonderFile("Wonder.txt", strings), 1);
    // Silence means that the count at the top matched and no flag was unknown, as either would
    // have shown a warning.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(list.size(), 3);

    const WonderRecord& pyramids = list.at(0);
    EXPECT_EQ(pyramids.id, "WONDER_PYRAMIDS");
    EXPECT_EQ(pyramids.shieldCost, 900);
    EXPECT_EQ(pyramids.iconId, "ICON_WONDER_PYRAMIDS");
    EXPECT_EQ(pyramids.movieId, "WONDER_MOVIE_PYRAMIDS");
    EXPECT_EQ(pyramids.description, "DESCRIPTION_WONDER_PYRAMIDS");
    // NULL is kept as a word in the list of identifiers, not turned into an empty list.
    EXPECT_EQ(pyramids.obsoleteAdvanceIds, PackedStringList({"NULL"}));
    EXPECT_EQ(pyramids.loadedFromFile, 1);
    EXPECT_EQ(pyramids.increaseFoodAllCities, 25);
    EXPECT_FLOAT_EQ(pyramids.breakDownChance, 0.25f);
    EXPECT_EQ(pyramids.breakDownTurns, 3);

    const WonderRecord& colossus = list.at(1);
    EXPECT_EQ(colossus.shieldCost, 600);
    EXPECT_EQ(colossus.enablingAdvanceIds,
              PackedStringList({"ADVANCE_BRONZE_WORKING", "ADVANCE_SEAFARING"}));
    // The "}" after the last flag's parameter is no parameter: it ends the record.
    ASSERT_EQ(colossus.flagCount(), 2);
    EXPECT_EQ(colossus.flags[1], FlagEntry("WONDER_FLAG_INCREASE_HP", {"2"}));
    EXPECT_EQ(colossus.increaseHp, 2);
    EXPECT_FLOAT_EQ(colossus.goldPerWaterTradeRoute, 1.5f);

    EXPECT_EQ(list.at(2).id, "WONDER_EMBASSY");
    EXPECT_EQ(list.at(2).embassiesEverywhere, 1);
}

TEST_F(WonderFile, WrittenFileReadsBackTheSameAndRewritesByteForByte) {
    ASSERT_EQ(list.readWonderFile("Wonder.txt", strings), 1);
    // Movies and advances are resolved before writing, and the second list below goes through the
    // same steps, so that both files are written from lists in the same state.
    ASSERT_EQ(list.readMovieList("WonderMovies.txt"), 1);
    ASSERT_EQ(list.resolveMovies(), 1);
    list.resolveAdvances();
    // The dependents point at the records inside the list, in list order. They are checked here,
    // while this is the only list resolved against these advances.
    EXPECT_EQ(advances.at(0).dependents, (std::vector<RuleRecord*>{&list.at(0), &list.at(1)}));
    EXPECT_TRUE(advances.at(2).dependents.empty());
    ASSERT_EQ(list.writeWonderFile("first.txt"), 1);

    WonderList again{messages, advances};
    ASSERT_EQ(again.readWonderFile("first.txt", strings), 1);
    // The recorder is shared by both lists, so this covers the first read, the resolving and the
    // write as well as the second read.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(again.size(), list.size());
    for (int i = 0; i < list.size(); ++i) {
        const WonderRecord& a = list.at(i);
        const WonderRecord& b = again.at(i);
        SCOPED_TRACE(a.id);
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.shieldCost, a.shieldCost);
        EXPECT_EQ(b.iconId, a.iconId);
        EXPECT_EQ(b.movieId, a.movieId);
        EXPECT_EQ(b.description, a.description);
        EXPECT_EQ(b.enablingAdvanceIds, a.enablingAdvanceIds);
        EXPECT_EQ(b.obsoleteAdvanceIds, a.obsoleteAdvanceIds);
        EXPECT_EQ(b.flags, a.flags);
    }
    ASSERT_EQ(again.readMovieList("WonderMovies.txt"), 1);
    ASSERT_EQ(again.resolveMovies(), 1);
    again.resolveAdvances();
    ASSERT_EQ(again.writeWonderFile("second.txt"), 1);
    // The second output is held against the first, not against the fixture file, whose spacing and
    // comments need not match what the writer produces.
    EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
}

TEST_F(WonderFile, WritesTheGameLayout) {
    ASSERT_EQ(readText("1\nWONDER_A {\nSHIELD_COST 5\nWONDER_MOVIE WONDER_MOVIE_NOWHERE\n"
                       "ENABLING_ADVANCE ADVANCE_WRITING\nOBSOLETE_ADVANCE ADVANCE_FLIGHT\n"
                       "WONDER_FLAG_BREAK_DOWN_CHANCE 0.25 3\n}\n"),
              1);
    list.resolveAdvances();
    // Without its movie entry a wonder is written with the identifier it was read with.
    ASSERT_EQ(list.writeWonderFile("out.txt"), 1);
    // Keys absent from the input, here the icon and the description, are still written, with a
    // quoted empty text as value. Each flag parameter is followed by a space, a tab and a space,
    // even the last one. Lines end in CRLF although the input used LF.
    EXPECT_EQ(readBytes(dir / "out.txt"), "1\r\n\r\n"
                                          "WONDER_A\t\t{\r\n"
                                          "SHIELD_COST \t 5\r\n"
                                          "WONDER_DEFAULT_ICON \t \"\"\r\n"
                                          "WONDER_MOVIE \t WONDER_MOVIE_NOWHERE\r\n"
                                          "WONDER_DESCRIPTION \t \"\"\r\n"
                                          "ENABLING_ADVANCE \t ADVANCE_WRITING\r\n"
                                          "OBSOLETE_ADVANCE \t ADVANCE_FLIGHT\r\n"
                                          "\r\n### FLAGS HERE\r\n"
                                          "WONDER_FLAG_BREAK_DOWN_CHANCE \t 0.25 \t 3 \t \r\n"
                                          "}\r\n\r\n### WONDER DONE ###\r\n\r\n"
                                          "\r\n### ALL WONDERS DONE ###\r\n"
                                          "\r\n#  File maintained by Velmora\r\n");
}

TEST_F(WonderFile, EmptyBodiesHaveNoKeysAndNoFlags) {
    // The second body has no opening brace at all: the closing one alone ends the record.
    ASSERT_EQ(readText("2\nWONDER_A\n{\n}\nWONDER_B }\n"), 1);
    ASSERT_EQ(list.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list.at(i).flagCount(), 0);
        // A single space is the value of a movie identifier that was never read, not an empty
        // text.
        EXPECT_EQ(list.at(i).movieId, " ");
    }
    EXPECT_EQ(list.at(1).id, "WONDER_B");
    // A wonder without WONDER_MOVIE names no movie.
    EXPECT_EQ(list.resolveMovies(), 0);
    // The message ends in two spaces, its own and the one that is the movie identifier. It is
    // shown once, though both wonders lack a movie.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Could not find movie  "});
}

TEST_F(WonderFile, WarnsOfUnknownFlagsWithCapitalUAndAWrongCount) {
    // The top line says 3 but one record follows, and one flag is unknown. Both are only warned
    // about, so the read still returns 1.
    ASSERT_EQ(readText("3\nWONDER_A {\nWONDER_FLAG_FROM_LATER 1\nWONDER_FLAG_INCREASE_HP x\n}\n"),
              1);
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Warning: Unknown flags in WONDER_A",
                                        "Warning:\nNumber at the top of Wonder.txt is wrong!"}));
    // The count read from the file, 3, has been replaced by the number of records found.
    EXPECT_EQ(list.recordCount, 1);
    // The unknown flag stays among the entries beside the known one.
    EXPECT_EQ(list.at(0).flagCount(), 2);
}

TEST_F(WonderFile, BracesInsideTheBodyNeedNoPlace) {
    // "{" is passed over wherever it stands as a key; inside a flag line it is a parameter.
    ASSERT_EQ(readText("1\nWONDER_A SHIELD_COST 3 { { WONDER_FLAG_GLOBAL_RADAR { x\n}\n"), 1);
    // SHIELD_COST is taken as a key although it stands before any brace. The next two braces are
    // skipped, the third belongs to the flag's line, and the line end closes that flag before the
    // final brace ends the record.
    EXPECT_EQ(list.at(0).shieldCost, 3);
    EXPECT_EQ(list.at(0).flags,
              std::vector<FlagEntry>{FlagEntry("WONDER_FLAG_GLOBAL_RADAR", {"{", "x"})});
}

TEST_F(WonderFile, MissingFileLeavesTheListAsItWas) {
    list.append().id = "KEPT";
    // A file that is not there counts as success, unlike an empty one, which returns 0 in the
    // cases below.
    EXPECT_EQ(list.readWonderFile("Nowhere.txt", strings), 1);
    EXPECT_EQ(list.size(), 1);
}

TEST_F(WonderFile, BrokenGrammarFailsAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        std::string text;
        // How many records the list holds after the failed read.
        int records;
    };
    // A record joins the list once its identifier is read, so a failure later in its body leaves
    // it there. A failure at the count leaves none, and in the last case the finished WONDER_A and
    // the unfinished WONDER_B give 2.
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"count not a number", "x\nWONDER_A {\n}\n", 0},
        {"identifier at the end", "1\nWONDER_A\n", 1},
        {"shield cost not a number", "1\nWONDER_A {\nSHIELD_COST much\n}\n", 1},
        {"key without value", "1\nWONDER_A {\nWONDER_MOVIE\n", 1},
        {"body to the end of the file", "2\nWONDER_A {\n}\nWONDER_B {\nWONDER_FLAG_GLOBAL_RADAR\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the size below counts this case's records alone.
        list.records.clear();
        EXPECT_EQ(readText(c.text), 0);
        EXPECT_EQ(list.size(), c.records);
    }
}

TEST_F(WonderFile, HugeInputStaysClean) {
    std::string text = "1\nWONDER_A {\n";
    // Each round adds a stray brace, which is passed over, and a flag line ended by its line
    // break.
    for (int i = 0; i < 20000; ++i)
        text += "{\nWONDER_FLAG_INCREASE_HP 1\n";
    text += "WONDER_FLAG_DEC_EMPIRE_SIZE";
    for (int i = 0; i < 100000; ++i)
        text += " 2";
    text += "\n}\n";
    ASSERT_EQ(readText(text), 1);
    // The 20000 repeated flags and the one long flag line.
    EXPECT_EQ(list.at(0).flagCount(), 20001);
    EXPECT_EQ(list.at(0).flags.back().paramCount(), 100000);
    // The field holds a single value however many parameters follow the flag.
    EXPECT_EQ(list.at(0).decEmpireSize, 2);
    EXPECT_EQ(list.writeWonderFile("huge.txt"), 1);
}

TEST_F(WonderFile, UnwritableFilesFail) {
    // The writers report a file they cannot create by returning 0.
    EXPECT_EQ(list.writeWonderFile("no_such_folder\\Wonder.txt"), 0);
    EXPECT_EQ(list.writeMovieList("no_such_folder\\movies.txt"), 0);
}

TEST_F(WonderFile, RandomTokenSoupNeverCrashes) {
    // The trailing spaces keep neighbouring pieces from joining into one word. The comment piece
    // brings its own line end, so it cannot swallow the pieces after it.
    const std::vector<std::string> pieces = {"{ ",
                                             "} ",
                                             "\n",
                                             "\n",
                                             "X ",
                                             "7 ",
                                             "\"\" ",
                                             "\"a b\" ",
                                             "# c\n",
                                             "NULL ",
                                             "SHIELD_COST ",
                                             "WONDER_MOVIE ",
                                             "OBSOLETE_ADVANCE ",
                                             "WONDER_FLAG_BREAK_DOWN_CHANCE ",
                                             "0.5 "};
    // A fixed seed, so that a failing round can be met again on the next run.
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        const int result = readText(test::tokenSoup(random, pieces));
        // Broken text may fail, but only with the documented 0 or 1.
        EXPECT_TRUE(result == 0 || result == 1);
        if (result == 1) {
            // Holds whatever number the soup had at its top, since a successful read leaves the
            // true count.
            EXPECT_EQ(list.recordCount, list.size());
        }
        // Whatever was read can be written (the writes are slow: a few suffice).
        if (round % 10 == 0) {
            // Runs in rounds 0, 10 and so on to 190, so 20 times, and also after a read that
            // failed partway.
            EXPECT_EQ(list.writeWonderFile("soup.txt"), 1);
        }
    }
}

} // namespace
} // namespace velmora
