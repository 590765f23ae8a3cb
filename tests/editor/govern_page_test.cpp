// The Governments page and its More... and War & Happiness dialogs, driven by control id
// on the main sheet over a small installation: the sliders with ranks and expectations
// outside their range in the file, the dialogs writing into the record, and an edited
// government written as a pack that reads back and writes the same bytes again.

#include "advance_page_fixture.h"
#include "editor/govern_page.h"
#include "editor/more_production_dialog.h"
#include "editor/war_happiness_dialog.h"

#include <QSlider>
#include <QTest>
#include <climits>

namespace velmora {
namespace {

using test::edit;
namespace fs = std::filesystem;

using G = GovernmentRecord;
using Strings = std::vector<std::string>;

fs::path governFile(const fs::path& root) {
    return root / "ctp_data/gamedata/english/govern.txt";
}

// Sets one number key of the fixture's government.
std::function<void(const fs::path&)> withKey(const std::string& key, const std::string& value) {
    // Captures by value, since the returned function outlives the arguments. The pattern takes a
    // whole number with an optional minus sign right up to the line end, so it suits the rank and
    // expectation keys but not a coefficient such as 1.5.
    return [=](const fs::path& root) {
        edit(governFile(root), key + " \t -?[0-9]+\r\n", key + " \t " + value + "\r\n");
    };
}

// A second government, Chiefdom, a copy of the first with the same icon.
void addChiefdom(const fs::path& root) {
    const std::string text = test::readBytes(governFile(root));
    const std::size_t begin = text.find("GOVERNMENT_TRIBAL_COUNCIL\r\n");
    // The closing line is 23 characters and its line break 2, so adding 25 puts the end just past
    // it and the copy takes in the whole block.
    const std::size_t end = text.find("### GOVERNMENT DONE ###\r\n") + 25;
    std::string copy = text.substr(begin, end - begin);
    // The old identifier is 25 characters long. Replacing exactly those leaves the line break
    // after it and the rest of the block, icon included, as they were.
    copy.replace(0, 25, "GOVERNMENT_CHIEFDOM");
    // The file opens with the number of governments as one digit, which becomes 2. Then come the
    // rest of the first block, an empty line, the copy, and whatever followed the first block.
    test::writeBytes(governFile(root),
                     "2" + text.substr(1, end - 1) + "\r\n" + copy + text.substr(end));
    // The display name comes from this string table, so the new identifier needs an entry of its
    // own there.
    const fs::path names = root / "ctp_data/gametext/english/misc_str.txt";
    test::writeBytes(names, test::readBytes(names) + "GOVERNMENT_CHIEFDOM\t\t\"Chiefdom\"\r\n");
}

class GovernPageTest : public ::testing::Test {
protected:
    // The function passed in changes the installation's files before they are loaded, so a test
    // can begin from values that the page itself would not produce.
    void open(const std::function<void(const fs::path&)>& vary = {}) {
        install = std::make_unique<test::LoadedInstallation>(vary);
        // A file edit that spoils the loading ends open here, with the last message the loader
        // gave as the explanation.
        ASSERT_TRUE(install->loaded)
            << (install->messages.shown.empty() ? "" : install->messages.shown.back());
        sheet = std::make_unique<CVelmoraSheet>(*install->session);
        sheet->prepare();
        page = &sheet->governPage();
        ASSERT_TRUE(sheet->setActivePage(page));
        // Cleared after the page has come to the front, so the tests see just the messages caused
        // by their own steps.
        install->messages.shown.clear();
    }
    RuleSet& rules() { return *install->rules; }
    RecordingMessages& messages() { return install->messages; }
    G& government(int index = 0) { return rules().governments.at(index); }
    // setText emits textChanged but not textEdited, so this reaches the page through handlers of
    // the first signal.
    void type(int id, const QString& text) { page->lineEdit(id)->setText(text); }
    QString shown(int id) const { return page->controlText(id); }
    int position(int id) const { return page->slider(id)->value(); }
    // Reset is enabled while the page has unsaved changes, so it serves as the visible sign of a
    // modified page.
    bool resetEnabled() const { return page->isControlEnabled(pageid::kReset); }
    bool changed() const { return install->session->changed; }
    // The government file as the writer would write it now.
    std::string written() {
        // Written at the installation's root, beside the game's data folder, so taking a snapshot
        // leaves the loaded files untouched.
        const fs::path file = install->root() / "written_govern.txt";
        EXPECT_EQ(rules().governments.writeGovernmentFile(file.string()), 1);
        return test::readBytes(file);
    }

