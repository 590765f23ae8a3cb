// The Wonders page driven by control id on the main sheet: its fields, the movie entry
// shared between wonders, New and Delete with their movie entries, a wonder that lost
// its movie entry, and the jump from an advance's Allows list.

#include "wonder_page_fixture.h"

#include <QComboBox>

namespace velmora {
namespace {

using test::FlagEntries;
using test::WonderPageTest;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// The movie table as identifiers and file names, in order.
std::vector<std::pair<std::string, std::string>> movieTable(const WonderList& wonders) {
    // Holds copies of the strings, so a table taken before an edit can be compared with one taken
    // after it. The order counts in the comparison, too.
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& movie : wonders.movies)
        table.emplace_back(movie->id, movie->fileName);
    return table;
}

// The same kind of copy for the sounds, to show that making and deleting wonders does not touch
// them.
std::vector<std::pair<std::string, std::string>> soundTable(const StringTable& names) {
    std::vector<std::pair<std::string, std::string>> table;
    for (const TableEntry& sound : names.sounds.entries)
        table.emplace_back(sound.id(), sound.value());
    return table;
}

TEST_F(WonderPageTest, ShowsTheFirstWonderUnmodified) {
    open();
    EXPECT_EQ(page->caption(), "Wonders");
    EXPECT_EQ(shown(pageid::kIdentifier), "WONDER_STANDING_STONES");
    EXPECT_EQ(shown(pageid::kName), "The Standing Stones");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_WONDER_STANDING_STONES");
    EXPECT_EQ(shown(CWonderPage::kCost), "300");
    EXPECT_EQ(shown(CWonderPage::kMovie), "standing_stones.avi");
    EXPECT_EQ(shown(CWonderPage::kDescription), "WONDER_DESC_STANDING_STONES");
    QComboBox* enabling = page->comboBox(pageid::kEnabling);
    ASSERT_EQ(enabling->count(), 1);
    EXPECT_EQ(enabling->itemText(0), "Stoneworking");
    EXPECT_EQ(page->comboBox(pageid::kObsolete)->count(), 0);
    // Delete is disabled for a wonder that came from the files. One made with New in this run can
    // be deleted.
    EXPECT_FALSE(page->isControlEnabled(pageid::kDelete));
    EXPECT_FALSE(pageMarked());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
}

TEST_F(WonderPageTest, EditsOfItsBoxesMarkThePageAndTypingInTheAdvanceListsDoesNot) {
    for (int id : {pageid::kIdentifier, pageid::kName, pageid::kIconId, CWonderPage::kCost,
                   CWonderPage::kMovie, CWonderPage::kDescription}) {
        SCOPED_TRACE(id);
        // Opened again for each box: a mark left by the previous one would hide a box that fails
        // to set it.
        open();
        type(id, "1");
        EXPECT_TRUE(pageMarked());
    }
    open();
    // Text in these two boxes only picks an advance. The wonder's list changes, and the page is
    // marked, when Add is clicked.
    page->comboBox(pageid::kEnabling)->setEditText("Bronzecraft");
    page->comboBox(pageid::kObsolete)->setEditText("Bronzecraft");
    EXPECT_FALSE(pageMarked());
    click(pageid::kObsoleteAdd);
    EXPECT_TRUE(pageMarked());
}

// A refused identifier does not hold back the rest: the message appears, the old identifier stays,
// and cost, description and obsolete list are stored all the same. The page then counts as
// unmodified.
TEST_F(WonderPageTest, ApplyStoresTheFieldsAndRefusesAnotherWondersIdentifier) {
    open();
    type(pageid::kIdentifier, "WONDER_GREAT_GRANARY");
    type(CWonderPage::kCost, "310");
    type(CWonderPage::kDescription, "WONDER_DESC_OTHER");
    page->comboBox(pageid::kObsolete)->setEditText("Bronzecraft");
    click(pageid::kObsoleteAdd);
    sheet->pressApply();
    EXPECT_EQ(messages().shown, Strings({"Sorry, that wonder ID already exists"}));
    const WonderRecord& stones = wonder(0);
    EXPECT_EQ(stones.identifier(), "WONDER_STANDING_STONES");
    EXPECT_EQ(stones.shieldCost, 310);
    EXPECT_EQ(stones.description, "WONDER_DESC_OTHER");
    // The wonder keeps its obsolete advances twice, as resolved entries and as identifiers, and
    // Apply has to update both.
    ASSERT_EQ(stones.obsoleteAdvances.size(), 1u);
    EXPECT_EQ(stones.obsoleteAdvanceIds, PackedStringList({"ADVANCE_BRONZECRAFT"}));
    EXPECT_FALSE(pageMarked());
}

TEST_F(WonderPageTest, AMovieSharedByTwoWondersIsEditedForBoth) {
    open(test::shareStonesMovie);
    // Both wonders point to one and the same entry, which is why a single edit reaches both.
    ASSERT_EQ(wonder(0).movieEntry, wonder(1).movieEntry);
    type(CWonderPage::kMovie, "stones_remade.avi");
    sheet->pressApply();
    EXPECT_EQ(wonder(0).movieEntry->fileName, "stones_remade.avi");
    // The box edits the entry's file name only. Wonders find their movie by its identifier, so
    // that must not change with it.
    EXPECT_EQ(wonder(0).movieEntry->id, "WONDER_MOVIE_STANDING_STONES") << "the identifier stays";
    spinDown();
    EXPECT_EQ(shown(pageid::kIdentifier), "WONDER_GREAT_GRANARY");
    EXPECT_EQ(shown(CWonderPage::kMovie), "stones_remade.avi");
}

TEST_F(WonderPageTest, NewAndDeleteLeaveTheSoundsAndMoviesAsTheyWere) {
    // The copy is made of a wonder with a movie of its own, and of one sharing another's.
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared movie" : "own movie");
        // The empty function is spelled out because both branches of the conditional need a common
        // type.
        open(shared ? test::shareStonesMovie : std::function<void(const fs::path&)>());
        spinDown(); // the Great Granary
        // The tables are taken after the step and before New, to be compared again once the copy
        // has been deleted.
        const auto movies = movieTable(rules().wonders);
        const auto sounds = soundTable(rules().names);
        const int movieCount = rules().wonders.movieCount;
        const std::string originalMovie = shown(CWonderPage::kMovie).toStdString();

        click(pageid::kNew);
        WonderRecord& made = shownWonder();
        // The number is the count of wonders before the new one: two, hence WONDER_NEW_2. Its
        // movie gets the same ending.
        EXPECT_EQ(shown(pageid::kIdentifier), "WONDER_NEW_2");
        EXPECT_TRUE(page->isControlEnabled(pageid::kDelete));
        ASSERT_NE(made.movieEntry, nullptr);
        // Holds in the shared round as well: the copy never joins the entry its original uses, or
        // an edit of the copy's movie would change the original too.
        EXPECT_NE(made.movieEntry, wonder(1).movieEntry) << "an entry of its own";
        EXPECT_EQ(made.movieEntry->id, "WONDER_MOVIE_NEW_2");
        EXPECT_EQ(made.movieId, "WONDER_MOVIE_NEW_2");
        // The new entry starts with the original's file name; only its identifier differs.
        EXPECT_EQ(shown(CWonderPage::kMovie).toStdString(), originalMovie);
        EXPECT_EQ(rules().wonders.movieCount, movieCount + 1);
        EXPECT_EQ(soundTable(rules().names), sounds);

        // Its movie is its own: the original keeps its file.
        type(CWonderPage::kMovie, "new_wonder.avi");
        sheet->pressApply();
        EXPECT_EQ(wonder(1).movieEntry->fileName, originalMovie);

        // Takes the copy's movie entry away with it, so table and count return to what they were,
        // and the page goes to the first wonder.
        click(pageid::kDelete);
        EXPECT_EQ(rules().wonders.size(), 2);
        EXPECT_EQ(shown(pageid::kIdentifier), "WONDER_STANDING_STONES");
        EXPECT_EQ(movieTable(rules().wonders), movies);
        EXPECT_EQ(rules().wonders.movieCount, movieCount);
        EXPECT_EQ(soundTable(rules().names), sounds);
        EXPECT_EQ(wonder(1).movieEntry->fileName, originalMovie);
    }
}

