// The wonder movie list and the binding of wonders to its entries.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/wonder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::readBytes;
using test::writeBytes;

// Gives each test its own folder with the fixture files and makes it the working directory, so the
// bare names passed to readMovieList and writeMovieList resolve there.
class WonderMovies : public ::testing::Test {
protected:
    WonderMovies() : cwd(dir.path()) { test::copyFixture("wonders", dir.path()); }

    // Writes text as a list file and reads it into the same list, so successive calls replace the
    // table; the result is 1 for success and 0 for failure.
    int readText(const std::string& text) {
        writeBytes(dir / "movies.txt", text);
        return list.readMovieList("movies.txt");
    }

    // Member order matters: cwd takes the path of dir, and list takes messages and advances, so
    // each has to be declared after what it uses.
    test::TempDir dir;
    test::ScopedWorkingDirectory cwd;
    RecordingMessages messages;
    AdvanceList advances{messages};
    WonderList list{messages, advances};
};

TEST_F(WonderMovies, ReadsNamesWithBlanksAndWritesThemBackInQuotes) {
    ASSERT_EQ(list.readMovieList("WonderMovies.txt"), 1);
    EXPECT_EQ(list.movieCount, 2);
    ASSERT_EQ(list.movies.size(), 2u);
    EXPECT_EQ(list.movies[1]->id, "WONDER_MOVIE_EMBASSY");
    EXPECT_EQ(list.movies[1]->fileName, "great embassy.avi");

    ASSERT_EQ(list.writeMovieList("first.txt"), 1);
    EXPECT_EQ(readBytes(dir / "first.txt"),
              "2\r\n\r\n"
              "WONDER_MOVIE_PYRAMIDS \t\t\t\t\t \"pyramids.avi\"\r\n"
              "WONDER_MOVIE_EMBASSY \t\t\t\t\t \"great embassy.avi\"\r\n");

    // A second list reads the file just written; saving it again has to give the same bytes, so
    // repeated saves do not drift.
    WonderList again{messages, advances};
    ASSERT_EQ(again.readMovieList("first.txt"), 1);
    ASSERT_EQ(again.movies.size(), 2u);
    EXPECT_EQ(again.movies[1]->fileName, "great embassy.avi");
    ASSERT_EQ(again.writeMovieList("second.txt"), 1);
    EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
}

// A quote typed into a movie name would leave one open and swallow the entries after it.
TEST_F(WonderMovies, TypedQuotesDoNotSwallowTheLaterEntries) {
    ASSERT_EQ(list.readMovieList("WonderMovies.txt"), 1);
    list.movies[0]->fileName = "the 12\" cut.avi";
    ASSERT_EQ(list.writeMovieList("typed.txt"), 1);

    WonderList again{messages, advances};
    ASSERT_EQ(again.readMovieList("typed.txt"), 1);
    ASSERT_EQ(again.movies.size(), 2u);
    // Two blanks: the one written in the quote's place and the one typed after it.
    EXPECT_EQ(again.movies[0]->fileName, "the 12  cut.avi");
    EXPECT_EQ(again.movies[1]->fileName, "great embassy.avi");
}

TEST_F(WonderMovies, ShortOrBrokenListsFailKeepingTheEntriesRead) {
    EXPECT_EQ(readText("3\nM1 \"a.avi\"\nM2 \"b.avi\"\n"), 0);
    EXPECT_EQ(list.movies.size(), 2u);
    // M2 has no file name, so it is not kept as a half entry. The size of 1 also shows that the
    // two entries of the read before are gone.
    EXPECT_EQ(readText("2\nM1 \"a.avi\"\nM2\n"), 0);
    EXPECT_EQ(list.movies.size(), 1u);
    EXPECT_EQ(readText("two\nM1 \"a.avi\"\n"), 0);
    EXPECT_EQ(readText(""), 0);
    // A count far beyond the entries allocates nothing and just fails.
    EXPECT_EQ(readText("2000000000\nM1 \"a.avi\"\n"), 0);
    // Entries past the count are ignored; a negative count reads none.
    EXPECT_EQ(readText("1\nM1 \"a.avi\" M2 \"b.avi\"\n"), 1);
    // M2 stands on the same line as M1, so it is the count and not the line end that stops the
    // reading.
    EXPECT_EQ(list.movies.size(), 1u);
    EXPECT_EQ(readText("-3\nM1 \"a.avi\"\n"), 1);
    EXPECT_TRUE(list.movies.empty());
}