    // Comes before the sheet so that it is destroyed last; the sheet is built on the session in
    // here.
    std::unique_ptr<test::LoadedInstallation> install;
    std::unique_ptr<CVelmoraSheet> sheet;
    CGovernPage* page = nullptr;
};

TEST_F(GovernPageTest, ShowsTheGovernmentUnmodified) {
    open();
    EXPECT_EQ(sheet->activePage(), page);
    EXPECT_EQ(page->caption(), "Governments");
    EXPECT_EQ(shown(pageid::kIdentifier), "GOVERNMENT_TRIBAL_COUNCIL");
    EXPECT_EQ(shown(pageid::kName), "Tribal Council");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_GOV_TRIBAL_COUNCIL");
    EXPECT_EQ(shown(CGovernPage::kWorkdayCoef), "1.5");
    EXPECT_EQ(shown(CGovernPage::kMaxScienceRate), "0.4");
    // Ranks within the slider's range are shown as they stand in the file; the slider tests below
    // take the values at and beyond the ends.
    EXPECT_EQ(position(CGovernPage::kProductionRank), 2);
    EXPECT_EQ(position(CGovernPage::kMilitaryRank), 3);
    // The doubled ampersand is how a button caption shows a single one; alone it would mark the
    // next character as the shortcut key.
    EXPECT_EQ(page->controlText(CGovernPage::kWarHappiness), "    War  &&\nHappiness...");
    EXPECT_FALSE(resetEnabled());
    EXPECT_FALSE(page->isModified());
    // With a single government there is nothing that may be deleted. The button comes on once New
    // has made a second.
    EXPECT_FALSE(page->isControlEnabled(pageid::kDelete));
}

// Every coefficient box stores into its own field, and typing marks the page.
TEST_F(GovernPageTest, EachCoefficientBoxStoresItsOwnField) {
    // Pairs each box with the member it should fill. A new coefficient box needs a line here to be
    // covered.
    const std::pair<int, float G::*> boxes[] = {
        {CGovernPage::kProductionCoef, &G::productionCoef},
        {CGovernPage::kPollutionCoef, &G::pollutionCoef},
        {CGovernPage::kPollutionUnhappyCoef, &G::pollutionUnhappyCoef},
        {CGovernPage::kKnowledgeCoef, &G::knowledgeCoef},
        {CGovernPage::kGoldCoef, &G::goldCoef},
        {CGovernPage::kMaxScienceRate, &G::maxScienceRate},
        {CGovernPage::kWorkdayCoef, &G::workdayCoef},
        {CGovernPage::kWagesCoef, &G::wagesCoef},
        {CGovernPage::kRationsCoef, &G::rationsCoef},
    };
    open();
    // The boxes get 2.25, 3.25 and so on up to 10.25. All differ, so a value stored in the wrong
    // field shows up, and each is exact in a float, so plain equality will do.
    float value = 2.25f;
    for (const auto& [id, field] : boxes) {
        type(id, QString::number(value));
        value += 1.0f;
    }
    EXPECT_TRUE(resetEnabled());
    sheet->pressApply();
    // Starts the same run of values again; the second loop must go through the table in the same
    // order as the first.
    value = 2.25f;
    for (const auto& [id, field] : boxes) {
        EXPECT_EQ(government().*field, value) << "box " << id;
        value += 1.0f;
    }
    EXPECT_TRUE(changed());
}

// A file value outside a slider's range shows at the nearest end and is stored as read
// while the slider is not moved; one keyboard step marks the page and stores the position
// (negated for Workday).
struct SliderCase {
    const char* key;
    const char* fileValue;
    // A pointer to member, so one test body can read whichever field the case is about.
    int G::*field;
    int sliderId;
    // The slider's own position after loading, already clamped and, for Workday, negated.
    int shownAt;
    Qt::Key step;
    // The value expected in the record, not the slider's position: for Workday the two have
    // opposite signs.
    int storedAfterStep;
};

// Googletest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failure would print the case as raw bytes.
void PrintTo(const SliderCase& c, std::ostream* out) {
    *out << c.key << " " << c.fileValue;
}

class GovernSliderTest : public GovernPageTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(GovernSliderTest, ShowsClampedKeepsUnmovedAndStoresAKeyboardStep) {
    const SliderCase& c = GetParam();
    open(withKey(c.key, c.fileValue));
    const int read = government().*c.field;
    // The record must hold the file's number unclamped; fitting it to the range is the slider's
    // affair alone.
    EXPECT_EQ(std::to_string(read), c.fileValue);
    EXPECT_EQ(position(c.sliderId), c.shownAt);
    EXPECT_FALSE(resetEnabled());

