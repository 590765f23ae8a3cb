// The Enabling and Obsolete boxes of every page that has them: a box the user has not
// typed into shows the first listed advance as a hint, not as its text, so Add of the
// unchanged box adds nothing, Go on it shows that advance, and the hint follows the list.

#include "advance_page_fixture.h"
#include "editor/govern_page.h"
#include "editor/improvement_page.h"
#include "editor/unit_page.h"
#include "editor/wonder_page.h"

namespace velmora {
namespace {

using test::AdvancePageTest;
namespace fs = std::filesystem;

class AdvanceComboHintTest : public AdvancePageTest {
protected:
    // The first record of every kind with Enabling and Obsolete lists enabled by Barter
    // and made obsolete by Runic Script.
    void openWithListedAdvances() {
        open([](const fs::path& root) {
            const fs::path data = root / "ctp_data/gamedata/english";
            for (const char* file : {"Units.txt", "govern.txt", "Improve.txt", "Wonder.txt"}) {
                test::edit(data / file, "ENABLING_ADVANCE \t \\w+",
                           "ENABLING_ADVANCE \t ADVANCE_BARTER");
                test::edit(data / file, "OBSOLETE_ADVANCE \t \\w+",
                           "OBSOLETE_ADVANCE \t ADVANCE_RUNIC_SCRIPT");
            }
        });
    }
    std::vector<RecordPage*> pagesWithLists() {
        return {&sheet->unitPage(), &sheet->governPage(), &sheet->improvementPage(),
                &sheet->wonderPage()};
    }
    static QString hint(RecordPage& on, int comboId) {
        return on.comboBox(comboId)->lineEdit()->placeholderText();
    }
};

struct ListedBox {
    int combo, add, go, del;
    const char* first;
    const char* firstId;
};
const ListedBox kBoxes[] = {
    {pageid::kEnabling, pageid::kEnablingAdd, pageid::kEnablingGo, pageid::kEnablingDel, "Barter",
     "ADVANCE_BARTER"},
    {pageid::kObsolete, pageid::kObsoleteAdd, pageid::kObsoleteGo, pageid::kObsoleteDel,
     "Runic Script", "ADVANCE_RUNIC_SCRIPT"},
};

TEST_F(AdvanceComboHintTest, TheUnchangedBoxShowsTheFirstAdvanceAndAddOfItAddsNothing) {
    openWithListedAdvances();
    for (RecordPage* on : pagesWithLists()) {
        SCOPED_TRACE(on->caption().toStdString());
        ASSERT_TRUE(sheet->setActivePage(on));
        for (const ListedBox& box : kBoxes) {
            SCOPED_TRACE(box.first);
            QComboBox* combo = on->comboBox(box.combo);
            ASSERT_EQ(combo->count(), 1);
            EXPECT_EQ(combo->currentText(), "") << "a hint, not a value";
            EXPECT_EQ(hint(*on, box.combo), box.first);
            // Add pressed, and the combo's own add path, on the unchanged box.
            on->button(box.add)->click();
            on->addAdvance(box.combo);
            EXPECT_EQ(combo->count(), 1);
            EXPECT_FALSE(on->isControlEnabled(pageid::kReset)) << "nothing was added";
            EXPECT_TRUE(messages().shown.empty());
        }
    }
}

TEST_F(AdvanceComboHintTest, GoOnTheUnchangedBoxShowsTheFirstAdvance) {
    openWithListedAdvances();
    for (RecordPage* on : pagesWithLists()) {
        SCOPED_TRACE(on->caption().toStdString());
        for (const ListedBox& box : kBoxes) {
            SCOPED_TRACE(box.first);
            ASSERT_TRUE(sheet->setActivePage(on));
            on->button(box.go)->click();
            EXPECT_TRUE(messages().shown.empty());
            EXPECT_EQ(sheet->activePage(), page);
            EXPECT_EQ(page->controlText(pageid::kIdentifier), box.firstId);
        }
    }
}

TEST_F(AdvanceComboHintTest, TheHintFollowsTheList) {
    openWithListedAdvances();
    RecordPage& units = sheet->unitPage();
    ASSERT_TRUE(sheet->setActivePage(&units));
    QComboBox* enabling = units.comboBox(pageid::kEnabling);
    units.button(pageid::kEnablingDel)->click(); // the hinted advance
    EXPECT_EQ(enabling->count(), 0);
    EXPECT_EQ(hint(units, pageid::kEnabling), "");
    units.button(pageid::kEnablingGo)->click();
    EXPECT_EQ(messages().shown, test::Strings{"No such advance!"});
    enabling->setEditText("Stoneworking");
    units.button(pageid::kEnablingAdd)->click();
    enabling->setEditText(QString());
    EXPECT_EQ(hint(units, pageid::kEnabling), "Stoneworking");
    sheet->pressApply();
    EXPECT_EQ(units.comboBox(pageid::kEnabling)->currentText(), "");
    EXPECT_EQ(hint(units, pageid::kEnabling), "Stoneworking");
}

} // namespace
} // namespace velmora
