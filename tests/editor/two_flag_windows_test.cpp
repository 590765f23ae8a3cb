// The kinds whose records have two flag windows, the flags text and a visual one (Units
// with the Unit Flags sheet, Improvements, Wonders), on the real pages of the main sheet:
// with unapplied edits in both, the sheet's Apply, "Apply changes?" Yes, or the OK or
// Apply of either window stores the text first and then only what the user changed in
// the visual window; a word the visual window does not know stays in the record and its
// file, and is told once per action.

#include "advance_page_fixture.h"
#include "editor/improvement_page.h"
#include "editor/unit_flag_pages.h"
#include "editor/unit_flag_sheet.h"
#include "editor/unit_page.h"
#include "editor/wonder_page.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace velmora {
namespace {

using test::Strings;
// Runs the same two scenarios over units, improvements and wonders, with all that differs between
// them held in the table kinds(). The fixture loads an installation, brings the kind's page to the
// front and remembers its first record. A test then opens both windows, changes one or both,
// performs a single action and compares the record's flags, the messages told and the file written
// from the rule set. Events have to be delivered after each step, because windows and pages learn
// of changes through posted messages.
const std::string kWarning = "Warning:\nSome flags were not recognized";

// Several rounds are run because handling one posted message may post another, for instance when a
// window's change marks its page. Checks made before this could still see the old state.
void deliver() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What a kind's page and windows are, and the values the cases use: a box of the visual
// window the first record does not have set, typed lines of values whose boxes lie in
// the same visual window (left alone there), and a word no window knows.
struct Kind {
    // Goes into the trace of each pass, as one test body covers all kinds.
    const char* name;
    std::function<RecordPage&(CVelmoraSheet&)> page;
    // The ids of the page's buttons that open the text window and the visual window.
    int textButton;
    int visualButton;
    std::function<CFlagsTextDialog&(RecordPage&)> text;
    // The common base type is enough here: units show a sheet with pages and the other kinds a
    // dialog, and the tests only ask whether the window is open and holds edits.
    std::function<ui::ChildWindow&(RecordPage&)> visual;
    std::function<void(RecordPage&)> tickBox; // as the user ticks it
    // The visual window's OK or Apply, on the page the box was ticked on.
    std::function<QAbstractButton*(RecordPage&, int button)> windowButton;
    // The entry that ticking the box must add to the record. It has no parameters in any of the
    // kinds.
    FlagEntry ticked;
    // These are typed in the text window although the visual window has boxes for them. Those
    // boxes are not touched, so storing the visual window must not overwrite the typed values with
    // its older ones.
    std::vector<FlagEntry> typed;
    FlagEntry unknown;
    // Adds the unknown word to the first record's file lines.
    std::function<void(const std::filesystem::path& gamedata)> unknownInFile;
    // The kind's file written from the rule set, as bytes.
    std::function<std::string(RuleSet&, const std::filesystem::path&)> written;
    // How the file writes each of the three entries.
    std::string tickedLine;
    // In the same order as typed. Each line starts with the line end before it and finishes with
    // its own, so a search matches a whole line and not a part of a longer one.
    std::vector<std::string> typedLines;
    std::string unknownLine;
};

// The cast is unchecked, so this may be called only with the Units page; the helpers in the units
// row are its only callers.
CUnitFlagSheet& unitSheet(RecordPage& page) {
    return static_cast<CUnitPage&>(page).flagSheet();
}

// Built on the first call and then shared by the tests. The helpers capture nothing and get the
// page, sheet or rule set as an argument, so one table serves every newly opened installation.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"units",
         [](CVelmoraSheet& sheet) -> RecordPage& { return sheet.unitPage(); },
         CUnitPage::kFlagsText,
         CUnitPage::kFlagsVisual,
         [](RecordPage& page) -> CFlagsTextDialog& {
             return static_cast<CUnitPage&>(page).flagsTextDialog();
         },
         [](RecordPage& page) -> ui::ChildWindow& { return unitSheet(page); },
         [](RecordPage& page) {
             CUnitFlagSheet& sheet = unitSheet(page);
             // The box is on the Special page of the sheet, so that page is brought to the front
             // before the click, as a user would have to do.
             sheet.setActivePage(CUnitFlagSheet::Special);
             sheet.flagPage(CUnitFlagSheet::Special).button(1382)->click(); // Can Pillage
         },
         [](RecordPage& page, int button) {
             // The unit sheet's OK and Apply are looked up on the flag page where the box was
             // ticked, under that page's own ids, so the general button ids are translated here.
             return unitSheet(page)
                 .flagPage(CUnitFlagSheet::Special)
                 .button(button == ui::kOkButton ? UnitFlagPage::kOK : UnitFlagPage::kApply);
         },
         FlagEntry("CAN_PILLAGE"),
         {FlagEntry("BONUS_FOOD", {"3"})}, // a box of the same page
         FlagEntry("FLIES_BACKWARDS", {"2"}),
         [](const std::filesystem::path& gamedata) {
             // The line searched for is repeated in the replacement, so the existing flag stays
             // and the unknown word follows it as a line of its own.
             test::edit(gamedata / "Units.txt", "CANT_CAPTURE_CITY \t \r\n",
                        "CANT_CAPTURE_CITY \t \r\nFLIES_BACKWARDS \t 2 \t \r\n");
         },
         [](RuleSet& rules, const std::filesystem::path& file) {
             // The writer returns 1 on success. A failure is reported here, before the caller
             // searches the bytes for lines that could not be there.
             EXPECT_EQ(rules.units.writeUnitFile(file.string()), 1);
             return test::readBytes(file);
         },
         "\r\nCAN_PILLAGE \t \r\n",
         {"\r\nBONUS_FOOD \t 3 \t \r\n"},
         "\r\nFLIES_BACKWARDS \t 2 \t \r\n"},
        {"improvements",
         [](CVelmoraSheet& sheet) -> RecordPage& { return sheet.improvementPage(); },
         CImprovementPage::kFlagsText,
         CImprovementPage::kFlagsVisual,
         [](RecordPage& page) -> CFlagsTextDialog& {
             return static_cast<CImprovementPage&>(page).flagsTextDialog();
         },
         [](RecordPage& page) -> ui::ChildWindow& {
             return static_cast<CImprovementPage&>(page).flagsDialog();
         },
         [](RecordPage& page) {
             // This dialog has a single form, so the box can be clicked without choosing a page
             // first.
             static_cast<CImprovementPage&>(page).flagsDialog().form().button(1186)->click();
         },
         [](RecordPage& page, int button) {
             // The dialog's form knows the general OK and Apply ids, so the id is passed on as it
             // is.
             return static_cast<CImprovementPage&>(page).flagsDialog().form().button(button);
         },
         FlagEntry("IMPROVEMENT_FLAG_CAPITOL"),
         // The happiness change has a box of its own, beside the window's bound ones.
         {FlagEntry("IMPROVEMENT_FLAG_SILO", {"2"}),
          FlagEntry("IMPROVEMENT_FLAG_HAPPY_INC", {"2"})},
         FlagEntry("IMPROVEMENT_FLAG_LEVITATES", {"1"}),
         [](const std::filesystem::path& gamedata) {
             // The unknown word is added behind the last text matched, with the same tabs and line
             // end as its neighbour.
             test::edit(
                 gamedata / "Improve.txt", "PRODUCTION_TYPE_FOOD \t 25 \t \r\n",
                 "PRODUCTION_TYPE_FOOD \t 25 \t \r\nIMPROVEMENT_FLAG_LEVITATES \t 1 \t \r\n");
         },
         [](RuleSet& rules, const std::filesystem::path& file) {
             EXPECT_EQ(rules.improvements.writeImproveFile(file.string()), 1);
             return test::readBytes(file);
         },
         "\r\nIMPROVEMENT_FLAG_CAPITOL \t \r\n",
         {"\r\nIMPROVEMENT_FLAG_SILO \t 2 \t \r\n", "\r\nIMPROVEMENT_FLAG_HAPPY_INC \t 2 \t \r\n"},
         "\r\nIMPROVEMENT_FLAG_LEVITATES \t 1 \t \r\n"},
        {"wonders",
         [](CVelmoraSheet& sheet) -> RecordPage& { return sheet.wonderPage(); },
         CWonderPage::kText,
         CWonderPage::kVisual,
         [](RecordPage& page) -> CFlagsTextDialog& {
             return static_cast<CWonderPage&>(page).flagsText();
         },
         [](RecordPage& page) -> ui::ChildWindow& {
             return static_cast<CWonderPage&>(page).flagsDialog();
         },
         [](RecordPage& page) {
             // Embassies Everywhere
             static_cast<CWonderPage&>(page).flagsDialog().form().button(1266)->click();
         },
         [](RecordPage& page, int button) {
             return static_cast<CWonderPage&>(page).flagsDialog().form().button(button);
         },
         FlagEntry("WONDER_FLAG_EMBASSIES_EVERYWHERE"),
         {FlagEntry("WONDER_FLAG_INCREASE_HP", {"3"})},
         FlagEntry("WONDER_FLAG_UNHEARD_OF", {"1"}),
         [](const std::filesystem::path& gamedata) {
             // As for the other kinds, the existing line is kept and the unknown word gets a line
             // after it.
             test::edit(gamedata / "Wonder.txt", "WONDER_FLAG_INC_HAPPINESS_EMPIRE \t 1 \t \r\n",
                        "WONDER_FLAG_INC_HAPPINESS_EMPIRE \t 1 \t \r\n"
                        "WONDER_FLAG_UNHEARD_OF \t 1 \t \r\n");
         },
         [](RuleSet& rules, const std::filesystem::path& file) {
             EXPECT_EQ(rules.wonders.writeWonderFile(file.string()), 1);
             return test::readBytes(file);
         },
         "\r\nWONDER_FLAG_EMBASSIES_EVERYWHERE \t \r\n",
         {"\r\nWONDER_FLAG_INCREASE_HP \t 3 \t \r\n"},
         "\r\nWONDER_FLAG_UNHEARD_OF \t 1 \t \r\n"},
    };
    return all;
}