    // Applied with another edit, the slider keeps what the file had.
    type(CGovernPage::kProductionCoef, "1.25");
    // The edit to another box makes Apply store the page. An unmoved slider must leave its field
    // alone then: a gold rank of 7, shown at 5, has to stay 7.
    sheet->pressApply();
    EXPECT_EQ(government().*c.field, read);
    EXPECT_EQ(position(c.sliderId), c.shownAt);

    // The step starts from the position shown, not from the file's value: with a gold rank of 7
    // the slider stands at 5, and Left stores 4, not 6.
    QTest::keyClick(page->slider(c.sliderId), c.step);
    EXPECT_TRUE(resetEnabled()) << "a keyboard move marks the page";
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    sheet->pressApply();
    EXPECT_EQ(government().*c.field, c.storedAfterStep);
    EXPECT_FALSE(resetEnabled());
}

// Ranks outside 1 to 5 and expectations outside -2 to 2 are clamped. Traced for Workday with 9:
// clamped to 2, shown at -2, Right moves to -1, and the record gets 1. Values exactly at an end
// are included, as they must not be treated as out of range.
INSTANTIATE_TEST_SUITE_P(
    Sliders, GovernSliderTest,
    ::testing::Values(SliderCase{"GOV_GROWTH_RANK", "0", &G::govGrowthRank,
                                 CGovernPage::kGrowthRank, 1, Qt::Key_Right, 2},
                      SliderCase{"GOV_GOLD_RANK", "7", &G::govGoldRank, CGovernPage::kGoldRank, 5,
                                 Qt::Key_Left, 4},
                      SliderCase{"GOV_MILITARY_RANK", "5", &G::govMilitaryRank,
                                 CGovernPage::kMilitaryRank, 5, Qt::Key_Left, 4},
                      // Workday shows the expectation negated: 2 at the left end, -2 at the right.
                      SliderCase{"WORKDAY_EXPECTATION", "2", &G::workdayExpectation,
                                 CGovernPage::kWorkdayExpectation, -2, Qt::Key_Right, 1},
                      SliderCase{"WORKDAY_EXPECTATION", "-2", &G::workdayExpectation,
                                 CGovernPage::kWorkdayExpectation, 2, Qt::Key_Left, -1},
                      // Clamped before it is negated: no overflow, shown at the right end.
                      SliderCase{"WORKDAY_EXPECTATION", "-2147483648", &G::workdayExpectation,
                                 CGovernPage::kWorkdayExpectation, 2, Qt::Key_Left, -1},
                      SliderCase{"WORKDAY_EXPECTATION", "9", &G::workdayExpectation,
                                 CGovernPage::kWorkdayExpectation, -2, Qt::Key_Right, 1},
                      SliderCase{"WAGES_EXPECTATION", "-2", &G::wagesExpectation,
                                 CGovernPage::kWagesExpectation, -2, Qt::Key_Right, -1},
                      SliderCase{"RATIONS_EXPECTATION", "3", &G::rationsExpectation,
                                 CGovernPage::kRationsExpectation, 2, Qt::Key_Left, 1}),
    [](const ::testing::TestParamInfo<SliderCase>& info) {
        // Test names may hold letters, digits and underscores, and must differ. Turning the minus
        // sign into m keeps 2 and -2 apart: WORKDAY_EXPECTATION_2 and WORKDAY_EXPECTATION_m2.
        std::string name = std::string(info.param.key) + "_" + info.param.fileValue;
        std::replace(name.begin(), name.end(), '-', 'm');
        return name;
    });

// Answers the dialog opened by the page's button with the script, once.
template <class Dialog>
int answer(CGovernPage& page, int button, const std::function<int(Dialog&)>& script) {
    // The hook stands in for the user while the modal dialog runs, so the click below returns once
    // the script is done. The dialog type cannot be deduced from a lambda, so callers name it.
    int seen = 0;
    int result = 0;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        // A dialog of another type fails the test and is answered with 2, the Cancel result, so
        // the page gets an answer and the run goes on.
        auto* opened = dynamic_cast<Dialog*>(&dialog);
        EXPECT_NE(opened, nullptr) << dialog.windowTitle().toStdString();
        ++seen;
        return result = opened ? script(*opened) : 2;
    });
    page.button(button)->click();
    // Catches a button that opens nothing, in which case the script with its checks would never
    // have run, as well as one that opens two dialogs.
    EXPECT_EQ(seen, 1);
    return result;
}

