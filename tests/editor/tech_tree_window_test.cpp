// The tech tree window of the Advances page: opened and closed by Tree..., drawing every
// advance and prerequisite with the shown advance highlighted, a click showing the
// advance on its page (from any page in front), the edges following an Apply while it
// stays open, and zoom by keys and Ctrl with the wheel.

#include "advance_page_fixture.h"
#include "editor/tech_tree_window.h"
#include "editor/unit_page.h"
#include "ui/posted_message.h"

#include <QGraphicsView>
#include <QTest>
#include <QWheelEvent>
#include <set>

namespace velmora::test {
namespace {

// The tests act on the Advances page or on the tree window and then compare the drawn tree with
// the records of the rule set. openTree has to run first, since it opens the installation and then
// the window. A click in the tree travels back to the page as a posted message, so clickBox runs
// the event loop before it returns and the page can be checked at once.
class TechTreeWindowTest : public AdvancePageTest {
protected:
    void openTree() {
        open();
        click(CAdvancePage::kTechTree);
        ASSERT_TRUE(tree().isOpen());
    }
    CTechTreeWindow& tree() { return page->techTree(); }
    // The distinct resolved prerequisite pairs of the rule set, as the tree must draw them.
    std::size_t prerequisitePairs() {
        // A set, because a prerequisite listed twice for one advance is still one edge, and null
        // entries have no record to draw from. An advance whose list holds B, B and null adds one
        // pair.
        std::set<std::pair<const AdvanceRecord*, const AdvanceRecord*>> pairs;
        for (int i = 0; i < rules().advances.size(); ++i)
            for (const AdvanceRecord* prerequisite : rules().advances.at(i).prerequisites)
                if (prerequisite)
                    pairs.emplace(prerequisite, &rules().advances.at(i));
        return pairs.size();
    }
    void clickBox(const std::string& id) {
        const QPoint at = tree().boxOnScreen(advance(id));
        ASSERT_FALSE(at.isNull()) << id;
        // Scrolling the box into view can move it within the viewport, so the point found above
        // serves only to find the spot in the scene. The click asks boxOnScreen again, as the old
        // point could hit another box or none.
        tree().view()->ensureVisible(QRectF(tree().view()->mapToScene(at), QSizeF(1, 1)));
        QTest::mouseClick(tree().view()->viewport(), Qt::LeftButton, {},
                          tree().boxOnScreen(advance(id)));
        QCoreApplication::processEvents(); // the posted choice
    }
};

TEST_F(TechTreeWindowTest, TreeOpensAndClosesTheWindowDrawingEveryAdvance) {
    openTree();
    EXPECT_TRUE(tree().isWindow());
    EXPECT_EQ(tree().windowTitle(), "Tech Tree");
    EXPECT_EQ(tree().drawnTree().nodes.size(), static_cast<std::size_t>(rules().advances.size()));
    EXPECT_EQ(tree().drawnTree().edges.size(), prerequisitePairs());
    EXPECT_GT(tree().drawnTree().edges.size(), 0u);
    EXPECT_EQ(tree().highlighted(), page->currentRecord());
    EXPECT_TRUE(messages().shown.empty());

    spin(true);
    EXPECT_EQ(tree().highlighted(), page->currentRecord()) << "follows the shown advance";
    EXPECT_FALSE(resetEnabled()) << "the tree edits nothing";

    click(CAdvancePage::kTechTree);
    EXPECT_FALSE(tree().isOpen());
    click(CAdvancePage::kTechTree);
    EXPECT_TRUE(tree().isOpen()) << "opens again, drawn anew";
    EXPECT_EQ(tree().drawnTree().nodes.size(), static_cast<std::size_t>(rules().advances.size()));
}

TEST_F(TechTreeWindowTest, TheCloseBoxAndEscCloseIt) {
    openTree();
    tree().close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tree().isOpen());
    // The button has to open the window again after a close it did not cause, so its next press
    // must not be taken as a second close.
    click(CAdvancePage::kTechTree);
    ASSERT_TRUE(tree().isOpen());
    QTest::keyClick(tree().view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tree().isOpen());
}

TEST_F(TechTreeWindowTest, AClickShowsThatAdvanceOnItsPage) {
    openTree();
    clickBox("ADVANCE_BARTER");
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_BARTER");
    EXPECT_EQ(tree().highlighted(), &advance("ADVANCE_BARTER"));

    // With another page in front, the Advances page comes back to the front with it.
    ASSERT_TRUE(sheet->setActivePage(&sheet->unitPage()));
    // The unit page is in front now, so the change of page can only come from handling the click
    // in the tree.
    clickBox("ADVANCE_HUSBANDRY");
    EXPECT_EQ(sheet->activePage(), page);
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_HUSBANDRY");
    EXPECT_EQ(tree().highlighted(), &advance("ADVANCE_HUSBANDRY"));
}

TEST_F(TechTreeWindowTest, AClickAsksAboutTheEditsOfTheShownAdvanceFirst) {
    openTree();
    type(CAdvancePage::kCost, "1234");
    // The answer no to the question drops the typed cost, yet the click still goes through to the
    // other advance.
    messages().answers = {false};
    clickBox("ADVANCE_BARTER");
    EXPECT_EQ(messages().asked, Strings({"Apply changes?"}));
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_BARTER");
    EXPECT_NE(rules().advances.at(0).cost, 1234);
}

TEST_F(TechTreeWindowTest, EdgesFollowAnApplyWhileTheWindowStaysOpen) {
    openTree();
    const std::size_t before = tree().drawnTree().edges.size();
    type(pageid::kName, "Animal Husbandry");
    click(pageid::kFind);
    type(CAdvancePage::kRequiresName, "Barter"); // Barter requires Animal Husbandry
    click(CAdvancePage::kRequiresAdd);
    EXPECT_EQ(tree().drawnTree().edges.size(), before) << "not before the Apply";
    sheet->pressApply();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tree().isOpen());
    const TechTree& after = tree().drawnTree();
    // One edge more than before shows that nothing else was redrawn differently in number, and the
    // next check ties the total to the prerequisites now in the records.
    EXPECT_EQ(after.edges.size(), before + 1);
    EXPECT_EQ(after.edges.size(), prerequisitePairs());
    // The new edge closes a cycle, which is marked.
    const int husbandry = after.nodeIndex(&advance("ADVANCE_HUSBANDRY"));
    const int barter = after.nodeIndex(&advance("ADVANCE_BARTER"));
    // Husbandry now needs Barter, which needs Husbandry: a loop of two, and both ends must be
    // marked, not only the advance that was edited.
    EXPECT_TRUE(after.nodes[static_cast<std::size_t>(husbandry)].onCycle);
    EXPECT_TRUE(after.nodes[static_cast<std::size_t>(barter)].onCycle);
    EXPECT_EQ(tree().highlighted(), &advance("ADVANCE_HUSBANDRY"));
}