// Makes the line as it stands in the text window: the name, then a tab before each parameter.
// BONUS_FOOD with the parameter 3 becomes "BONUS_FOOD" tab "3"; without parameters it is the name
// alone. The line end is left to the caller.
std::string entryText(const FlagEntry& entry) {
    std::string text = entry.name;
    for (const std::string& param : entry.params)
        text += "\t" + param;
    return text;
}

// Finds the entry at any place in the list. Where the place matters, the tests look at the last
// entry themselves.
bool holds(const std::vector<FlagEntry>& flags, const FlagEntry& entry) {
    return std::find(flags.begin(), flags.end(), entry) != flags.end();
}

class TwoFlagWindowsTest : public ::testing::Test {
protected:
    void open(const Kind& kind, const std::function<void(const std::filesystem::path&)>& vary) {
        install = std::make_unique<test::LoadedInstallation>(vary);
        ASSERT_TRUE(install->loaded);
        sheet = std::make_unique<CVelmoraSheet>(*install->session);
        sheet->prepare();
        page = &kind.page(*sheet);
        ASSERT_TRUE(sheet->setActivePage(page));
        // Kept apart from the page's current record, because stepping moves the page to another
        // record while the checks still concern this one.
        first = page->currentRecord();
        // Messages told while loading and showing the page do not belong to the action under test,
        // and the tests compare the whole list.
        messages().shown.clear();
    }
    RecordingMessages& messages() { return install->messages; }
    void click(int id) {
        page->button(id)->click();
        deliver();
    }
    // Adds to the record's lines instead of replacing them. The cursor has to be moved first,
    // since it starts at the top of the text and the new lines would go in there.
    void typeAtEnd(CFlagsTextDialog& text, const std::string& lines) {
        QPlainTextEdit* edit = text.form().textEdit(CFlagsTextDialog::kText);
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(QString::fromStdString(lines));
        deliver();
    }