// Returns 1 when OK was accepted. When OK was refused the dialog is still open and the result is
// still 0.
int typeAndPress(ui::TemplateDialog& dialog, int id, const QString& text, int button) {
    dialog.form().lineEdit(id)->setText(text);
    dialog.press(button);
    return dialog.result();
}

TEST_F(GovernPageTest, MoreOkWritesIntoTheRecordAndResetKeepsIt) {
    open();
    answer<CMoreProductionDialog>(*page, CGovernPage::kMore, [](CMoreProductionDialog& more) {
        EXPECT_EQ(more.form().controlText(CMoreProductionDialog::kCapitalization), "1");
        EXPECT_FALSE(more.form().button(CMoreProductionDialog::kEcotopia)->isChecked());
        more.form().lineEdit(CMoreProductionDialog::kGameEndRush)->setText("0.75");
        more.form().button(CMoreProductionDialog::kEcotopia)->click();
        return typeAndPress(more, CMoreProductionDialog::kCapitalization, "2.5", 1);
    });
    // The dialog's OK writes to the record at once, without an Apply on the page.
    EXPECT_EQ(government().capitalizationCoefficient, 2.5f);
    EXPECT_EQ(government().endGameRushModifier, 0.75f);
    EXPECT_EQ(government().isEcotopia, 1);
    EXPECT_TRUE(changed()) << "counts for the question on quitting";
    EXPECT_TRUE(resetEnabled()) << "the change in the child marks its page";

    // Reset refills the page from the record, and the dialog's values are already in there. It
    // clears the mark but does not take them back.
    page->button(pageid::kReset)->click();
    EXPECT_FALSE(resetEnabled());
    EXPECT_EQ(government().capitalizationCoefficient, 2.5f);
    EXPECT_EQ(government().isEcotopia, 1);
    // Opened a second time, the dialog has to fill itself from the record as it now is, and Cancel
    // must be enough to leave it so.
    answer<CMoreProductionDialog>(*page, CGovernPage::kMore, [](CMoreProductionDialog& more) {
        EXPECT_EQ(more.form().controlText(CMoreProductionDialog::kCapitalization), "2.5");
        EXPECT_TRUE(more.form().button(CMoreProductionDialog::kEcotopia)->isChecked());
        more.press(2);
        return more.result();
    });
    // The key has no value: its presence means yes. It is also the last line of the block, which
    // is why the closing brace follows directly.
    EXPECT_NE(written().find("IS_ECOTOPIA\r\n}"), std::string::npos);
}

