// The editor without a mouse: the tab order of the sheet and the dialogs, where the focus
// starts and where it goes, Enter for the default button, Esc for Cancel, and the keys
// that change pages.

#include "editor/advance_page.h"
#include "editor/great_library_text_dialog.h"
#include "editor/icon_files_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Names = std::vector<std::string>;

// Sends the key straight to the widget, whether or not it has the focus. A key the widget ignores
// goes on to its parents, which is how Enter or Esc in a field reaches the dialog. Shortcuts such
// as Alt+O are not looked up on this way; QTest::keyClick is used for those.
void press(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(to, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &down);
    // The release is needed as well: a Qt button presses on Space down and clicks on Space up.
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &up);
}

// Focus and visibility mean something only in a shown window. The pending events are handled here,
// so that the focus has settled before a test asks for it.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
}

// The object names of the widgets Tab visits, from the focus on, once round.
Names tabOrder(QWidget& window) {
    Names names;
    // Without a focus widget there is no starting point, and the empty result fails any comparison
    // with an expected order.
    QWidget* start = window.focusWidget();
    if (!start)
        return names;
    // The focus chain is a ring, so the walk ends when it is back at the start. The test comes
    // after the step, or the loop would stop before visiting anything.
    QWidget* w = start;
    do {
        // The chain also holds labels, containers, and disabled or hidden widgets, which Tab
        // passes over. The bit test accepts the strong and wheel policies too, as both include
        // Tab. A widget with a focus proxy is left out because its proxy is the one that takes the
        // focus.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy())
            names.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != start);
    return names;
}

// Google Test makes a new fixture for each test, so the records one test edits are loaded afresh
// for the next.
class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() {
        // An ASSERT cannot stand in a constructor, since it returns from the function; a failed
        // load is recorded and the test goes on.
        EXPECT_TRUE(install.loaded);
        install.messages.shown.clear();
    }
    test::LoadedInstallation install;
};

TEST_F(KeyboardTest, TheSheetStartsOnTheFirstFieldAndTabsThroughThePageBeforeItsButtons) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    EXPECT_EQ(sheet.focusWidget(), sheet.advancePage().control(pageid::kIdentifier));
    // Disabled controls (icon New, Total Cost, Reset, Delete, Apply) are passed; the Used by
    // list and its Go come after the page's own.
    EXPECT_EQ(
        tabOrder(sheet),
        Names({"c1003", "c1040",   "c1029", "c1030", "c1004", "c1065", "c1006", "c1008", "c1007",
               "c1100", "c1019",   "c1020", "c1034", "c1035", "c1168", "c1036", "c1031", "c1012",
               "c1016", "c1022",   "c1014", "c1015", "c1013", "c1017", "c1018", "c1023", "c1021",
               "c1024", "c1032",   "c1167", "c1038", "c1500", "c1510", "c1511", "c102",  "problems",
               "about", "compare", "c1",    "c2",    "tabs"}));
    sheet.hide();
}

// Enter in a field of the sheet is the Apply, never the OK: the sheet stays open. Alt+O
// is OK; Esc is Cancel. In the description, Enter is its default button.
TEST_F(KeyboardTest, EnterInAFieldIsApplyAltOIsOKAndEscIsCancel) {
    {
        CVelmoraSheet sheet(*install.session);
        sheet.prepare();
        showActive(sheet);
        CAdvancePage& page = sheet.advancePage();
        // Apply needs something to store, so the cost is changed first.
        page.lineEdit(CAdvancePage::kCost)->setText("61");
        ASSERT_TRUE(page.isModified());
        press(page.control(CAdvancePage::kCost), Qt::Key_Return);
        // A result of 0 means the dialog has not been ended; 1 is OK and 2 is Cancel. The tests
        // below read it the same way.
        EXPECT_EQ(sheet.result(), 0);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_FALSE(page.isModified()) << "applied";
        EXPECT_EQ(install.rules->advances.at(0).cost, 61);
        // A mnemonic presses its button as a click the user sees, a moment later.
        QTest::keyClick(page.control(CAdvancePage::kCost), Qt::Key_O, Qt::AltModifier);
        // The wait runs the event loop and returns as soon as the result is there. The 2000 ms are
        // a limit, not a delay.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.result() == 1; }, 2000));
    }
    {
        CVelmoraSheet sheet(*install.session);
        sheet.prepare();
        showActive(sheet);
        // The first sheet applied an edit in this same session. Without the reset, Cancel would
        // have a change to ask about, and the empty list of questions would prove nothing.
        install.session->changed = false;
        press(sheet.advancePage().control(pageid::kName), Qt::Key_Escape);
        EXPECT_EQ(sheet.result(), 2);
        EXPECT_TRUE(install.messages.asked.empty()) << "nothing changed, nothing to ask";
    }
    CScenarioDescriptionDialog description(*install.session);
    description.takeFrom(install.rules->names.scenario);
    description.prepare();
    showActive(description);
    EXPECT_EQ(description.focusWidget(),
              description.form().control(CScenarioDescriptionDialog::kName));
    // Enter in the description is the default button too, not a line break.
    press(description.form().control(CScenarioDescriptionDialog::kDescription), Qt::Key_Return);
    EXPECT_EQ(description.result(), 1);
    // The blank it began with is still there, with no line break added, so the key went to the
    // button and not into the text.
    EXPECT_EQ(description.form().controlText(CScenarioDescriptionDialog::kDescription), " ");
}

