// The flags text dialog on its page, driven by control id: "Text..." opening and closing
// it over the sheet, Apply, OK and Cancel, stepping records, text the kind's file would
// not read back, edits made while another page is in front, and messages still queued
// when its window goes.

#include "editor/flags_text_dialog.h"
#include "flags_test_page.h"
#include "gui_test.h"
#include "ui/child_window.h"
#include "ui/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Entries = std::vector<FlagEntry>;
// The whole message shown when stored text holds a flag the editor does not know, as
// FLIES_BACKWARDS does below. The tests compare it word for word, so a change of wording has to be
// made here too.
const std::string kWarning = "Warning:\nSome flags were not recognized";
constexpr int kText = CFlagsTextDialog::kText;

// Runs the queued messages between the dialog and its page. Many tests check some state before
// this call and some after it, so adding or dropping a call changes what the test proves, not just
// its timing.
void deliver() {
    QCoreApplication::processEvents();
}

// sendEvent hands the key straight to the widget and returns once it is handled, so no focus or
// deliver() is needed for the key itself. What the key sets off may still be queued.
void pressKey(QWidget* to, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &up);
}

// A sheet with a page of the kind made by makePage in front, and a second page over the
// wonders to bring to the front instead.
class FlagsTextDialogTest : public ::testing::Test {
protected:
    using MakePage = std::function<test::FlagsTestPage*(EditorSession&)>;

    // Builds the installation, then the sheet and its two pages. SetUp runs it with the wonders'
    // page; a test of another kind calls it again with its own maker, which replaces the rules as
    // well, so records from before must not be used afterwards.
    void open(const MakePage& makePage = [](EditorSession& s) { return test::wonderPage(s); }) {
        install = std::make_unique<test::LoadedInstallation>();
        ASSERT_TRUE(install->loaded);
        sheet = std::make_unique<ui::PropertySheet>(QStringLiteral("Velmora"), true);
        page = makePage(*install->session);
        other = test::wonderPage(*install->session);
        sheet->addPage(page);
        sheet->addPage(other);
        sheet->prepare();
        // Each test compares the whole list of messages shown, so it has to start empty.
        messages().shown.clear();
    }
    void SetUp() override { open(); }

    RecordingMessages& messages() { return install->messages; }
    // Reads the rule set and not the page, so it shows what was really stored.
    WonderRecord& wonder(int index) { return install->rules->wonders.at(index); }
    CFlagsTextDialog& dialog() { return page->textDialog(); }
    QPlainTextEdit* edit() { return dialog().form().textEdit(kText); }
    QString text() { return dialog().form().controlText(kText); }
    // What the user types replaces the whole text, as a paste over a selection does.
    void type(const QString& typed) {
        // insertPlainText replaces the selection; without selectAll the new text would be added at
        // the cursor.
        edit()->selectAll();
        edit()->insertPlainText(typed);
    }
    // The Apply button of the flags window, not the sheet's, which is reached through
    // sheet->applyButton().
    bool applyEnabled() { return dialog().form().isControlEnabled(ui::kApplyButton); }
    // True only when the page counts as modified and its Reset is enabled too. A false result
    // therefore says that at least one of the two is off, not that both are.
    bool pageMarked(RecordPage* p) {
        return p->isModified() && p->isControlEnabled(pageid::kReset);
    }
    // Goes to the next record within the click. From wonder 0 it leads to wonder 1, and from
    // wonder 1 back to wonder 0.
    void spinDown() { page->spin(pageid::kSpin)->downArrow()->click(); }

    // Declared before the sheet so that it is destroyed after it: the pages refer to the session
    // and the records held here.
    std::unique_ptr<test::LoadedInstallation> install;
    std::unique_ptr<ui::PropertySheet> sheet;
    // Plain pointers to pages that go with the sheet; after sheet.reset() neither may be used.
    test::FlagsTestPage* page = nullptr;
    test::FlagsTestPage* other = nullptr;
};