TEST_F(GovernPageTest, WarAndHappinessOkWritesIntoTheRecord) {
    open();
    answer<CWarHappinessDialog>(*page, CGovernPage::kWarHappiness, [](CWarHappinessDialog& war) {
        EXPECT_EQ(war.form().controlText(CWarHappinessDialog::kEmpireDistanceScale), "0.0004");
        EXPECT_EQ(war.form().controlText(CWarHappinessDialog::kTooManyCitiesThreshold), "6");
        war.form().lineEdit(CWarHappinessDialog::kReadyWarHp)->setText("0.5");
        war.form().lineEdit(CWarHappinessDialog::kMaxOutgoingTrade)->setText("4");
        return typeAndPress(war, CWarHappinessDialog::kTurnsToNewReadiness, "3", 1);
    });
    EXPECT_EQ(government().turnsToNewReadiness, 3);
    EXPECT_EQ(government().readyWarHp, 0.5f);
    EXPECT_EQ(government().maxOutgoingTrade, 4);
    // The neighbouring trade limit was not touched; it would show a mix-up between the two boxes.
    EXPECT_EQ(government().maxIncomingTrade, 1);
    EXPECT_EQ(government().empireDistanceScale, 0.0004f) << "an untouched box keeps its value";
    EXPECT_TRUE(changed());
    EXPECT_TRUE(resetEnabled());
}

// What a dialog leaves alone: Cancel after an edit, OK without one, and OK with a box that
// is not a number (the dialog stays open, and not even the boxes before it are copied).
struct DialogCase {
    const char* what;
    int button;                                   // the page's button that opens it
    std::function<int(ui::TemplateDialog&)> play; // the user's part; gives the result
    // The complete list of messages expected, in order; empty means the dialog must close without
    // a word.
    std::vector<std::string> messages;
};

// Gives failures a readable name, as the case holds a function that cannot be printed usefully.
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.what;
}

class GovernDialogTest : public GovernPageTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(GovernDialogTest, LeavesTheRecordThePageAndTheRuleSetAsTheyWere) {
    const DialogCase& c = GetParam();
    open();
    // Comparing the written file before and after covers all that the writer puts out, not just
    // the fields that a script touched.
    const std::string before = written();
    // Asks for the common base class, so one test body serves both dialogs.
    answer<ui::TemplateDialog>(*page, c.button, c.play);
    EXPECT_EQ(written(), before);
    EXPECT_FALSE(changed());
    EXPECT_FALSE(resetEnabled());
    EXPECT_EQ(messages().shown, c.messages);
}

int cancelAfterEdit(ui::TemplateDialog& dialog, int id) {
    dialog.form().lineEdit(id)->setText("9");
    dialog.press(2);
    EXPECT_EQ(dialog.result(), 2);
    return dialog.result();
}

// The first box gets a good number and a later one a bad one. If OK copied box by box, the 9 would
// already be in the record when the bad box was found.
int badNumberThenCancel(ui::TemplateDialog& dialog, int first, int bad) {
    dialog.form().lineEdit(first)->setText("9");
    EXPECT_EQ(typeAndPress(dialog, bad, "nine", 1), 0) << "OK keeps the dialog open";
    // The refusal puts the focus on the box at fault, so the user need not look for it.
    EXPECT_EQ(dialog.focusWidget(), dialog.form().control(bad));
    // The dialog is still open after the refused OK; it has to be cancelled or the modal run would
    // have no proper end.
    dialog.press(2);
    return dialog.result();
}

