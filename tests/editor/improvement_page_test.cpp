// The Improvements page on the main sheet over a small installation with two governments,
// driven by control id: its fields, its two flag windows and the Improvement Analysis.

#include "advance_page_fixture.h"
#include "editor/improvement_page.h"
#include "ruleset/record_edits.h"
#include "ui/layout_check.h"

#include <QApplication>
#include <cfloat>
#include <climits>

namespace velmora {
namespace {

using test::edit;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// A second government, Monarchy (science rate at most 0.6, gold coefficient 1), and a
// happiness switch of the Hearth Shrine for it.
void addMonarchy(const fs::path& root) {
    // The edits go to the files on disk and rely on the installation being read afterwards, so
    // this runs as the vary step of open.
    const fs::path govern = root / "ctp_data/gamedata/english/govern.txt";
    std::string text = test::readBytes(govern);
    const std::size_t begin = text.find("GOVERNMENT_TRIBAL_COUNCIL");
    const std::string done = "### GOVERNMENT DONE ###\r\n\r\n";
    // The first DONE marker after the start of the file closes the Tribal Council record. Its
    // length is added so that the cut takes in the marker and the blank line, and the copy can go
    // in directly behind the original.
    const std::size_t end = text.find(done) + done.size();
    std::string monarchy = text.substr(begin, end - begin);
    // Changes the first match in the copied block and leaves the original record alone. A text
    // that is not found fails the test by name instead of quietly giving a Monarchy equal to
    // Tribal Council. The assertion leaves just this lambda, so the replacements after it still
    // run.
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = monarchy.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        monarchy.replace(at, from.size(), to);
    };
    replace("GOVERNMENT_TRIBAL_COUNCIL", "GOVERNMENT_MONARCHY");
    replace("MAX_SCIENCE_RATE \t 0.4", "MAX_SCIENCE_RATE \t 0.6");
    replace("GOLD_COEF \t 0.8", "GOLD_COEF \t 1");
    text.insert(end, monarchy);
    // The file opens with its number of records, a single digit here. It has to say 2 once the
    // copy is in.
    text.replace(0, 1, "2");
    test::writeBytes(govern, text);
    const fs::path strings = root / "ctp_data/gametext/english/misc_str.txt";
    // Gives the new identifier its display name. The tests choose the government by this name, not
    // by the identifier.
    test::writeBytes(strings, "GOVERNMENT_MONARCHY\t\t\"Monarchy\"\r\n" + test::readBytes(strings));
    // The plain happiness flag becomes a switch block: 1 stays the default and Monarchy gets 3.
    // The happiness test and the flags window tests rest on these two numbers.
    edit(root / "ctp_data/gamedata/english/Improve.txt", "IMPROVEMENT_FLAG_HAPPY_INC \t 1 \t \r\n",
         "IMPROVEMENT_FLAG_HAPPY_INC_SWITCH \t 1 \t \r\n{ \t \r\nGOVERNMENT_MONARCHY \t 3 \t "
         "\r\n} \t \r\n");
}

// Adds the Improvements page to the advance page fixture. A test calls openImprovements first,
// since the other helpers go through the page pointer it sets. The helpers address controls by id
// and read back the text shown, while improvement() reaches the record behind the page, so a test
// can tell what is typed from what is stored.
class ImprovementPageTest : public test::AdvancePageTest {
protected:
    // The variation changes the installation before the sheet opens on it. Messages shown while
    // opening are cleared, so a test's later check of messages().shown covers its own actions
    // alone.
    void openImprovements(const std::function<void(const fs::path&)>& vary = addMonarchy) {
        open(vary);
        improvements = &sheet->improvementPage();
        ASSERT_TRUE(sheet->setActivePage(improvements));
        messages().shown.clear();
    }
    // Returns the live record, not a copy. A reference taken before an Apply or OK therefore shows
    // the values stored by it.
    ImprovementRecord& improvement(const std::string& id) {
        ImprovementRecord* found = rules().improvements.find(id, true);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    QString at(int id) const { return improvements->controlText(id); }
    // setText emits textChanged but neither textEdited nor editingFinished, and it moves no focus.
    // What the page does on leaving a box has to be triggered separately.
    void typeAt(int id, const QString& text) { improvements->lineEdit(id)->setText(text); }
    void clickAt(int id) { improvements->button(id)->click(); }
    void showImprovement(const QString& name) {
        typeAt(pageid::kName, name);
        clickAt(pageid::kFind);
        ASSERT_EQ(at(pageid::kName), name);
    }
    // The page takes a typed government when its box loses the focus. No real focus moves here, so
    // the signal is emitted by hand; without it the name would just stand in the box.
    void chooseGovernment(const QString& name) {
        improvements->comboBox(CImprovementPage::kGovernment)->setEditText(name);
        Q_EMIT improvements->focusOut(CImprovementPage::kGovernment);
    }
    // Down goes to the next record and up to the one before: from the Granary, step(false) shows
    // the Hearth Shrine.
    void step(bool up) {
        ui::SpinArrows* arrows = improvements->spin(pageid::kSpin);
        (up ? arrows->upArrow() : arrows->downArrow())->click();
    }
    // One press changes the rate by one point, so 20 presses down take 60 to 40.
    void spinRate(bool up, int presses) {
        ui::UpDown* spin = improvements->upDown(CImprovementPage::kRateSpin);
        for (int i = 0; i < presses; ++i)
            (up ? spin->upArrow() : spin->downArrow())->click();
    }
    // Compute is enabled while an input has changed since the last computation, so this tells
    // whether the results shown are behind the inputs.
    bool computeEnabled() const {
        return improvements->isControlEnabled(CImprovementPage::kCompute);
    }
    // Joins three signs of a pending edit: the page's own flag, its Reset button and the sheet's
    // Apply. A false result proves that none of them is set; a true one proves no more than that
    // at least one is.
    bool pageMarked() const {
        return improvements->isModified() || improvements->isControlEnabled(pageid::kReset) ||
               sheet->applyButton()->isEnabled();
    }
    // The posted messages of the child windows, handled as the event loop would.
    static void deliver() { QCoreApplication::processEvents(); }

    CImprovementPage* improvements = nullptr;
};

TEST_F(ImprovementPageTest, ShowsTheRecordAndTheAnalysisOfTheInitialInputs) {
    openImprovements();
    EXPECT_EQ(at(pageid::kIdentifier), "IMPROVE_GRANARY");
    EXPECT_EQ(at(CImprovementPage::kCost), "60");
    EXPECT_EQ(at(CImprovementPage::kUpkeep), "1");
    EXPECT_EQ(at(CImprovementPage::kDescription), "IMPROVE_DESC_GRANARY");
    EXPECT_EQ(improvements->comboBox(pageid::kEnabling)->itemText(0), "Animal Husbandry");
    // These inputs feed the expected results below. Five citizens at 10 food give 50, and 10
    // percent crime leaves 45, the base of the food figure.
    const std::pair<int, const char*> inputs[] = {{CImprovementPage::kCitySize, "5"},
                                                  {CImprovementPage::kCrime, "10"},
                                                  {CImprovementPage::kGoldPerPop, "5"},
                                                  {CImprovementPage::kSciencePerPop, "0"},
                                                  {CImprovementPage::kProductionPerPop, "10"},
                                                  {CImprovementPage::kFoodPerPop, "10"},
                                                  {CImprovementPage::kGovernment, "Tribal Council"},
                                                  {CImprovementPage::kRate, "0"}};
    for (const auto& [id, text] : inputs)
        EXPECT_EQ(at(id), text) << id;
    // Food percent 25 under Tribal Council: 1.25 * 45 - 45; the upkeep costs a gold.
    EXPECT_EQ(at(CImprovementPage::kNetFood), "11");
    // Gold starts from no improvement bonus, so the upkeep of 1 is all that shows: 0 - 1.
    EXPECT_EQ(at(CImprovementPage::kNetGold), "-1");
    EXPECT_EQ(at(CImprovementPage::kNetProduction), "0");
    EXPECT_EQ(at(CImprovementPage::kNetHappy), "0");
    // Opening the page has already computed with the initial inputs, so nothing is waiting for
    // Compute.
    EXPECT_FALSE(computeEnabled());
    EXPECT_FALSE(pageMarked());
    EXPECT_EQ(improvements->comboBox(CImprovementPage::kGovernment)->count(), 2);
}

// The inputs of the analysis belong to no record. Changing them may enable Compute, but must not
// set the modified flag, Reset or Apply, or the user would be asked to store an edit that no
// record has.
TEST_F(ImprovementPageTest, TheAnalysisNeverMarksThePage) {
    openImprovements();
    for (int id :
         {CImprovementPage::kCitySize, CImprovementPage::kCrime, CImprovementPage::kGoldPerPop,
          CImprovementPage::kSciencePerPop, CImprovementPage::kProductionPerPop,
          CImprovementPage::kFoodPerPop, CImprovementPage::kRate}) {
        SCOPED_TRACE(id);
        // 12 is a valid value for each of these boxes, and as a rate it lies under Tribal
        // Council's cap of 40, so Compute accepts it without a message.
        typeAt(id, "12");
        EXPECT_TRUE(computeEnabled());
        clickAt(CImprovementPage::kCompute);
        EXPECT_FALSE(computeEnabled());
    }
    chooseGovernment("Monarchy");
    // Choosing Monarchy has put the rate at its cap of 60. The three presses bring it to 57, which
    // counts as a changed input just as typing does.
    spinRate(false, 3);
    EXPECT_TRUE(computeEnabled());
    clickAt(CImprovementPage::kCompute);
    EXPECT_FALSE(pageMarked());
    // Its inputs stay from record to record, and stepping asks nothing.
    step(false);
    EXPECT_EQ(at(pageid::kName), "Hearth Shrine");
    EXPECT_EQ(at(CImprovementPage::kCitySize), "12");
    EXPECT_EQ(at(CImprovementPage::kGovernment), "Monarchy");
    EXPECT_TRUE(messages().asked.empty());
    EXPECT_TRUE(messages().shown.empty());
}

// Stepping recomputes for the new record, so a bad input would bring up a message at each step if
// it were reported there. Stepping falls back on the last good value without a word, and the
// message is kept for Compute, where the user asked for a result.
TEST_F(ImprovementPageTest, ABadNumberIsReportedAtComputeNotAtEveryStep) {
    openImprovements();
    showImprovement("Market Square");
    // Computed with the initial city size of 5. It is the reference for both checks below, since a
    // rejected size must leave the figure unchanged.
    const QString gold = at(CImprovementPage::kNetGold);
    typeAt(CImprovementPage::kCitySize, "five");
    step(false);
    step(true);
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(at(CImprovementPage::kNetGold), gold) << "the last good size is used";
    // Typed again so that Compute has a bad text to read, whatever the two steps left in the box.
    typeAt(CImprovementPage::kCitySize, "five");
    clickAt(CImprovementPage::kCompute);
    EXPECT_EQ(messages().shown, Strings({"Please enter an integer."}));
    EXPECT_EQ(at(CImprovementPage::kNetGold), gold);
    EXPECT_FALSE(pageMarked());
}

// Follows the rate through its ways of changing: taken from the government's cap, moved by the
// spin, typed too high, and left alone by an unknown name. The order matters, as each part starts
// from the rate and government the part before it left.
TEST_F(ImprovementPageTest, TheRateFollowsTheGovernmentsCapAndTheSpin) {
    openImprovements();
    showImprovement("Market Square");
    chooseGovernment("Monarchy");
    EXPECT_EQ(at(CImprovementPage::kRate), "60") << "leaving the box takes the cap";
    const QString before = at(CImprovementPage::kNetGold);
    spinRate(false, 20);
    EXPECT_EQ(at(CImprovementPage::kNetGold), before) << "no computation yet";
    EXPECT_EQ(at(CImprovementPage::kRate), "40");
    clickAt(CImprovementPage::kCompute);
    // Gold percent 50 at a gold share of 0.6, less the upkeep: 0.6 * 11.25 - 1.
    EXPECT_EQ(at(CImprovementPage::kNetGold), "5");
    // The spin's maximum is expected at 40 here, not at Monarchy's cap of 60. A typed rate is
    // still held to the cap, as the next lines show.
    EXPECT_EQ(improvements->upDown(CImprovementPage::kRateSpin)->maximum(), 40);
    // 90 is over Monarchy's cap. Compute accepts the input without a message and writes the capped
    // 60 back into the box.
    typeAt(CImprovementPage::kRate, "90");
    clickAt(CImprovementPage::kCompute);
    EXPECT_EQ(at(CImprovementPage::kRate), "60");
    // A name of no government leaves the government and the rate as they were.
    chooseGovernment("Anarchy");
    EXPECT_EQ(at(CImprovementPage::kRate), "60");
    EXPECT_FALSE(computeEnabled()) << "typing a name is no input of the computation";
    // Changing the size enables Compute again. The computation then replaces the unknown name in
    // the box with the government that was really used.
    typeAt(CImprovementPage::kCitySize, "6");
    clickAt(CImprovementPage::kCompute);
    EXPECT_EQ(at(CImprovementPage::kGovernment), "Monarchy");
    // Tribal Council allows 40.
    chooseGovernment("Tribal Council");
    EXPECT_EQ(at(CImprovementPage::kRate), "40");
}

// The shrine's switch block gives 1 by default and 3 for Monarchy. Tribal Council has no entry of
// its own, so the first figure is the default.
TEST_F(ImprovementPageTest, HappinessUsesTheSwitchOfTheAnalysisGovernment) {
    openImprovements();
    showImprovement("Hearth Shrine");
    EXPECT_EQ(at(CImprovementPage::kNetHappy), "1");
    chooseGovernment("Monarchy");
    clickAt(CImprovementPage::kCompute);
    EXPECT_EQ(at(CImprovementPage::kNetHappy), "3");
}

// The analysis shows its texts whole: a government name as long as the sample's longest,
// and the longest results there are, at the ends of the int range (and of the float range
// for Happy), each in both directions.
TEST_F(ImprovementPageTest, TheAnalysisTextsFitTheirBoxes) {
    // addMonarchy has to run first: the second edit looks for the quoted name it wrote. The
    // identifier stays GOVERNMENT_MONARCHY, so the record still finds its name.
    openImprovements([](const fs::path& root) {
        addMonarchy(root);
        edit(root / "ctp_data/gametext/english/misc_str.txt", "\"Monarchy\"",
             "\"Parliamentary Crown\"");
    });
    // Makes pollution count against happiness. With it, the extreme pollution set below drives the
    // Happy figure to the end of the float range.
    rules().governments.find("GOVERNMENT_TRIBAL_COUNCIL", true)->pollutionUnhappyCoef = 1;
    // The largest int as city size and no crime, so that nothing holds the results back from the
    // ends of the range.
    typeAt(CImprovementPage::kCitySize, "2147483647");
    typeAt(CImprovementPage::kCrime, "0");
    // Happy has the opposite sign of the other figures because more pollution makes fewer people
    // happy. FLT_MAX printed with six significant digits is 3.40282e+38.
    const struct {
        float sign;
        const char* integer;
        const char* happy;
    } kEnds[] = {{1, "2147483647", "-3.40282e+38"}, {-1, "-2147483648", "3.40282e+38"}};
    for (const auto& end : kEnds) {
        SCOPED_TRACE(end.integer);
        ImprovementRecord& granary = improvement("IMPROVE_GRANARY");
        granary.goldPerCitizen = end.sign * FLT_MAX;
        granary.sciencePerPop = end.sign * FLT_MAX;
        // The percentages are ints, so they take the int ends in place of FLT_MAX. The products go
        // far beyond int, and the texts expected are still exactly INT_MAX and INT_MIN, which a
        // bare conversion from float would not promise.
        granary.foodPercent = end.sign > 0 ? INT_MAX : INT_MIN;
        granary.productionPercent = granary.foodPercent;
        granary.pollutionBonus = end.sign * FLT_MAX;
        granary.upkeep = 0;
        improvements->showRecord(); // computes with the record's values as they are now
        for (int id :
             {CImprovementPage::kNetGold, CImprovementPage::kNetScience, CImprovementPage::kNetFood,
              CImprovementPage::kNetProduction, CImprovementPage::kNetPollution})
            EXPECT_EQ(at(id), end.integer) << id;
        EXPECT_EQ(at(CImprovementPage::kNetHappy), end.happy);
        // Checked inside the loop, while the extreme texts are in the boxes. The negative integers
        // are one character longer, so both rounds are needed. Each problem becomes a failure of
        // its own.
        for (const std::string& problem : ui::layoutProblems(*improvements))
            ADD_FAILURE() << problem;
    }
}

// The page remembers the government of its analysis between records. Another page may delete that
// government meanwhile, and the page must notice this before using it again.
TEST_F(ImprovementPageTest, ADeletedAnalysisGovernmentIsNotUsed) {
    openImprovements();
    GovernmentRecord& monarchy = *rules().governments.find("GOVERNMENT_MONARCHY", true);
    // A copy is deleted rather than Monarchy itself, which leaves the two governments of the
    // installation in place for the count at the end.
    RuleRecord& copy = newRecord(rules(), rules().governments, monarchy,
                                 {"GOV_NEW_", "New Government", "ICON_GOV"});
    showImprovement("Hearth Shrine");
    chooseGovernment("New Government");
    clickAt(CImprovementPage::kCompute);
    EXPECT_EQ(improvements->analysisGovernment(), &copy);
    ASSERT_EQ(deleteRecord(rules(), rules().governments, copy), 1);
    // Asked before the page shows anything again: a deleted government is already reported as
    // none, not as the old pointer. The next step then falls back on Tribal Council, the first in
    // the list.
    EXPECT_EQ(improvements->analysisGovernment(), nullptr);
    step(false);
    EXPECT_EQ(at(CImprovementPage::kGovernment), "Tribal Council");
    EXPECT_EQ(improvements->comboBox(CImprovementPage::kGovernment)->count(), 2);
}

TEST_F(ImprovementPageTest, WithoutGovernmentsTheAnalysisIsSkipped) {
    openImprovements();
    const QString food = at(CImprovementPage::kNetFood);
    // Empties the list directly, without telling the page, which has just computed with one of
    // these governments. Stepping and Compute must both cope with finding none.
    rules().governments.records.clear();
    step(false);
    EXPECT_EQ(at(pageid::kName), "Hearth Shrine");
    EXPECT_EQ(at(CImprovementPage::kNetFood), food) << "the results stay as they were";
    EXPECT_EQ(at(CImprovementPage::kGovernment), "");
    clickAt(CImprovementPage::kCompute);
    EXPECT_EQ(at(CImprovementPage::kNetFood), food);
}

// Nothing reaches the record until Apply. The test changes plain fields and the list of obsoleting
// advances together, then reads them back from the record.
TEST_F(ImprovementPageTest, ApplyStoresTheFieldsAndTheAdvances) {
    openImprovements();
    typeAt(CImprovementPage::kCost, "75");
    typeAt(CImprovementPage::kUpkeep, "2");
    typeAt(CImprovementPage::kDescription, "IMPROVE_DESC_MARKET_SQUARE");
    EXPECT_TRUE(pageMarked());
    // Typing the name is not enough: the Add button puts the advance into the list that Apply
    // stores.
    improvements->comboBox(pageid::kObsolete)->setEditText("Barter");
    clickAt(pageid::kObsoleteAdd);
    sheet->pressApply();
    ImprovementRecord& granary = improvement("IMPROVE_GRANARY");
    EXPECT_EQ(granary.productionCost, 75);
    EXPECT_EQ(granary.upkeep, 2);
    EXPECT_EQ(granary.description, "IMPROVE_DESC_MARKET_SQUARE");
    // The record keeps the obsoleting advances twice, as resolved entries and as identifiers.
    // Apply has to update both, or the two would disagree.
    ASSERT_EQ(granary.obsoleteAdvances.size(), 1u);
    EXPECT_EQ(granary.obsoleteAdvanceIds, PackedStringList({"ADVANCE_BARTER"}));
    // The analysis follows the stored upkeep.
    EXPECT_EQ(at(CImprovementPage::kNetGold), "-2");
}

// Percent Change is one box that shows the value of the government chosen beside it. Choosing
// another government reloads the box, and a value typed for the previous one is dropped if it was
// not applied. Otherwise the 7 typed for Default could end up in Default or in Monarchy.
TEST_F(ImprovementPageTest, PercentChangeForDefaultThenAnotherGovernmentStoresNothingForDefault) {
    openImprovements();
    showImprovement("Hearth Shrine");
    clickAt(CImprovementPage::kFlagsVisual);
    CImprovementFlagsDialog& flags = improvements->flagsDialog();
    ASSERT_TRUE(flags.isOpen());
    ui::TemplateWidget& form = flags.form();
    QComboBox* governments = form.comboBox(CImprovementFlagsDialog::kGovernment);
    ASSERT_EQ(governments->count(), 2);
    EXPECT_EQ(governments->currentText(), "Default");
    EXPECT_EQ(form.controlText(CImprovementFlagsDialog::kPercentChange), "1");

    form.lineEdit(CImprovementFlagsDialog::kPercentChange)->setText("7");
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user.
    // The dialog is told by the signal on the next line.
    governments->setCurrentIndex(1);
    Q_EMIT governments->activated(1);
    EXPECT_EQ(form.controlText(CImprovementFlagsDialog::kPercentChange), "3");
    // The box shows Monarchy's 3 at this point, so Apply stores 3 for Monarchy again and leaves
    // the default at 1.
    flags.press(ui::kApplyButton);
    deliver();
    ImprovementRecord& shrine = improvement("IMPROVE_HEARTH_SHRINE");
    EXPECT_EQ(shrine.happyIncrease, 1);
    ASSERT_EQ(shrine.happySwitches.size(), 1u);
    EXPECT_EQ(shrine.happySwitches[0].value, 3);

    governments = flags.form().comboBox(CImprovementFlagsDialog::kGovernment);
    // Monarchy is chosen again explicitly, so the 5 does not depend on which government the window
    // shows after Apply.
    governments->setCurrentIndex(1);
    Q_EMIT governments->activated(1);
    flags.form().lineEdit(CImprovementFlagsDialog::kPercentChange)->setText("5");
    flags.press(ui::kOkButton);
    deliver();
    EXPECT_FALSE(flags.isOpen());
    EXPECT_EQ(shrine.happyIncrease, 1);
    EXPECT_EQ(shrine.happySwitches[0].value, 5);
    Strings words;
    for (const FlagEntry& entry : shrine.flags)
        words.push_back(entry.name);
    // The switch is kept in the flag list as a block of entries: the word, an opening brace, one
    // entry for the government and a closing brace. Storing a new value must keep the block whole
    // and in front of the flag that follows it.
    EXPECT_EQ(words, Strings({"IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", "{", "GOVERNMENT_MONARCHY", "}",
                              "IMPROVEMENT_FLAG_IS_RELIGIOUS"}));
    EXPECT_TRUE(messages().shown.empty());
}

// The Visual button works as a toggle, and the second press counts as leaving the window, not as
// OK.
TEST_F(ImprovementPageTest, VisualPressedTwiceClosesWithoutStoring) {
    openImprovements();
    ImprovementRecord& granary = improvement("IMPROVE_GRANARY");
    // Taken by value, so that it stays the old list whatever the window does to the record.
    const std::vector<FlagEntry> before = granary.flags;
    clickAt(CImprovementPage::kFlagsVisual);
    CImprovementFlagsDialog& flags = improvements->flagsDialog();
    ASSERT_TRUE(flags.isOpen());
    EXPECT_EQ(flags.form().controlText(1177), "25") << "food percent";
    flags.form().button(1186)->click(); // Capitol
    // Box 1185 holds the silo value. One check box and one number are changed, so that both kinds
    // of control are shown to be dropped.
    flags.form().lineEdit(1185)->setText("30");
    clickAt(CImprovementPage::kFlagsVisual);
    deliver();
    EXPECT_FALSE(flags.isOpen());
    EXPECT_EQ(granary.capitol, 0);
    EXPECT_EQ(granary.silo, 0);
    EXPECT_EQ(granary.flags, before);
}

// Storing is refused as a whole. The silo value typed is good, but with a bad number in another
// box it is not stored either; once that box is corrected, the same OK stores everything typed.
TEST_F(ImprovementPageTest, FlagsWindowOkStoresTheTypedValuesAndRefusesABadNumber) {
    openImprovements();
    clickAt(CImprovementPage::kFlagsVisual);
    CImprovementFlagsDialog& flags = improvements->flagsDialog();
    flags.form().button(1186)->click(); // Capitol
    flags.form().lineEdit(1185)->setText("30");
    flags.form().lineEdit(1198)->setText("lots");
    flags.press(ui::kOkButton);
    deliver();
    EXPECT_EQ(messages().shown, Strings({"Please enter a number."}));
    EXPECT_TRUE(flags.isOpen()) << "refused: the window keeps what was typed";
    ImprovementRecord& granary = improvement("IMPROVE_GRANARY");
    EXPECT_EQ(granary.silo, 0);

    flags.form().lineEdit(1198)->setText("0.5");
    flags.press(ui::kOkButton);
    deliver();
    EXPECT_FALSE(flags.isOpen());
    EXPECT_EQ(granary.capitol, 1);
    EXPECT_EQ(granary.silo, 30);
    EXPECT_FLOAT_EQ(granary.lowerCrime, 0.5f);
    EXPECT_EQ(granary.foodPercent, 25);
    Strings words;
    for (const FlagEntry& entry : granary.flags)
        words.push_back(entry.name);
    // The Granary's food percent of 25 is kept under the word IMPROVEMENT_FLAG_PRODUCTION_PERCENT,
    // so the value typed nowhere in this test still heads the list.
    EXPECT_EQ(words, Strings({"IMPROVEMENT_FLAG_PRODUCTION_PERCENT", "IMPROVEMENT_FLAG_SILO",
                              "IMPROVEMENT_FLAG_CAPITOL", "IMPROVEMENT_FLAG_LOWER_CRIME"}));
    // The analysis of the page follows: lower crime raises the food figure.
    EXPECT_EQ(at(CImprovementPage::kNetFood), "14");
}

// Both windows stay open over the same record, and an Apply in one has to refresh the other.
// Otherwise the next Apply there would store outdated values over the new ones.
TEST_F(ImprovementPageTest, TheTextWindowAndTheFlagsWindowShowOneAnother) {
    openImprovements();
    clickAt(CImprovementPage::kFlagsText);
    clickAt(CImprovementPage::kFlagsVisual);
    CFlagsTextDialog& text = improvements->flagsTextDialog();
    CImprovementFlagsDialog& flags = improvements->flagsDialog();
    text.form()
        .textEdit(CFlagsTextDialog::kText)
        ->setPlainText("IMPROVEMENT_FLAG_AIRPORT\r\nIMPROVEMENT_FLAG_SILO\t40\r\n");
    text.press(ui::kApplyButton);
    deliver();
    EXPECT_TRUE(flags.form().button(1191)->isChecked()) << "Airport";
    EXPECT_EQ(flags.form().controlText(1185), "40");
    // The text replaces the whole flag list instead of adding to it, so the food percent of 25 the
    // Granary had is gone.
    EXPECT_EQ(flags.form().controlText(1177), "0");
    flags.form().button(1187)->click(); // City Walls
    flags.press(ui::kApplyButton);
    deliver();
    // The list is written anew from the record's values: Airport was typed before the silo and now
    // comes last. The text box gives back plain line feeds for the carriage returns typed.
    EXPECT_EQ(text.form().controlText(CFlagsTextDialog::kText),
              "IMPROVEMENT_FLAG_SILO\t40\nCITY_WALLS\nIMPROVEMENT_FLAG_AIRPORT\n");
    EXPECT_EQ(improvement("IMPROVE_GRANARY").cityWalls, 1);
}

// Guards the mapping from flag words to controls. A word without a box could not be edited, and
// two words on one box would overwrite each other. It reads the vocabulary and the dialog template
// alone, so it needs no installation.
TEST(ImprovementFlagsDialog, EveryTypedValueOfTheVocabularyHasOneBoxThatCanHoldIt) {
    const ui::DialogTemplate& layout = ui::dialogTemplate(CImprovementFlagsDialog::kDialogId);
    std::set<int> ids;
    for (const ImprovementFlagWord& word : improvementFlagVocabulary()) {
        SCOPED_TRACE(std::string(word.word) + " " + std::string(word.type));
        const int id = CImprovementFlagsDialog::controlOf(word);
        const ui::ControlTemplate* control = layout.find(id);
        // Fatal, because the control is read below.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(ids.insert(id).second) << "two values in box " << id;
        // Yes or no values and the refuel kind are check boxes; any other kind carries a value to
        // type and needs an edit box.
        const bool yesNo =
            word.kind == ImprovementFlagKind::YesNo || word.kind == ImprovementFlagKind::Refuel;
        EXPECT_EQ(control->kind, yesNo ? ui::ControlKind::Check : ui::ControlKind::Edit);
    }
    EXPECT_EQ(ids.size(), improvementFlagVocabulary().size());
}

// Reaches the page from the advances page in the two ways its Allows list offers: a double click,
// and Go on the selected row.
TEST_F(ImprovementPageTest, TheAdvancesPageAllowsListJumpsToTheImprovement) {
    openImprovements();
    ASSERT_TRUE(sheet->setActivePage(page));
    type(pageid::kName, "Animal Husbandry");
    click(pageid::kFind);
    doubleClick(CAdvancePage::kAllows, "Granary (I)");
    EXPECT_EQ(sheet->activePage(), improvements);
    EXPECT_EQ(at(pageid::kIdentifier), "IMPROVE_GRANARY");
    // The Granary is also the record the page opens on, so the first jump mainly proves the change
    // of page. The second goes to the Market Square, which appears only if the jump selects the
    // record too.
    ASSERT_TRUE(sheet->setActivePage(page));
    type(pageid::kName, "Barter");
    click(pageid::kFind);
    page->listBox(CAdvancePage::kAllows)
        ->setCurrentItem(page->listBox(CAdvancePage::kAllows)
                             ->findItems(QStringLiteral("Market Square (I)"), Qt::MatchExactly)
                             .front());
    click(CAdvancePage::kAllowsGo);
    EXPECT_EQ(sheet->activePage(), improvements);
    EXPECT_EQ(at(pageid::kIdentifier), "IMPROVE_MARKET_SQUARE");
}

} // namespace
} // namespace velmora