// The flags wonder 0 has when loaded. Tests that expect nothing to be stored compare the record
// with this.
const Entries kStonesFlags = {FlagEntry("WONDER_FLAG_INC_HAPPINESS_EMPIRE", {"1"})};

TEST_F(FlagsTextDialogTest, TextOpensItOverTheSheetAndClosesItLosingWhatWasTyped) {
    page->pressText();
    ASSERT_TRUE(dialog().isOpen());
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().windowTitle(), "Flags");
    // A window of its own whose parent is the sheet: it takes input while the sheet is modal.
    EXPECT_TRUE(dialog().isWindow());
    EXPECT_EQ(dialog().parentWidget(), sheet.get());
    EXPECT_EQ(text(), "WONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\n");
    EXPECT_FALSE(applyEnabled());
    EXPECT_TRUE(dialog().form().isControlEnabled(ui::kOkButton));
    // If filling the text had queued a change, the page would get it here, so the check that
    // follows would catch it.
    deliver();
    EXPECT_FALSE(pageMarked(page)) << "filling the text is no change";

    type("WONDER_FLAG_GLOBAL_RADAR\n");
    // Checked before deliver(): the window enables its own Apply as the text changes, without
    // waiting for the page.
    EXPECT_TRUE(applyEnabled());
    deliver();
    EXPECT_TRUE(pageMarked(page));
    EXPECT_TRUE(sheet->applyButton()->isEnabled());

    page->pressText();
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
    EXPECT_TRUE(pageMarked(page)) << "closing stores nothing; the page stays modified";

    // The page is still marked as modified from the dropped text, yet the window is filled from
    // the record.
    page->pressText();
    EXPECT_EQ(text(), "WONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\n") << "a fresh window";
    EXPECT_FALSE(applyEnabled());
}

TEST_F(FlagsTextDialogTest, EnterStartsANewLine) {
    page->pressText();
    // The filled text ends with a newline, so the cursor lands on an empty second line and the
    // flag inserted there does not run into the first one.
    edit()->moveCursor(QTextCursor::End);
    edit()->insertPlainText("WONDER_FLAG_GLOBAL_RADAR");
    // Return has to reach the text as a line break and not press a button of the window. The
    // window staying open and the record keeping its flags show that it did.
    pressKey(edit(), Qt::Key_Return);
    edit()->insertPlainText("WONDER_FLAG_FREE_SLAVES");
    deliver();
    EXPECT_TRUE(dialog().isOpen());
    EXPECT_EQ(text(), "WONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\nWONDER_FLAG_GLOBAL_RADAR\n"
                      "WONDER_FLAG_FREE_SLAVES");
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
}