// In these scripts 1 is the OK button and 2 is Cancel, both as the control to press and as the
// dialog's result.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, GovernDialogTest,
    ::testing::Values(DialogCase{"MoreCancel",
                                 CGovernPage::kMore,
                                 [](ui::TemplateDialog& d) {
                                     // A check box is changed besides the text box, so Cancel has
                                     // to drop both sorts of edit.
                                     d.form().button(CMoreProductionDialog::kEcotopia)->click();
                                     return cancelAfterEdit(d, CMoreProductionDialog::kUnitRush);
                                 },
                                 {}},
                      DialogCase{"WarCancel",
                                 CGovernPage::kWarHappiness,
                                 [](ui::TemplateDialog& d) {
                                     return cancelAfterEdit(d, CWarHappinessDialog::kCrimeOffset);
                                 },
                                 {}},
                      DialogCase{"MoreOkUnchanged",
                                 CGovernPage::kMore,
                                 [](ui::TemplateDialog& d) {
                                     d.press(1);
                                     return d.result();
                                 },
                                 {}},
                      DialogCase{"WarOkUnchanged",
                                 CGovernPage::kWarHappiness,
                                 [](ui::TemplateDialog& d) {
                                     // This dialog shows small numbers such as 0.0004. An OK
                                     // without edits must not push them through their displayed
                                     // text and back with a loss, nor count as a change.
                                     d.press(1);
                                     return d.result();
                                 },
                                 {}},
                      DialogCase{"MoreBadNumber",
                                 CGovernPage::kMore,
                                 [](ui::TemplateDialog& d) {
                                     return badNumberThenCancel(
                                         d, CMoreProductionDialog::kCapitalization,
                                         CMoreProductionDialog::kWonderRush);
                                 },
                                 {"Please enter a number."}},
                      DialogCase{"WarBadInteger",
                                 CGovernPage::kWarHappiness,
                                 [](ui::TemplateDialog& d) {
                                     // The trade limit is a whole number, so its message asks for
                                     // an integer, where the coefficient boxes ask for a number.
                                     return badNumberThenCancel(
                                         d, CWarHappinessDialog::kCrimeCoef,
                                         CWarHappinessDialog::kMaxIncomingTrade);
                                 },
                                 {"Please enter an integer."}}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.what; });

TEST_F(GovernPageTest, NewCopiesTheGovernmentAndDeleteTakesItAway) {
    open([](const fs::path& root) {
        edit(governFile(root), "ENABLING_ADVANCE \t NULL", "ENABLING_ADVANCE \t ADVANCE_BARTER");
    });
    // A reference to the advance's own list, so the sizes checked below follow New and Delete as
    // they happen.
    const std::vector<RuleRecord*>& allowedByBarter =
        rules().advances.find("ADVANCE_BARTER", true)->dependents;
    const std::size_t before = allowedByBarter.size();
    type(CGovernPage::kProductionCoef, "1.25"); // pending: New asks first
    messages().answers = {true};
    page->button(pageid::kNew)->click();
    // Yes stores the pending 1.25 before the copy is made, which is why the new government has it
    // too.
    EXPECT_EQ(messages().asked, Strings({"Apply changes?"}));
    ASSERT_EQ(rules().governments.size(), 2);
    G& made = government(1);
    EXPECT_EQ(made.identifier(), "GOV_NEW_1");
    EXPECT_EQ(made.displayName(), "New Government");
    // The copy gets an icon entry of its own, named after its identifier, and does not share the
    // original's.
    EXPECT_EQ(made.iconEntry->id(), "ICON_GOV_NEW_1");
    EXPECT_EQ(made.productionCoef, 1.25f);
    EXPECT_EQ(made.workdayCoef, 1.5f);
    EXPECT_EQ(made.enablingAdvanceIds, PackedStringList({"ADVANCE_BARTER"}));
    EXPECT_EQ(allowedByBarter.size(), before + 1);
    EXPECT_EQ(allowedByBarter.back(), &made) << "the copy is allowed by Barter too";
    EXPECT_EQ(shown(pageid::kIdentifier), "GOV_NEW_1");
    EXPECT_EQ(page->comboBox(pageid::kEnabling)->itemText(0), "Barter");
    EXPECT_TRUE(page->isControlEnabled(pageid::kDelete));

    // The reference to the new government is dead after this click and must not be used again.
    page->button(pageid::kDelete)->click();
    EXPECT_EQ(rules().governments.size(), 1);
    // The advance keeps plain pointers to its dependents, so a deleted government has to leave the
    // list or its pointer would dangle.
    EXPECT_EQ(allowedByBarter.size(), before);
    EXPECT_EQ(shown(pageid::kIdentifier), "GOVERNMENT_TRIBAL_COUNCIL");
}