TEST_F(KeyboardTest, ADialogStartsOnItsFirstFieldSelectedAndARadioGroupIsOneTabStop) {
    using Dialog = CScenarioDescriptionDialog;
    Dialog description(*install.session);
    description.takeFrom(install.rules->names.scenario); // a scenario, name " "
    description.prepare();
    showActive(description);
    auto* name = description.form().lineEdit(Dialog::kName);
    ASSERT_EQ(description.focusWidget(), name);
    EXPECT_EQ(name->selectedText(), " ") << "typing replaces the proposed blank";
    // The walk starts at the name, c1467. Of the radio buttons just the checked one, c1470,
    // appears; after the arrow key below, c1469 stands in its place.
    EXPECT_EQ(tabOrder(description), Names({"c1467", "c1009", "c1470", "c1471", "c1", "c2"}));

    // The arrows move within the group and choose; Tab then stops at the chosen one.
    description.form().control(Dialog::kScenario)->setFocus();
    press(description.form().control(Dialog::kScenario), Qt::Key_Up);
    EXPECT_TRUE(description.form().button(Dialog::kPack)->isChecked());
    EXPECT_EQ(description.focusWidget(), description.form().control(Dialog::kPack));
    // The walk starts from the focus, so it is put back on the name to make the two orders
    // comparable.
    name->setFocus();
    EXPECT_EQ(tabOrder(description), Names({"c1467", "c1009", "c1469", "c1471", "c1", "c2"}));
}

// Here Enter belongs to the text, unlike in the scenario description, where it presses the default
// button. Esc still leaves the dialog from inside the text.
TEST_F(KeyboardTest, TheLibraryTextTabsFromKindToRecordToStartAndKeepsEnterForLines) {
    auto& advance = static_cast<AdvanceRecord&>(*install.rules->advances.records.front());
    CGreatLibraryTextDialog dialog(*install.session, *advance.iconEntry, IconEntry::HistoricalText);
    dialog.prepare();
    showActive(dialog);
    EXPECT_EQ(tabOrder(dialog), Names({"c1080", "c1235", "c1236", "c1234", "c1", "c2"}));
    auto* text = dialog.form().textEdit(CGreatLibraryTextDialog::kText);
    text->setPlainText("one");
    // Setting the text leaves the cursor at the start, where Enter would put the line break in
    // front of the word.
    text->moveCursor(QTextCursor::End);
    press(text, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), "one\n");
    EXPECT_EQ(dialog.result(), 0);
    press(text, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), 2);
}

// The Requires box has an Add button of its own, so Enter adds the typed name, empties the box and
// marks the page. The sheet's default button must not be pressed as well.
TEST_F(KeyboardTest, EnterInTheRequiresBoxAddsTheNameAndKeepsTheSheetOpen) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    QWidget* box = page.control(CAdvancePage::kRequiresName);
    box->setFocus();
    page.lineEdit(CAdvancePage::kRequiresName)->setText("Bronzecraft");
    press(box, Qt::Key_Return);
    EXPECT_EQ(sheet.result(), 0);
    ASSERT_EQ(page.listBox(CAdvancePage::kRequires)->count(), 1);
    EXPECT_EQ(page.listBox(CAdvancePage::kRequires)->item(0)->text(), "Bronzecraft");
    EXPECT_EQ(page.controlText(CAdvancePage::kRequiresName), "");
    EXPECT_TRUE(page.isModified());
    press(box, Qt::Key_Return); // empty: nothing to add, and still no OK
    EXPECT_EQ(sheet.result(), 0);
    EXPECT_EQ(page.listBox(CAdvancePage::kRequires)->count(), 1);
}

