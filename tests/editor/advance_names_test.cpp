// Advances named alike: the lines of the page keep the records they were shown for, and a
// rename onto another advance's name is asked about.

#include "advance_page_fixture.h"

namespace velmora {
namespace {

using test::AdvancePageTest;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Lists the identifiers behind the resolved pointers, in stored order. A null pointer becomes
// "(none)", so a failed comparison prints it instead of crashing. Identifiers are compared because
// the names are alike in these tests.
std::vector<std::string> prerequisiteIds(const AdvanceRecord& advance) {
    std::vector<std::string> ids;
    for (const AdvanceRecord* prerequisite : advance.prerequisites)
        ids.emplace_back(prerequisite ? prerequisite->identifier() : "(none)");
    return ids;
}

class AdvanceNamesTest : public AdvancePageTest {
protected:
    // Runic Script renamed to Animal Husbandry, the other prerequisite of Barter.
    void renameRunicScript(bool keepBoth) {
        // The name box serves two purposes: Find reads it as the text to search for, and Apply
        // reads it as the new name. Find must therefore come first, or the wrong advance would be
        // renamed.
        page->lineEdit(pageid::kName)->setText("Runic Script");
        click(pageid::kFind);
        type(pageid::kName, "Animal Husbandry");
        // Queued before onApply, which asks the question while it runs.
        messages().answers = {keepBoth};
        page->onApply();
    }
};

TEST_F(AdvanceNamesTest, RenamingOntoAnotherAdvancesNameAsksAndNoKeepsThePage) {
    open();
    renameRunicScript(false);
    EXPECT_EQ(messages().asked,
              Strings({"Another advance is already named Animal Husbandry. Keep both?"}));
    EXPECT_EQ(advance("ADVANCE_RUNIC_SCRIPT").displayName(), "Runic Script");
    EXPECT_EQ(shown(pageid::kName), "Animal Husbandry") << "the name stays as typed";
    EXPECT_TRUE(page->isModified());
    sheet->pressOK();
    // A result of 0 means the sheet has not closed; OK ends with 1 and Cancel with 2.
    EXPECT_EQ(sheet->result(), 0) << "the sheet stays open";
}

// Both lines of the Requires list read the same, so storing the list by looking up its texts could
// yield one advance twice. Each line has to remember its own record.
TEST_F(AdvanceNamesTest, AnUnrelatedEditKeepsEveryPrerequisiteOfAdvancesNamedAlike) {
    open();
    renameRunicScript(true);
    ASSERT_EQ(advance("ADVANCE_RUNIC_SCRIPT").displayName(), "Animal Husbandry");
    AdvanceRecord& barter = advance("ADVANCE_BARTER");
    const auto before = prerequisiteIds(barter);
    ASSERT_EQ(before, Strings({"ADVANCE_HUSBANDRY", "ADVANCE_RUNIC_SCRIPT"}));

    // The rename has already asked once; clearing that lets the later check see just what the cost
    // edit causes.
    messages().asked.clear();
    page->setCurrentRecord(&barter);
    page->onSetActive();
    EXPECT_EQ(items(CAdvancePage::kRequires),
              QStringList({"Animal Husbandry", "Animal Husbandry"}));
    type(CAdvancePage::kCost, "123");
    page->onApply();
    EXPECT_TRUE(messages().asked.empty()) << "names alike already stored are not asked again";
    EXPECT_EQ(prerequisiteIds(barter), before);
    // The identifiers and the resolved pointers are separate lists, and both must keep the same
    // two entries in the same order.
    EXPECT_EQ(Strings(barter.prerequisiteIds.begin(), barter.prerequisiteIds.end()), before);

    // Go on the second line goes to the advance it stands for.
    QListWidget* requiredList = page->listBox(CAdvancePage::kRequires);
    // Row 1 is Runic Script under its new name. A lookup by text could stop at ADVANCE_HUSBANDRY,
    // which has the same name.
    requiredList->setCurrentRow(1);
    click(CAdvancePage::kRequiresGo);
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_RUNIC_SCRIPT");
}

TEST_F(AdvanceNamesTest, ATypedNameIsLookedUpByNameAndNamesAlikeFromTheFilesAreLeftAlone) {
    open([](const fs::path& root) {
        test::edit(root / "ctp_data/gametext/english/adv_str.txt", "\"Runic Script\"",
                   "\"Animal Husbandry\"");
    });
    AdvanceRecord& barter = advance("ADVANCE_BARTER");
    page->setCurrentRecord(&barter);
    page->onSetActive();
    type(pageid::kName, "Barter"); // unchanged name: nothing to ask
    // A typed name has no record behind it yet, so this line alone is resolved by name. It sorts
    // after both Animal Husbandry lines and is therefore stored third.
    type(CAdvancePage::kRequiresName, "Stoneworking");
    click(CAdvancePage::kRequiresAdd);
    page->onApply();
    EXPECT_TRUE(messages().asked.empty());
    EXPECT_EQ(prerequisiteIds(barter),
              Strings({"ADVANCE_HUSBANDRY", "ADVANCE_RUNIC_SCRIPT", "ADVANCE_STONEWORKING"}));
}

} // namespace
} // namespace velmora