TEST_F(GovernPageTest, TheIconOfItsOwnTakesTheGovernPrefixAndTakenIdsAreRefused) {
    open(addChiefdom);
    // The shared icon is the starting point: giving one government its own must leave the other's
    // alone.
    ASSERT_EQ(government(0).iconEntry, government(1).iconEntry);
    EXPECT_TRUE(page->isControlEnabled(pageid::kIconNew));
    type(pageid::kIdentifier, "GOVERNMENT_CHIEFDOM");
    // The taken identifier is refused, so the record keeps its own. The icon made next is named
    // after TRIBAL_COUNCIL, not after the text left in the box.
    sheet->pressApply();
    EXPECT_EQ(messages().shown, Strings({"Sorry, that government ID already exists"}));

    page->button(pageid::kIconNew)->click();
    EXPECT_EQ(government(0).iconEntry->id(), "ICON_GOVERN_TRIBAL_COUNCIL");
    // Chiefdom still has the old icon, so that ID remains in use and typing it for the first
    // government is refused below.
    EXPECT_EQ(government(1).iconEntry->id(), "ICON_GOV_TRIBAL_COUNCIL");
    type(pageid::kIconId, "ICON_GOV_TRIBAL_COUNCIL");
    sheet->pressApply();
    EXPECT_EQ(messages().shown.back(), "Sorry, that icon ID already exists");

    type(pageid::kName, "Chiefdom");
    QTest::keyClick(page->lineEdit(pageid::kName), Qt::Key_Return); // Enter there is Find
    EXPECT_EQ(shown(pageid::kIdentifier), "GOVERNMENT_CHIEFDOM");
    // Find matches the name with its case: Chiefdom was found a moment ago, chiefdom is not.
    type(pageid::kName, "chiefdom");
    page->button(pageid::kFind)->click();
    EXPECT_EQ(messages().shown.back(), "No such government!");
}