TEST_F(FlagsTextDialogTest, ALongLineStaysOneLineAndTheTextGrowsWithTheWindow) {
    page->pressText();
    type(QStringLiteral("SETTLE_CITY_TYPE\t%1\nNO_SLAVES\n").arg(QString(300, QChar('x'))));
    deliver();
    EXPECT_EQ(edit()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_GT(edit()->horizontalScrollBar()->maximum(), 0) << "the rest is scrolled to";
    // Two flag lines and the empty block after the last newline make three.
    EXPECT_EQ(edit()->document()->blockCount(), 3);
    // The layout of a plain text edit gives its height in lines, not pixels. If the line with 300
    // characters wrapped, the height would be more than 3.
    EXPECT_EQ(edit()->document()->documentLayout()->documentSize().height(), 3)
        << "one line a flag, however long";

    QWidget* ok = dialog().form().button(ui::kOkButton);
    QWidget* apply = dialog().form().button(ui::kApplyButton);
    const QRect text = edit()->geometry();
    const QRect okArea = ok->geometry();
    const QRect applyArea = apply->geometry();
    const QSize smallest = dialog().size();
    dialog().resize(smallest + QSize(240, 120));
    deliver();
    EXPECT_EQ(dialog().size(), smallest + QSize(240, 120));
    // The top left corner stays and the bottom right one moves by the 240 by 120 the window
    // gained, so the text takes all the new room while the buttons only move.
    EXPECT_EQ(edit()->geometry(), text.adjusted(0, 0, 240, 120));
    EXPECT_EQ(ok->geometry(), okArea.translated(240, 120));
    EXPECT_EQ(apply->geometry(), applyArea.translated(240, 120)) << "the buttons keep the corner";

    // The size the window opens with is also its minimum, so asking for 50 less each way brings it
    // back to exactly that size, and the text to its first area.
    dialog().resize(smallest - QSize(50, 50));
    deliver();
    EXPECT_EQ(dialog().size(), smallest) << "never smaller than its template";
    EXPECT_EQ(edit()->geometry(), text);
}

TEST_F(FlagsTextDialogTest, ApplyStoresOnceAndKeepsTheWindowOpenWithApplyDisabled) {
    page->pressText();
    // Spaces before the value, an empty line and an unknown flag in one text: the refill below
    // turns the spaces into a tab, drops the empty line and keeps the unknown flag.
    type("WONDER_FLAG_INCREASE_HP   2\n\nFLIES_BACKWARDS\n");
    deliver();
    dialog().press(ui::kApplyButton);
    // Off before the page has handled the message, so a second press cannot queue the same text
    // again.
    EXPECT_FALSE(applyEnabled());
    deliver();

    EXPECT_TRUE(dialog().isOpen());
    EXPECT_EQ(wonder(0).flags,
              (Entries{FlagEntry("WONDER_FLAG_INCREASE_HP", {"2"}), FlagEntry("FLIES_BACKWARDS")}));
    // Storing also sets the record's own values from the flags. The text replaces the whole set,
    // so increaseHp becomes 2 and incHappinessEmpire, whose flag is no longer there, falls back to
    // 0.
    EXPECT_EQ(wonder(0).increaseHp, 2);
    EXPECT_EQ(wonder(0).incHappinessEmpire, 0);
    EXPECT_EQ(messages().shown, std::vector<std::string>{kWarning}) << "one Apply, one warning";
    EXPECT_EQ(dialog().lineCount(), 2);
    EXPECT_EQ(text(), "WONDER_FLAG_INCREASE_HP\t2\nFLIES_BACKWARDS\n") << "refilled";
    EXPECT_FALSE(applyEnabled());
    EXPECT_FALSE(pageMarked(page));
    EXPECT_TRUE(install->session->changed);
}

TEST_F(FlagsTextDialogTest, OkStoresAndClosesTheWindow) {
    page->pressText();
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    dialog().press(ui::kOkButton);
    EXPECT_TRUE(dialog().isOpen()) << "the page closes it once it has stored it";
    deliver();
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("WONDER_FLAG_GLOBAL_RADAR")});
    EXPECT_EQ(wonder(0).globalRadar, 1);
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_FALSE(pageMarked(page));
}