TEST_F(WonderPageTest, AWonderThatLostItsMovieEntryShowsNoneAndKeepsTheTypedText) {
    open();
    // A movie list that names none of the wonders' movies, as a reload that stopped at
    // the binding leaves it.
    const fs::path list = install->root() / "other_movies.txt";
    // The format of the list: the number of movies, then an identifier and a quoted file name for
    // each.
    test::writeBytes(list, "1\n\nWONDER_MOVIE_ELSEWHERE \"elsewhere.avi\"\n");
    ASSERT_EQ(rules().wonders.readMovieList(list.string()), 1);
    // Reading replaced the whole table, so no wonder finds its movie and resolving reports failure
    // with 0. The wonders keep their identifiers but have no entry.
    EXPECT_EQ(rules().wonders.resolveMovies(), 0);
    messages().shown.clear();
    ASSERT_EQ(wonder(0).movieEntry, nullptr);

    // Fills the page again; it still shows the file name from before the list was replaced.
    page->onSetActive();
    EXPECT_EQ(shown(CWonderPage::kMovie), "");
    type(CWonderPage::kCost, "301");
    sheet->pressApply();
    // With no entry the box is empty. Applying another field must not take that emptiness for an
    // edit, or the identifier, the only trace of the movie, would be wiped out.
    EXPECT_EQ(wonder(0).movieId, "WONDER_MOVIE_STANDING_STONES") << "an untouched box keeps it";

    type(CWonderPage::kMovie, "WONDER_MOVIE_ELSEWHERE");
    sheet->pressApply();
    EXPECT_EQ(wonder(0).movieId, "WONDER_MOVIE_ELSEWHERE");
    // Without an entry to edit, the typed text becomes the wonder's movie identifier. Apply does
    // not look it up, so the entry stays null even though the table has that identifier, and the
    // table gains nothing.
    EXPECT_EQ(wonder(0).movieEntry, nullptr);
    EXPECT_EQ(movieTable(rules().wonders), (std::vector<std::pair<std::string, std::string>>{
                                               {"WONDER_MOVIE_ELSEWHERE", "elsewhere.avi"}}));
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(WonderPageTest, TheAdvancesPagesAllowsListJumpsToTheWonder) {
    open();
    // Moves off The Standing Stones first. Otherwise the page would already show the wonder that
    // the jump is supposed to bring up.
    spinDown(); // the Wonders page on the Great Granary
    ASSERT_TRUE(sheet->setActivePage(&sheet->advancePage()));
    CAdvancePage& advances = sheet->advancePage();
    QListWidget* allows = advances.listBox(CAdvancePage::kAllows);
    // The list marks wonders with (W) after the name, and that is part of the text to match.
    auto found = allows->findItems("The Standing Stones (W)", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    allows->setCurrentItem(found.front());
    // Sends the list's own signal instead of mouse events, which needs neither a visible window
    // nor a position to click.
    Q_EMIT allows->itemDoubleClicked(found.front());
    EXPECT_EQ(sheet->activePage(), page);
    EXPECT_EQ(shown(pageid::kIdentifier), "WONDER_STANDING_STONES");

    // And back through the wonder's own Enabling list.
    page->comboBox(pageid::kEnabling)->setEditText("Stoneworking");
    // Go takes the advance named in the box, shows it on the Advances page and brings that page to
    // the front.
    click(pageid::kEnablingGo);
    EXPECT_EQ(sheet->activePage(), &advances);
    EXPECT_EQ(advances.controlText(pageid::kIdentifier), "ADVANCE_STONEWORKING");
}

} // namespace
} // namespace velmora