// The Advances page lists what an advance enables with " (G)" for a government; a double
// click there shows it on this page, and Go beside Enabling goes back.
TEST_F(GovernPageTest, AllowsJumpsHereAndEnablingGoJumpsBack) {
    // Both references are set in the file, so the lists are linked by loading and not by edits on
    // the page.
    open([](const fs::path& root) {
        edit(governFile(root), "ENABLING_ADVANCE \t NULL", "ENABLING_ADVANCE \t ADVANCE_BARTER");
        edit(governFile(root), "OBSOLETE_ADVANCE \t NULL",
             "OBSOLETE_ADVANCE \t ADVANCE_RUNIC_SCRIPT");
    });
    EXPECT_EQ(page->comboBox(pageid::kEnabling)->itemText(0), "Barter");
    EXPECT_EQ(page->comboBox(pageid::kObsolete)->count(), 1);
    CAdvancePage& advances = sheet->advancePage();
    ASSERT_TRUE(sheet->setActivePage(&advances));
    advances.lineEdit(pageid::kName)->setText("Barter");
    advances.button(pageid::kFind)->click();
    QListWidget* allows = advances.listBox(CAdvancePage::kAllows);
    // The suffix is part of the item's text, so an exact match also proves that it is there.
    const auto found = allows->findItems("Tribal Council (G)", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    allows->setCurrentItem(found.front());
    // Emits the list's signal directly, which spares the test working out where the item is drawn.
    // The item is made current first, as a real double click would do.
    Q_EMIT allows->itemDoubleClicked(found.front());
    EXPECT_EQ(sheet->activePage(), page);
    EXPECT_EQ(shown(pageid::kIdentifier), "GOVERNMENT_TRIBAL_COUNCIL");

    // Go needs a chosen entry to know which advance to jump to.
    page->comboBox(pageid::kEnabling)->setCurrentIndex(0);
    page->button(pageid::kEnablingGo)->click();
    EXPECT_EQ(sheet->activePage(), &advances);
    EXPECT_EQ(advances.controlText(pageid::kIdentifier), "ADVANCE_BARTER");
    EXPECT_TRUE(messages().shown.empty());
}

// An edited government written as a pack, loaded again in a new run and written again:
// the second write is byte for byte the first.
TEST_F(GovernPageTest, AnEditedGovernmentWritesAPackThatWritesBackTheSame) {
    // A rank outside the slider's range that no step below touches. It has to come out of the
    // whole round trip as 9, not as the 5 the slider shows.
    open([](const fs::path& root) { withKey("GOV_SCIENCE_RANK", "9")(root); });
    type(CGovernPage::kProductionCoef, "1.25");
    QTest::keyClick(page->slider(CGovernPage::kGrowthRank), Qt::Key_Right);
    // From 0 the slider goes to -1, and Workday is stored negated, so the file must say 1.
    QTest::keyClick(page->slider(CGovernPage::kWorkdayExpectation), Qt::Key_Left);
    answer<CMoreProductionDialog>(*page, CGovernPage::kMore, [](CMoreProductionDialog& more) {
        more.form().button(CMoreProductionDialog::kEcotopia)->click();
        return typeAndPress(more, CMoreProductionDialog::kInfrastructure, "0.3", 1);
    });
    answer<CWarHappinessDialog>(*page, CGovernPage::kWarHappiness, [](CWarHappinessDialog& war) {
        return typeAndPress(war, CWarHappinessDialog::kEmpireDistanceScale, "0.00125", 1);
    });
    // OK stores the page's boxes and sliders. What the two dialogs changed is in the record
    // already.
    sheet->pressOK();
    ASSERT_EQ(sheet->result(), 1);
    sheet.reset();

    const fs::path scenarios = install->root() / "ctp_data/scenarios";
    ScenarioInfo& info = rules().names.scenario;
    info.packFolder = "First";
    info.count = 0;
    // An empty result means success; otherwise it would hold a value describing what went wrong.
    ASSERT_EQ(rules().writeScenario(), std::nullopt);
    const std::string govern = test::readBytes(scenarios / "First/gamedata/english/govern.txt");
    // Some values are written in different forms: 0.00125 comes out with six decimals as 0.001250,
    // while 0.3 stays as short as it was typed.
    for (const char* line :
         {"PRODUCTION_COEF \t 1.25\r\n", "GOV_GROWTH_RANK \t 2\r\n", "WORKDAY_EXPECTATION \t 1\r\n",
          "GOV_SCIENCE_RANK \t 9\r\n", "INFRASTRUCTURE_COEFFICIENT \t 0.3\r\n",
          "EMPIRE_DISTANCE_SCALE \t 0.001250\r\n", "IS_ECOTOPIA\r\n"})
        EXPECT_NE(govern.find(line), std::string::npos) << line;

    // The installation is looked for from the working directory, so this must stand before it is
    // opened and last until the second pack is written.
    test::ScopedWorkingDirectory root(install->root());
    // Hides the fixture's recorder of the same name: the second run has its own, so the check
    // below sees only what this run reported.
    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    ASSERT_EQ(openInstallation(paths, messages), 1);
    RuleSet again(paths, messages, progress);
    ASSERT_EQ(loadInstallation(again), 1);
    // The base files are loaded first and the pack on top of them, as the pack is an addition to
    // an installation.
    ASSERT_EQ(loadPack(again, "First"), FlowLoad::Loaded);
    endScenarioFlow(paths);
    EXPECT_EQ(messages.shown, Strings()) << "the pack loads without a word";
    EXPECT_EQ(again.governments.at(0).empireDistanceScale, 0.00125f);
    // A second folder keeps the first pack as it was, so the two can be compared.
    again.names.scenario.packFolder = "Second";
    ASSERT_EQ(again.writeScenario(), std::nullopt);
    // Compares the two folders as wholes, so a difference outside govern.txt would fail as well.
    EXPECT_EQ(test::filesBelow(scenarios / "Second"), test::filesBelow(scenarios / "First"));
}

} // namespace
} // namespace velmora