TEST_F(FlagsTextDialogTest, CancelEscAndTheCloseBoxChangeNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Cancel", [this] { dialog().press(ui::kCancelButton); }},
        {"Esc", [this] { pressKey(edit(), Qt::Key_Escape); }},
        {"close box", [this] { dialog().close(); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        // pressText toggles, so each pass relies on the one before having closed the window;
        // otherwise this would close it instead of opening it.
        page->pressText();
        type("WONDER_FLAG_GLOBAL_RADAR\n");
        // The change made by typing is still queued here, so the page gets to it only after the
        // user has cancelled.
        cancel();
        deliver();
        EXPECT_FALSE(dialog().isOpen());
        EXPECT_EQ(wonder(0).flags, kStonesFlags);
        EXPECT_EQ(wonder(0).globalRadar, 0);
    }
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(FlagsTextDialogTest, SteppingRecordsRefillsTheTextWithoutMarkingThePage) {
    page->pressText();
    spinDown();
    deliver();
    EXPECT_EQ(text(), "WONDER_FLAG_INCREASE_FOOD_ALL_CITIES\t10\n");
    EXPECT_FALSE(pageMarked(page));
    EXPECT_FALSE(applyEnabled());
    EXPECT_TRUE(messages().asked.empty());

    // Typed text is the page's edit: leaving the record asks, and No drops it.
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    // Delivered first, so that the page is already marked as modified when the record is left.
    deliver();
    spinDown();
    // No answer was set up, and the question then counts as answered with No.
    EXPECT_EQ(messages().asked, std::vector<std::string>{"Apply changes?"});
    EXPECT_EQ(text(), "WONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\n");
    EXPECT_EQ(wonder(1).flags,
              (Entries{FlagEntry("WONDER_FLAG_INCREASE_FOOD_ALL_CITIES", {"10"})}));
    EXPECT_FALSE(pageMarked(page));

    // Yes stores it into the record it was typed for.
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    deliver();
    messages().answers = {true};
    spinDown();
    // The page has moved on to wonder 1 by now, but the text went into wonder 0, so storing must
    // come before the step.
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("WONDER_FLAG_GLOBAL_RADAR")});
    EXPECT_EQ(text(), "WONDER_FLAG_INCREASE_FOOD_ALL_CITIES\t10\n");
}

TEST_F(FlagsTextDialogTest, ApplyWhileAnotherPageIsInFrontStoresOnlyTheText) {
    page->pressText();
    // Both pages show wonder 0. This keeps what the first one's name box holds before the other
    // page renames the record.
    const QString stale = page->controlText(pageid::kName);
    ASSERT_TRUE(sheet->setActivePage(other));
    other->lineEdit(pageid::kName)->setText("Ring of Stones");
    sheet->pressApply();
    ASSERT_EQ(wonder(0).displayName(), "Ring of Stones");
    ASSERT_EQ(page->controlText(pageid::kName), stale) << "the page behind shows the old name";

    type("WONDER_FLAG_GLOBAL_RADAR\n");
    deliver();
    EXPECT_TRUE(pageMarked(page)) << "marked behind the front page, for the sheet's OK";
    // An Apply that stored the whole page would write the old name back over "Ring of Stones";
    // only the flags may go into the record here.
    dialog().press(ui::kApplyButton);
    deliver();
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("WONDER_FLAG_GLOBAL_RADAR")});
    EXPECT_EQ(wonder(0).displayName(), "Ring of Stones") << "the stale name box was not stored";
    EXPECT_FALSE(pageMarked(page));
    EXPECT_TRUE(dialog().isOpen());

    // The sheet's OK stores the page whose only edit is in its window, the same way.
    type("WONDER_FLAG_FREE_SLAVES\n");
    deliver();
    sheet->pressOK();
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("WONDER_FLAG_FREE_SLAVES")});
    EXPECT_EQ(wonder(0).displayName(), "Ring of Stones");
}

TEST_F(FlagsTextDialogTest, TextTypedWhileAnotherPageIsInFrontSurvivesItsReturn) {
    page->pressText();
    ASSERT_TRUE(sheet->setActivePage(other));
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    deliver();
    // Coming to the front must not refill the window from the record while it holds text that is
    // not stored yet.
    ASSERT_TRUE(sheet->setActivePage(page));
    EXPECT_EQ(text(), "WONDER_FLAG_GLOBAL_RADAR\n");
    EXPECT_TRUE(pageMarked(page));
    sheet->pressApply();
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("WONDER_FLAG_GLOBAL_RADAR")});
    EXPECT_FALSE(pageMarked(page));
}