    std::unique_ptr<test::LoadedInstallation> install;
    std::unique_ptr<CVelmoraSheet> sheet;
    // Both pointers are borrowed, the page from the sheet and the record from the rule set, and
    // each open() sets them anew.
    RecordPage* page = nullptr;
    RuleRecord* first = nullptr;
};

// The actions that store both windows.
enum class Store { Apply, AskedOnStep, VisualOk, VisualApply, TextOk, TextApply };

// Every kind is run with every action, 3 times 6 passes, each on its own installation. The text
// must be stored before the visual window's changes: the other order would let one window's older
// state replace what was done in the other.
TEST_F(TwoFlagWindowsTest, TheTypedLinesAndTheTickedBoxAreBothStoredAndWritten) {
    const std::pair<Store, const char*> actions[] = {
        {Store::Apply, "Apply"},
        {Store::AskedOnStep, "Apply changes? Yes"},
        {Store::VisualOk, "the visual window's OK"},
        {Store::VisualApply, "the visual window's Apply"},
        {Store::TextOk, "the text window's OK"},
        {Store::TextApply, "the text window's Apply"},
    };
    for (const Kind& kind : kinds()) {
        for (const auto& [action, label] : actions) {
            SCOPED_TRACE(std::string(kind.name) + ", " + label);
            open(kind, {});
            click(kind.textButton);
            click(kind.visualButton);
            CFlagsTextDialog& text = kind.text(*page);
            ui::ChildWindow& visual = kind.visual(*page);
            ASSERT_TRUE(text.isOpen());
            ASSERT_TRUE(visual.isOpen());
            std::string typed;
            for (const FlagEntry& entry : kind.typed)
                typed += entryText(entry) + "\n";
            // For units this types BONUS_FOOD with 3 and then FLIES_BACKWARDS with 2, each on a
            // line of its own. The unknown word comes last.
            typeAtEnd(text, typed + entryText(kind.unknown) + "\n");
            kind.tickBox(*page);
            deliver();
            // Both windows must hold unapplied edits at this point, or the pass would not show
            // that one action stores the two together.
            ASSERT_TRUE(text.holdsEdits());
            ASSERT_TRUE(visual.holdsEdits());
            // A copy taken before the action, to show later that storing dropped none of the
            // entries the record already had.
            const std::vector<FlagEntry> before = first->flags;

            switch (action) {
            case Store::Apply:
                sheet->pressApply();
                break;
            case Store::AskedOnStep:
                // The answer has to be waiting before the click, because the question is asked
                // while the step is being handled.
                messages().answers.push_back(true);
                page->spin(pageid::kSpin)->downArrow()->click();
                break;
            case Store::VisualOk:
            case Store::VisualApply: {
                // The button is fetched only now, after the box was ticked, and must be enabled: a
                // click on a disabled button does nothing and the pass would fail for the wrong
                // reason.
                QAbstractButton* button = kind.windowButton(
                    *page, action == Store::VisualOk ? ui::kOkButton : ui::kApplyButton);
                ASSERT_TRUE(button && button->isEnabled());
                button->click();
                break;
            }
            case Store::TextOk:
            case Store::TextApply:
                text.form()
                    .button(action == Store::TextOk ? ui::kOkButton : ui::kApplyButton)
                    ->click();
                break;
            }
            deliver();

            // Two windows are stored, but the whole list must be one warning. A second one for the
            // same word would fail here.
            EXPECT_EQ(messages().shown, Strings{kWarning}) << "told once for the one action";
            for (const FlagEntry& entry : kind.typed)
                EXPECT_TRUE(holds(first->flags, entry)) << entry.name << ": the typed line is kept";
            EXPECT_TRUE(holds(first->flags, kind.ticked)) << "so is the ticked box";
            for (const FlagEntry& entry : before)
                EXPECT_TRUE(holds(first->flags, entry)) << entry.name;
            // Asking an empty list for its last entry is undefined, so the test stops here if the
            // flags are gone.
            ASSERT_FALSE(first->flags.empty());
            // The visual window has no box for this word, so it is carried over behind the entries
            // rebuilt from the boxes.
            EXPECT_EQ(first->flags.back(), kind.unknown) << "after the rebuilt entries";
            const std::string file = kind.written(*install->rules, install->root() / "written.txt");
            std::vector<std::string> lines = kind.typedLines;
            lines.push_back(kind.tickedLine);
            lines.push_back(kind.unknownLine);
            for (const std::string& line : lines)
                EXPECT_NE(file.find(line), std::string::npos) << line;
        }
    }
}

