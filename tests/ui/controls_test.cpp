// Controls the record pages build from templates: an up-down stepping the number in its
// buddy edit, a list of several selections with its exchange, and the notifications of the
// keyboard focus moving between controls.

#include "core/recording_messages.h"
#include "tests/ui/ui_test.h"
#include "ui/controls.h"
#include "ui/data_exchange.h"
#include "ui/template_widget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Log = std::vector<std::string>;

// Records both notifications in one log, so a test can check their order as well as their number.
// Control 21 steps the number in edit 20 within 0 to 3; control 22 has no buddy and just reports
// its presses.
class UpDownTest : public ::testing::Test {
protected:
    UpDownTest() {
        test::ensureApplication();
        // Built in the body, not in the member list, because a Qt widget needs the application
        // object that ensureApplication provides.
        widget = std::make_unique<ui::TemplateWidget>(dialog);
        widget->show();
        QObject::connect(widget.get(), &ui::TemplateWidget::changed,
                         [this](int id) { log.push_back("changed " + std::to_string(id)); });
        QObject::connect(widget.get(), &ui::TemplateWidget::spun, [this](int id, bool up) {
            log.push_back("spun " + std::to_string(id) + (up ? " up" : " down"));
        });
        rate = widget->upDown(21);
    }
    // Reads the buddy's text, which can differ from the up-down's own position after setRange.
    QString shown() const { return widget->controlText(20); }

    // The up-down comes before its buddy here, so the buddy is found when all are made.
    const ui::DialogTemplate dialog =
        test::parsedTemplate("dialog 1 \"Rate\" 120 40\n"
                             "spin 21 50 5 10 13 buddy=20 range=0..3\n"
                             "edit 20 5 5 44 13\n"
                             "spin 22 70 5 10 13\n");
    std::unique_ptr<ui::TemplateWidget> widget;
    ui::UpDown* rate = nullptr;
    Log log;
};

TEST_F(UpDownTest, EachPressStepsTheBuddysNumberWithinTheRange) {
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->buddy(), widget->lineEdit(20));
    widget->setControlText(20, "2");
    log.clear();
    QTest::mouseClick(rate->upArrow(), Qt::LeftButton);
    EXPECT_EQ(shown(), "3");
    QTest::mouseClick(rate->upArrow(), Qt::LeftButton);
    EXPECT_EQ(shown(), "3") << "the top of the range";
    QTest::keyClick(widget->lineEdit(20), Qt::Key_Down);
    EXPECT_EQ(shown(), "2") << "the arrow keys in the buddy press it too";
    // The second press at 3 leaves the text alone, so it adds "spun" without "changed": three
    // presses give five lines.
    EXPECT_EQ(log, (Log{"changed 20", "spun 21 up", "spun 21 up", "changed 20", "spun 21 down"}))
        << "every press is reported, the buddy's change before it";

    struct Case {
        const char* typed;
        bool up;
        const char* after;
    };
    // Traced: 0 can't go lower; the blanks around 1 are ignored and it steps to 2; 7 counts as 3
    // and steps down to 2; -4 counts as 0 and steps up to 1.
    for (const Case& c : {Case{"0", false, "0"}, Case{" 1 ", true, "2"}, Case{"7", false, "2"},
                          Case{"-4", true, "1"}}) {
        SCOPED_TRACE(c.typed);
        widget->setControlText(20, c.typed);
        QTest::mouseClick(c.up ? rate->upArrow() : rate->downArrow(), Qt::LeftButton);
        EXPECT_EQ(shown(), c.after) << "a typed number outside the range counts as its end";
    }
    // Relies on the last case above having left the position at 1, so the step up gives 2.
    // Reordering the cases would change this result.
    widget->setControlText(20, "many");
    QTest::mouseClick(rate->upArrow(), Qt::LeftButton);
    EXPECT_EQ(shown(), "2") << "no number: the step goes on from the last position";
}