// Enter in the name box is a search by name. The record that was showing keeps its own name,
// though the box held another one when the key was pressed.
TEST_F(KeyboardTest, EnterInABoxWithItsOwnButtonDoesThatButtonsWork) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    QWidget* name = page.control(pageid::kName);
    name->setFocus();
    page.lineEdit(pageid::kName)->setText("Bronzecraft");
    press(name, Qt::Key_Return);
    EXPECT_EQ(sheet.result(), 0) << "Find, not OK";
    EXPECT_EQ(page.controlText(pageid::kIdentifier), "ADVANCE_BRONZECRAFT");
    EXPECT_EQ(install.rules->advances.find("ADVANCE_STONEWORKING", true)->displayName(),
              "Stoneworking")
        << "the typed name was a search, not a rename";
    // A name that matches nothing gives a message. The key still counts as used up by Find, so the
    // sheet stays open.
    page.lineEdit(pageid::kName)->setText("Alchemy");
    press(name, Qt::Key_Return);
    EXPECT_EQ(install.messages.shown, Names({"No such advance!"}));
    EXPECT_EQ(sheet.result(), 0);
}

TEST_F(KeyboardTest, EnterInATextFileNameBoxOpensItsTextNotOK) {
    auto& advance = *install.rules->advances.records.front();
    CIconFilesDialog files(*install.session, *advance.iconEntry);
    files.prepare();
    showActive(files);
    int editorsOpened = 0;
    // The hook stands in for running a modal dialog. It counts the text editors and answers 2,
    // Cancel, at once, so the key press returns without waiting for a user.
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        if (dynamic_cast<CGreatLibraryTextDialog*>(&dialog))
            ++editorsOpened;
        return 2;
    });
    press(files.form().control(1093), Qt::Key_Return);
    // One editor exactly: none would mean the key was lost, and two that it was handled twice.
    EXPECT_EQ(editorsOpened, 1) << "Enter is the box's Edit button";
    EXPECT_EQ(files.result(), 0) << "and not the dialog's OK";
}

TEST_F(KeyboardTest, AfterAddTheRequiresBoxHasTheFocusForTheNextName) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    page.lineEdit(CAdvancePage::kRequiresName)->setText("Bronzecraft");
    // Add is pressed from the keyboard with the focus on it, so the check below shows that the
    // page moved the focus and did not merely leave it where it was.
    page.control(CAdvancePage::kRequiresAdd)->setFocus();
    press(page.control(CAdvancePage::kRequiresAdd), Qt::Key_Space);
    EXPECT_EQ(page.listBox(CAdvancePage::kRequires)->count(), 1);
    EXPECT_EQ(sheet.focusWidget(), page.control(CAdvancePage::kRequiresName));
    QTest::keyClicks(page.control(CAdvancePage::kRequiresName), "Barter");
    // The whole text is Barter, so Add had also emptied the box of the name before.
    EXPECT_EQ(page.controlText(CAdvancePage::kRequiresName), "Barter");
}

// An editable combo box in Qt completes what is typed by default, which could turn a few letters
// into a branch the user did not mean. The typed text must survive leaving the box, and Apply must
// not take it for a branch.
TEST_F(KeyboardTest, TheBranchBoxTakesOnlyWhatIsTyped) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    QComboBox* branch = page.comboBox(CAdvancePage::kBranch);
    auto& stone = *install.rules->advances.find("ADVANCE_STONEWORKING", true);
    for (const char* typed : {"Me", "sea"}) {
        SCOPED_TRACE(typed);
        branch->setFocus();
        // Selected first, so that the typing replaces what the box holds instead of adding to it.
        branch->lineEdit()->selectAll();
        QTest::keyClicks(branch->lineEdit(), typed);
        press(branch->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(branch->currentText(), typed) << "no completion to a branch name";
        page.onApply();
        EXPECT_EQ(stone.branch, nullptr) << "only a branch's exact name selects it";
        EXPECT_EQ(stone.branchKey, "");
    }
}

// Deleting the new record disables the very button that has the focus, and Qt then passes the
// focus on along the chain. The page is expected to put it on New, where the user can go on.
TEST_F(KeyboardTest, DeletingLeavesTheFocusOnThePage) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    // Makes a record that can be deleted; the check that Delete is enabled confirms it before the
    // key is sent.
    page.button(pageid::kNew)->click();
    ASSERT_TRUE(page.isControlEnabled(pageid::kDelete));
    page.control(pageid::kDelete)->setFocus();
    press(page.control(pageid::kDelete), Qt::Key_Space);
    EXPECT_FALSE(page.isControlEnabled(pageid::kDelete));
    EXPECT_EQ(sheet.focusWidget(), page.control(pageid::kNew));
}