TEST_F(WonderMovies, MissingFileLeavesTheTableAsItWas) {
    ASSERT_EQ(list.readMovieList("WonderMovies.txt"), 1);
    // A missing file gives 1, so the result alone does not tell whether anything was read.
    EXPECT_EQ(list.readMovieList("Nowhere.txt"), 1);
    EXPECT_EQ(list.movies.size(), 2u);
}

TEST_F(WonderMovies, FindMovieTakesTheFirstMatchByIdentifierOrFileName) {
    ASSERT_EQ(readText("3\nM1 \"a.avi\"\nM2 \"b.avi\"\nM1 \"c.avi\"\n"), 1);
    // true searches identifiers and false file names. M1 is at index 0 and 2, and index 0 wins;
    // the match is case-sensitive, so m1 finds nothing.
    EXPECT_EQ(list.findMovie("M1", true), list.movies[0].get());
    EXPECT_EQ(list.findMovie("c.avi", false), list.movies[2].get());
    EXPECT_EQ(list.findMovie("a.avi", true), nullptr);
    EXPECT_EQ(list.findMovie("m1", true), nullptr);
}

TEST_F(WonderMovies, WondersShareAMovieEntryAndAMissingOneStopsTheBinding) {
    ASSERT_EQ(readText("3\nM1 \"a.avi\"\nM2 \"b.avi\"\nM1 \"c.avi\"\n"), 1);
    for (const char* movie : {"M1", "M1", "M_NONE", "M2"})
        list.append().movieId = movie;
    // Wonders are bound in order: 0 and 1 get their entry, 2 fails with a message, and 3 is not
    // reached. What was bound before the failure stays.
    EXPECT_EQ(list.resolveMovies(), 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Could not find movie M_NONE"});
    EXPECT_EQ(list.at(0).movieEntry, list.movies[0].get());
    EXPECT_EQ(list.at(1).movieEntry, list.at(0).movieEntry);
    EXPECT_EQ(list.at(3).movieEntry, nullptr); // binding stopped before it

    list.at(2).movieId = "M2";
    messages.shown.clear();
    EXPECT_EQ(list.resolveMovies(), 1);
    EXPECT_EQ(list.at(3).movieEntry, list.movies[1].get());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WonderMovies, RereadingTheListUnbindsTheWonders) {
    ASSERT_EQ(list.readMovieList("WonderMovies.txt"), 1);
    list.append().movieId = "WONDER_MOVIE_EMBASSY";
    ASSERT_EQ(list.resolveMovies(), 1);
    // A list that fails half way must not leave the wonder pointing at a freed entry.
    EXPECT_EQ(readText("1\n"), 0);
    EXPECT_EQ(list.at(0).movieEntry, nullptr);
}

TEST_F(WonderMovies, CopyFromFillsTheNewWondersOwnMovieEntry) {
    ASSERT_EQ(list.readMovieList("WonderMovies.txt"), 1);
    WonderRecord& original = list.append();
    original.movieId = "WONDER_MOVIE_EMBASSY";
    original.shieldCost = 7;
    original.flags = {FlagEntry("WONDER_FLAG_GLOBAL_RADAR")};
    original.globalRadar = 1;
    ASSERT_EQ(list.resolveMovies(), 1);

    MovieEntry own{"WONDER_MOVIE_NEW", "new.avi"};
    WonderRecord copy;
    // The copy points at its own entry beforehand: copyFrom fills that entry and leaves the
    // pointer alone, so the copy's entry can be edited without changing the one in the list.
    copy.movieEntry = &own;
    copy.copyFrom(original);
    EXPECT_EQ(own.id, "WONDER_MOVIE_EMBASSY");
    EXPECT_EQ(own.fileName, "great embassy.avi");
    EXPECT_EQ(copy.movieEntry, &own);
    EXPECT_EQ(copy.movieId, "WONDER_MOVIE_EMBASSY");
    EXPECT_EQ(copy.shieldCost, 7);
    EXPECT_EQ(copy.globalRadar, 1);
    EXPECT_EQ(copy.flags, original.flags);
    EXPECT_EQ(copy.loadedFromFile, 0);
}

} // namespace
} // namespace velmora