TEST_F(TechTreeWindowTest, NewAndDeleteRedrawTheTree) {
    openTree();
    const std::size_t advances = tree().drawnTree().nodes.size();
    click(pageid::kNew);
    // No Apply is pressed in this test: adding or deleting a record redraws at once, while a
    // changed prerequisite waits for the Apply.
    EXPECT_EQ(tree().drawnTree().nodes.size(), advances + 1);
    EXPECT_EQ(tree().highlighted(), page->currentRecord());
    click(pageid::kDelete);
    EXPECT_EQ(tree().drawnTree().nodes.size(), advances);
    EXPECT_EQ(tree().highlighted(), page->currentRecord());
}

TEST_F(TechTreeWindowTest, ZoomsWithPlusMinusAndCtrlWheel) {
    openTree();
    const double start = tree().zoom();
    QTest::keyClick(tree().view(), Qt::Key_Plus);
    const double zoomedIn = tree().zoom();
    EXPECT_GT(zoomedIn, start);
    QTest::keyClick(tree().view(), Qt::Key_Minus);
    // One step out must undo one step in, up to the rounding of a double.
    EXPECT_DOUBLE_EQ(tree().zoom(), start);

    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(10, 10);
        // The event is built by hand and sent to the viewport, where a scroll area gets its wheel
        // input. A delta of 120 is one notch of a common wheel, positive away from the user.
        QWheelEvent event(at, tree().view()->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tree().view()->viewport(), &event);
    };
    wheel(-120, Qt::ControlModifier);
    EXPECT_LT(tree().zoom(), start);
    wheel(120, Qt::NoModifier);
    // Had this notch up zoomed as well, it would have made up for the notch down before it, and
    // the zoom would be back at its start.
    EXPECT_LT(tree().zoom(), start) << "the wheel alone scrolls";
    // Forty steps are meant to run into the upper limit; the zoom must end above 3 and no higher
    // than 4.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(tree().view(), Qt::Key_Plus);
    EXPECT_LE(tree().zoom(), 4.0);
    EXPECT_GT(tree().zoom(), 3.0);
}

} // namespace
} // namespace velmora::test