TEST_F(FlagsTextDialogTest, ResetDropsTheTypedText) {
    page->pressText();
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    deliver();
    page->button(pageid::kReset)->click();
    // Read without deliver(): Reset puts the record's flags back into the window within the click.
    EXPECT_EQ(text(), "WONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\n");
    EXPECT_FALSE(pageMarked(page));
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
}

// Text the kind's file would not read back as typed, then text it would, for each kind:
// the refusal names the line and keeps the window open with the text as typed.
TEST_F(FlagsTextDialogTest, TextTheFileWouldNotReadBackIsRefusedKindByKind) {
    // One case: the text to refuse, the whole message expected for it, the text to accept, and the
    // flags the accepted text leaves in the record.
    struct Kind {
        const char* name;
        MakePage makePage;
        QString refused;
        std::string says;
        QString accepted;
        Entries stored;
    };
    const std::vector<Kind> kinds = {
        {"units", [](EditorSession& s) { return test::unitPage(s); }, "CANT_CAPTURE_CITY\n}\n",
         "Line 2: \"}\" cannot stand among a unit's flags; Units.txt takes braces for the "
         "record's own.",
         "CANT_CAPTURE_CITY\n", Entries{FlagEntry("CANT_CAPTURE_CITY")}},
        {"units, a quote left open", [](EditorSession& s) { return test::unitPage(s); },
         "NO_SLAVES\nSETTLE_CITY_TYPE \"unterminated\n",
         "Line 2: a double quote on this line is never closed; the text after it would be lost.",
         "SETTLE_CITY_TYPE \"two words\"\n", Entries{FlagEntry("SETTLE_CITY_TYPE", {"two words"})}},
        {"improvements", [](EditorSession& s) { return test::improvementPage(s); },
         "CITY_WALLS\n\nIMPROVEMENT_UPKEEP 2\n",
         "Line 3: IMPROVEMENT_UPKEEP is a key of the improvement itself; Improve.txt would read "
         "it back as that value, not as a flag.",
         "CITY_WALLS\n", Entries{FlagEntry("CITY_WALLS")}},
        {"wonders", [](EditorSession& s) { return test::wonderPage(s); },
         "WONDER_FLAG_INCREASE_HP 2 }\n",
         "Line 1: \"}\" cannot stand among a wonder's flags; Wonder.txt takes braces for the "
         "record's own.",
         "WONDER_FLAG_INCREASE_HP 2\n", Entries{FlagEntry("WONDER_FLAG_INCREASE_HP", {"2"})}},
        {"terrain", [](EditorSession& s) { return test::terrainPage(s); },
         "TERRAIN_TYPE_GRASSLAND\nTERRAIN_FOOD 2 {\n",
         "Line 2: the \"{\" on this line is never closed; terrain.txt would read what follows "
         "into this terrain.",
         "TERRAIN_TYPE_GRASSLAND\nTERRAIN_FOOD 3\n",
         Entries{FlagEntry("TERRAIN_TYPE_GRASSLAND"), FlagEntry("TERRAIN_FOOD", {"3"})}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        open(kind.makePage);
        // Belongs to the rules loaded by the open() above, so it is good for this pass only.
        RuleRecord& record = *page->currentRecord();
        // A copy, since the record's own list would change along with whatever was stored.
        const Entries before = record.flags;
        page->pressText();
        type(kind.refused);
        dialog().press(ui::kApplyButton);
        deliver();
        EXPECT_EQ(messages().shown, std::vector<std::string>{kind.says});
        EXPECT_TRUE(dialog().isOpen());
        EXPECT_EQ(text(), kind.refused);
        EXPECT_TRUE(applyEnabled()) << "still unapplied";
        EXPECT_EQ(record.flags, before);

        // Cleared so that the accepted text is judged by its own messages, not by the refusal
        // before it.
        messages().shown.clear();
        type(kind.accepted);
        dialog().press(ui::kOkButton);
        deliver();
        EXPECT_TRUE(messages().shown.empty());
        EXPECT_FALSE(dialog().isOpen());
        EXPECT_EQ(record.flags, kind.stored);
    }
}

TEST_F(FlagsTextDialogTest, ACharacterTheGameFilesCannotHoldIsRefused) {
    page->pressText();
    // The twelve characters of "WONDER_FLAG_" come first, so the omega is character 13, counted
    // from 1.
    type(QStringLiteral("WONDER_FLAG_\u03A9\n"));
    dialog().press(ui::kApplyButton);
    deliver();
    EXPECT_EQ(messages().shown,
              std::vector<std::string>{
                  "Cannot write this text to the game's files: Flags\nLine 1, character 13, "
                  "after \"WONDER_FLAG_\", is U+03A9, which Windows-1252, the character set of "
                  "the game's files, does not have."});
    EXPECT_TRUE(dialog().isOpen());
    EXPECT_EQ(text(), QStringLiteral("WONDER_FLAG_\u03A9\n"));
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
}

TEST_F(FlagsTextDialogTest, APageApplyStoresTheTextOnceAndARefusalKeepsThePageModified) {
    page->pressText();
    type("FLIES_BACKWARDS\n");
    deliver();
    sheet->pressApply();
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("FLIES_BACKWARDS")});
    // The page and its window both take part in the sheet's Apply, but the text is converted once
    // and so warns once.
    EXPECT_EQ(messages().shown, std::vector<std::string>{kWarning});

    messages().shown.clear();
    type("}\n");
    deliver();
    sheet->pressOK();
    // A refusal during the sheet's OK is reported once, and the page stays marked so that the text
    // can be corrected and stored later.
    EXPECT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(pageMarked(page));
    EXPECT_TRUE(dialog().isOpen());
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("FLIES_BACKWARDS")});
}