TEST_F(KeyboardTest, TheSpinArrowsShowTheFocusAndStepWithTheArrowKeys) {
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    QWidget* arrows = page.control(pageid::kSpin);
    // Taken before the focus arrives, so that a difference between the two pictures can come from
    // the focus.
    const QImage unfocused = arrows->grab().toImage();
    // Reached by a real Tab from the identifier, which also confirms that the arrows come next in
    // the order.
    press(page.control(pageid::kIdentifier), Qt::Key_Tab);
    ASSERT_EQ(sheet.focusWidget(), arrows);
    EXPECT_NE(arrows->grab().toImage(), unfocused) << "the focus is visible";
    const QString first = page.controlText(pageid::kIdentifier);
    // Down shows the next record and Up returns to the first, the same directions as a click on
    // the arrows.
    press(arrows, Qt::Key_Down);
    EXPECT_NE(page.controlText(pageid::kIdentifier), first);
    press(arrows, Qt::Key_Up);
    EXPECT_EQ(page.controlText(pageid::kIdentifier), first);
}

// Questions that take their time, as a message box does, with events running meanwhile.
class SlowAnswers final : public Messages {
public:
    void show(const std::string&) override {}
    bool ask(const std::string&) override {
        // Events run inside the first question, so a repeating button could ask again from within
        // it. The second call returns at once, which stops the nesting, and the count of 2 still
        // gives the repeat away.
        if (++asked > 1)
            return false; // asked again inside the question: no deeper
        QElapsedTimer waiting;
        waiting.start();
        // Handles events for 400 ms, as a message box would, so that a repeat timer still running
        // gets its turn while the question is open.
        while (waiting.elapsed() < 400)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return false;
    }
    int asked = 0;
};

// Holding an arrow repeats its click, and with a pending edit a click asks a question. The mouse
// is let go over the question, so the button never sees the release; the page has to end the
// repeat itself, or it would step on with nobody holding it.
TEST_F(KeyboardTest, AHeldArrowAsksOnceAboutPendingEditsAndStopsWhenLetGo) {
    SlowAnswers answers;
    // A second session over the same rules, made so that the questions go to the slow answers
    // instead of the fixture's messages.
    EditorSession session(*install.rules, answers);
    CVelmoraSheet sheet(session);
    sheet.prepare();
    showActive(sheet);
    CAdvancePage& page = sheet.advancePage();
    page.lineEdit(CAdvancePage::kCost)->setText("61");
    auto* arrows = static_cast<ui::SpinArrows*>(page.control(pageid::kSpin));
    QToolButton* down = arrows->downArrow();
    // Without auto repeat the test would pass without testing anything.
    ASSERT_TRUE(down->autoRepeat());
    // On a button that repeats, setDown(true) also starts Qt's repeat timer, so the clicks come
    // from the event loop below and not from this call.
    down->setDown(true); // held by the mouse, which is let go over the question
    QElapsedTimer holding;
    holding.start();
    // 1200 ms cover the question's 400 and leave time afterwards, in which a repeat that had not
    // been stopped would ask or step again.
    while (holding.elapsed() < 1200)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(answers.asked, 1);
    EXPECT_FALSE(down->isDown());
    // From record 0 to record 1. The answer false lets the step go on, so the click that asked
    // still counts, and no other follows.
    EXPECT_EQ(install.rules->advances.indexOf(page.currentRecord()), 1) << "one step only";
}

// The sheet handles these keys itself, so they have to work from whichever control they are sent
// to. Two bare pages of the same template are enough, and no installation is loaded.
TEST(SheetKeys, ControlTabAndControlPageKeysChangeThePageWhereverTheFocusIs) {
    test::ensureApplication();
    ui::PropertySheet sheet(QStringLiteral("Pages"), true);
    auto* first = new ui::PropertyPage(106);
    auto* second = new ui::PropertyPage(106);
    sheet.addPage(first);
    sheet.addPage(second);
    sheet.prepare();
    showActive(sheet);
    // Not the widget with the focus, which is 1003, so the first change of page does not depend on
    // the starting field.
    QWidget* field = first->control(1029);
    ASSERT_EQ(sheet.focusWidget(), first->control(1003));
    press(field, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.activePage(), second);
    press(second->control(1031), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.activePage(), first) << "wraps";
    // Qt reports Tab with Shift as a key of its own, Backtab. Going back from the first page wraps
    // to the last.
    press(field, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet.activePage(), second);
    // Page Up goes to the page before and Page Down to the one after, here between neighbours and
    // without wrapping.
    press(second->control(1003), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(sheet.activePage(), first);
    press(first->control(1003), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(sheet.activePage(), second);
}

} // namespace
} // namespace velmora