// Here the unknown word comes from the file instead of being typed, and only the visual window is
// edited. The warning belongs to showing the record, so a later Apply of the same record must not
// tell it again.
TEST_F(TwoFlagWindowsTest, AWordTheVisualWindowDoesNotKnowIsToldOncePerActionAndKept) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // The reference to the kind stays good, as the table it points into lives until the
        // program ends.
        open(kind, [&kind](const std::filesystem::path& root) {
            kind.unknownInFile(root / "ctp_data/gamedata/english");
        });
        // Confirms that loading kept the word. Otherwise the warning expected below would have no
        // cause.
        ASSERT_TRUE(holds(first->flags, kind.unknown));
        click(kind.textButton);
        click(kind.visualButton);
        EXPECT_EQ(messages().shown, Strings{kWarning}) << "the window shows the record";
        // Cleared so that the next check sees only what the Apply tells.
        messages().shown.clear();

        kind.tickBox(*page);
        deliver();
        sheet->pressApply();
        deliver();
        // The text after the check is built only when the check fails, so the first message is
        // asked for only when there is one.
        EXPECT_TRUE(messages().shown.empty()) << messages().shown.front();
        EXPECT_TRUE(holds(first->flags, kind.ticked));
        ASSERT_FALSE(first->flags.empty());
        EXPECT_EQ(first->flags.back(), kind.unknown) << "kept, after the rebuilt entries";
        // After the Apply the open text window shows the stored flags, so the word must appear
        // there in the same form as a typed line.
        EXPECT_TRUE(kind.text(*page)
                        .form()
                        .controlText(CFlagsTextDialog::kText)
                        .contains(QString::fromStdString(entryText(kind.unknown))))
            << "the text window shows it";
        const std::string file = kind.written(*install->rules, install->root() / "written.txt");
        EXPECT_NE(file.find(kind.unknownLine), std::string::npos);
        EXPECT_NE(file.find(kind.tickedLine), std::string::npos);

        // Stepping away shows another record; coming back shows this one anew: one action
        // each, and the word is told once for the second.
        page->spin(pageid::kSpin)->downArrow()->click();
        deliver();
        // The neighbouring record has no unknown word, so showing it tells nothing, and no
        // question is asked because the edits were applied.
        EXPECT_TRUE(messages().shown.empty());
        page->spin(pageid::kSpin)->upArrow()->click();
        deliver();
        // The list was empty before this step, so the one warning comes from showing the first
        // record again.
        EXPECT_EQ(messages().shown, Strings{kWarning});
    }
}

} // namespace
} // namespace velmora