TEST_F(FlagsTextDialogTest, MessagesQueuedBeforeTheWindowWentAreDroppedSafely) {
    // Apply, then "Text..." closes the window before the page got to the message.
    page->pressText();
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    dialog().press(ui::kApplyButton);
    // Closes the window while its Apply is still queued. The page then finds no open window to
    // take text from, and the record keeps its flags.
    page->pressText();
    deliver();
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_EQ(wonder(0).flags, kStonesFlags);

    // OK, then closed and opened again: the new window owes nothing to the old one's OK.
    page->pressText();
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    dialog().press(ui::kOkButton);
    // The first press closes the window and the second opens a new one, both before the queued OK
    // is handled. That OK must neither close the new window nor store anything.
    page->pressText();
    page->pressText();
    deliver();
    EXPECT_TRUE(dialog().isOpen());
    EXPECT_EQ(text(), "WONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\n");
    EXPECT_EQ(wonder(0).flags, kStonesFlags);

    // OK and a change queued, then the sheet goes with its pages and their windows.
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    dialog().press(ui::kOkButton);
    // Destroys the pages and the window with their messages still queued. From here on only the
    // record may be looked at, as it belongs to the installation.
    sheet.reset();
    deliver();
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
}

TEST_F(FlagsTextDialogTest, ClosingTheChildrenStoresThemFirstWhenAsked) {
    page->pressText();
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    // With false the children close and the typed text is dropped. With true it is stored first,
    // and a refusal returns false and leaves the window open. Both happen within the call, so no
    // deliver() is needed.
    EXPECT_TRUE(page->closeChildren(false));
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_EQ(wonder(0).flags, kStonesFlags);

    page->pressText();
    type("}\n");
    EXPECT_FALSE(page->closeChildren(true)) << "refused: the window stays";
    EXPECT_TRUE(dialog().isOpen());
    type("WONDER_FLAG_GLOBAL_RADAR\n");
    EXPECT_TRUE(page->closeChildren(true));
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_EQ(wonder(0).flags, Entries{FlagEntry("WONDER_FLAG_GLOBAL_RADAR")});
}

} // namespace
} // namespace velmora