TEST_F(UpDownTest, APositionSetWhileFillingIsNoChangeAndARangeSetLeavesTheBuddyAlone) {
    {
        // Changes made while the guard lives are not reported. The inner block ends it before the
        // checks, so the later press is an ordinary one.
        ui::TemplateWidget::FillGuard filling(*widget);
        rate->setPosition(9);
    }
    EXPECT_EQ(shown(), "3") << "clamped into the range";
    EXPECT_TRUE(log.empty());
    // The new range pulls the position from 3 down to 1 but doesn't rewrite the edit.
    rate->setRange(0, 1);
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(rate->position(), 1);
    QTest::mouseClick(rate->downArrow(), Qt::LeftButton);
    // The 3 still shown counts as the new top, 1, and the step down from there gives 0, not 2.
    EXPECT_EQ(shown(), "0");
}

TEST_F(UpDownTest, TheRecordArrowsWithoutABuddyOnlyReportTheirPresses) {
    // upDown finds arrows that have a buddy; those without one are reached through spin.
    EXPECT_EQ(widget->upDown(22), nullptr);
    ui::SpinArrows* arrows = widget->spin(22);
    ASSERT_NE(arrows, nullptr);
    // With no edit to take the keys for them, these arrows must be reachable by Tab and handle the
    // arrow keys themselves.
    EXPECT_TRUE(arrows->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(rate->focusPolicy() & Qt::TabFocus) << "the buddy keeps the focus";
    widget->setControlText(20, "1");
    log.clear();
    QTest::mouseClick(arrows->downArrow(), Qt::LeftButton);
    QTest::keyClick(arrows, Qt::Key_Up);
    // No "changed" line may appear: edit 20 stands in the same dialog but isn't tied to these
    // arrows.
    EXPECT_EQ(log, (Log{"spun 22 down", "spun 22 up"}));
    EXPECT_EQ(shown(), "1");
}

// Counts the selection notifications and moves sets of rows through DataExchange in both
// directions.
class SeveralSelectionsTest : public ::testing::Test {
protected:
    SeveralSelectionsTest() {
        test::ensureApplication();
        widget = std::make_unique<ui::TemplateWidget>(dialog);
        widget->show();
        list = widget->listBox(30);
        // Filled before the signal is connected, so that adding the lines can't add to the count.
        list->addItems({"Anarchy", "Despotism", "Monarchy", "Republic"});
        QObject::connect(widget.get(), &ui::TemplateWidget::selected, [this](int id) {
            EXPECT_EQ(id, 30);
            ++selections;
        });
    }
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    void click(int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Takes the rows by value to serve both directions: when saving, the list's selection is put
    // into the copy and returned; when loading, the copy is the set to select and callers ignore
    // the result.
    std::vector<int> exchange(bool saving, std::vector<int> rows = {}) {
        RecordingMessages messages;
        ui::DataExchange dx(*widget, saving, messages);
        dx.listSelection(30, rows);
        return rows;
    }

    const ui::DialogTemplate dialog = test::parsedTemplate("dialog 1 \"Governments\" 100 80\n"
                                                           "list 30 5 5 90 70 multiple\n");
    std::unique_ptr<ui::TemplateWidget> widget;
    QListWidget* list = nullptr;
    int selections = 0;
};

TEST_F(SeveralSelectionsTest, ClicksAndSpaceToggleLinesAndTheExchangeCarriesTheSet) {
    click(3);
    click(1);
    EXPECT_EQ(exchange(true), (std::vector<int>{1, 3})) << "ascending, whatever the order";
    click(3);
    EXPECT_EQ(exchange(true), (std::vector<int>{1}));
    list->setFocus();
    // NoUpdate moves the current row without selecting it, which leaves the toggle to the space
    // key and keeps the count at four: three clicks and one key.
    list->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(exchange(true), (std::vector<int>{1, 2}));
    EXPECT_EQ(selections, 4) << "each user change of the selection";

    selections = 0;
    // Rows 9 and -1 don't exist in a list of four and are passed over. The earlier selection of 1
    // and 2 is dropped, and the order 3, 0 comes back as 0, 3.
    exchange(false, {3, 0, 9, -1});
    EXPECT_EQ(exchange(true), (std::vector<int>{0, 3})) << "loading selects those and no other";
    exchange(false, {});
    EXPECT_TRUE(exchange(true).empty());
    // The test takes no FillGuard, so the exchange itself must keep loading silent.
    EXPECT_EQ(selections, 0) << "filling is not the user's choice";
}

TEST(ListKinds, AListWithoutMultipleKeepsOneSelection) {
    test::ensureApplication();
    const ui::DialogTemplate dialog =
        test::parsedTemplate("dialog 1 \"List\" 100 80\nlist 30 5 5 90 70\n");
    ui::TemplateWidget widget(dialog);
    QListWidget* list = widget.listBox(30);
    list->addItems({"a", "b", "c"});
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    int selections = 0;
    // The handler ignores the id; Qt lets a slot take fewer arguments than its signal.
    QObject::connect(&widget, &ui::TemplateWidget::selected, [&] { ++selections; });
    widget.show();
    for (int row : {0, 2})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    // The click on row 2 replaces the selection of row 0, so two notifications leave one line
    // selected.
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(selections, 2);
}

// Logs focus moves by control id. The signals are connected before the window is shown, so a
// notification from its first activation would be caught too.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        test::ensureApplication();
        widget = std::make_unique<ui::TemplateWidget>(dialog);
        QObject::connect(widget.get(), &ui::TemplateWidget::focusIn,
                         [this](int id) { log.push_back("in " + std::to_string(id)); });
        QObject::connect(widget.get(), &ui::TemplateWidget::focusOut,
                         [this](int id) { log.push_back("out " + std::to_string(id)); });
        widget->show();
        widget->activateWindow();
        // Qt has no focus widget until one of its windows is active, so the tests can't start
        // earlier. A fatal assertion isn't possible in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    }

    // Five controls of different kinds can take the focus, in tab order 40 to 44. The static has
    // no id and must not show up in the log.
    const ui::DialogTemplate dialog =
        test::parsedTemplate("dialog 1 \"Focus\" 200 100\n"
                             "edit 40 5 5 60 13\n"
                             "combo 41 5 20 60 13 items=\"Anarchy|Monarchy\"\n"
                             "droplist 42 5 35 60 13 items=\"Default|Monarchy\"\n"
                             "edit 43 70 5 60 40 multiline\n"
                             "check 44 70 50 60 10 \"Check\"\n"
                             "static - 140 5 50 8 \"No focus\"\n");
    std::unique_ptr<ui::TemplateWidget> widget;
    Log log;
};

TEST_F(FocusTest, EveryControlReportsTheFocusComingAndGoingByItsId) {
    ASSERT_EQ(QApplication::focusWidget(), widget->control(40));
    EXPECT_TRUE(log.empty()) << "the window coming to the front is no move";
    // Each press goes to whichever control has the focus by then, so four presses walk from 40 to
    // 44. The multiline edit must pass Tab on and not insert it.
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::mouseClick(widget->control(41), Qt::LeftButton);
    // Each of the five moves gives a pair, "out" before "in"; the last pair comes from the click,
    // which jumps from 44 back to 41.
    EXPECT_EQ(log, (Log{"out 40", "in 41", "out 41", "in 42", "out 42", "in 43", "out 43", "in 44",
                        "out 44", "in 41"}));
}

TEST_F(FocusTest, AControlsOwnListAndAnotherWindowAreNoMoveOfTheFocus) {
    QComboBox* combo = widget->comboBox(41);
    combo->setFocus(Qt::OtherFocusReason);
    // Drops the move from 40 to 41 made by setFocus, so the log holds just what follows.
    log.clear();
    // Opening the list and closing it again may move the focus inside Qt, but the combo box counts
    // as one control.
    combo->showPopup();
    combo->hidePopup();
    QWidget other;
    other.show();
    other.activateWindow();
    // Both waits are needed: without them the switch to the other window and back might not have
    // happened when the log is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    EXPECT_EQ(log, Log{});
    // Shows that notifications still work after the silent part: a real move from 41 to 42 is
    // reported once on each side.
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"out 41", "in 42"})) << "leaving the box is";
}

} // namespace
} // namespace velmora
