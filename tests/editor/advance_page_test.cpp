// The Advances page and the page behaviour every record page shares, driven by control id
// on the main sheet over a small installation.

#include "advance_page_fixture.h"

namespace velmora {
namespace {

using test::AdvancePageTest;
using test::edit;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Delete and New icon start disabled for different reasons. Delete stays off for an advance that
// came from the files and comes on for one made with New. New icon comes on while the shown
// advance shares its icon entry with another.
TEST_F(AdvancePageTest, OpensOnTheFirstAdvanceUnmodified) {
    open();
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_STONEWORKING");
    EXPECT_EQ(shown(pageid::kName), "Stoneworking");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_ADVANCE_STONEWORKING");
    EXPECT_EQ(shown(CAdvancePage::kCost), "60");
    EXPECT_EQ(shown(CAdvancePage::kBranch), "Construction");
    // The suffix tells the kind of the dependent record, (A) for an advance and (U) for a unit, so
    // one list can mix kinds. A double click has to see past it to find the record.
    EXPECT_EQ(items(CAdvancePage::kAllows),
              QStringList({"Bronzecraft (A)", "Slinger (U)", "The Standing Stones (W)"}));
    // Filling the controls is not an edit.
    EXPECT_FALSE(resetEnabled());
    EXPECT_FALSE(page->isModified());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_FALSE(page->isControlEnabled(pageid::kDelete));
    EXPECT_FALSE(page->isControlEnabled(pageid::kIconNew));
}

TEST_F(AdvancePageTest, SpinStepsAndWrapsAtBothEnds) {
    open();
    spin(true);
    EXPECT_EQ(shown(pageid::kName), "Barter") << "up on the first shows the last";
    spin(false);
    EXPECT_EQ(shown(pageid::kName), "Stoneworking") << "down on the last shows the first";
    spin(false);
    EXPECT_EQ(shown(pageid::kName), "Animal Husbandry");
    EXPECT_EQ(items(CAdvancePage::kRequires), QStringList());
    // The installation holds eight advances. One step down from the first stands on index 1, so
    // six more reach index 7, the last, without wrapping.
    for (int i = 0; i < 6; ++i)
        spin(false);
    EXPECT_EQ(shown(pageid::kName), "Barter");
    EXPECT_EQ(items(CAdvancePage::kRequires), QStringList({"Animal Husbandry", "Runic Script"}));
    // Stepping refills the controls many times over here. If a refill counted as an edit, Reset
    // would be enabled and a later step would have asked to apply changes.
    EXPECT_FALSE(resetEnabled());
    EXPECT_TRUE(messages().asked.empty());
}

TEST_F(AdvancePageTest, StepWithPendingEditsAsksAndYesStoresNoDiscards) {
    // open() is inside the loop so that the second pass starts from the files again. Otherwise the
    // 61 stored by the Yes pass would still be there when the No pass expects 60.
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        open();
        type(CAdvancePage::kCost, "61");
        EXPECT_TRUE(resetEnabled());
        EXPECT_TRUE(sheet->applyButton()->isEnabled());
        // The answer has to be queued before the step, because the question is asked and answered
        // inside spin().
        messages().answers = {yes};
        spin(false);
        EXPECT_EQ(messages().asked, Strings({"Apply changes?"}));
        EXPECT_EQ(shown(pageid::kName), "Animal Husbandry");
        EXPECT_EQ(advance("ADVANCE_STONEWORKING").cost, yes ? 61 : 60);
        EXPECT_FALSE(resetEnabled());
        // The session counts as changed only when the edit reached the record, so a discarded edit
        // leaves nothing to write.
        EXPECT_EQ(install->session->changed, yes);
    }
}

TEST_F(AdvancePageTest, FindIsExactAndDropsPendingEditsWithoutAsking) {
    open();
    // One miss for each way a loose search might match: different case, a mere prefix, and a
    // trailing space. The three identical messages show that none of them is folded or trimmed
    // away.
    for (const char* miss : {"stoneworking", "Stone", "Barter "}) {
        type(pageid::kName, miss);
        click(pageid::kFind);
    }
    EXPECT_EQ(messages().shown, Strings(3, "No such advance!"));
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_STONEWORKING");

    type(CAdvancePage::kCost, "99");
    // The name box is both an edit field and the search box. Typing Barter here must not rename
    // Stoneworking, which is why the stored name is checked below along with the cost.
    type(pageid::kName, "Barter");
    click(pageid::kFind);
    EXPECT_TRUE(messages().asked.empty());
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_BARTER");
    EXPECT_FALSE(resetEnabled());
    EXPECT_EQ(advance("ADVANCE_STONEWORKING").cost, 60);
    EXPECT_EQ(advance("ADVANCE_STONEWORKING").displayName(), "Stoneworking");
}

TEST_F(AdvancePageTest, AnotherRecordsIdentifierIsRefusedAndTheRestStored) {
    open();
    // The taken identifier is typed together with two valid edits, to show that the refusal covers
    // that one field and does not stop the name and cost from being stored.
    type(pageid::kIdentifier, "ADVANCE_BARTER");
    type(pageid::kName, "Masonry");
    type(CAdvancePage::kCost, "77");
    sheet->pressApply();
    EXPECT_EQ(messages().shown,
              Strings({"Sorry, the advance ID \"ADVANCE_BARTER\" already exists"}));
    // Fetched by position, so that the check of its identifier does not rest on a lookup by that
    // same identifier.
    AdvanceRecord& record = *static_cast<AdvanceRecord*>(rules().advances.records[0].get());
    EXPECT_EQ(record.identifier(), "ADVANCE_STONEWORKING");
    EXPECT_EQ(record.displayName(), "Masonry");
    EXPECT_EQ(record.cost, 77);
    // The refused text is replaced by the stored identifier and the page counts as applied. This
    // differs from text the files cannot hold, which stays in its box with the page still
    // modified.
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_STONEWORKING");
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
}

TEST_F(AdvancePageTest, RenamingAnAdvanceKeepsEveryReferenceToIt) {
    open();
    type(pageid::kIdentifier, "ADVANCE_MASONRY");
    sheet->pressApply(); // re-resolves every reference from the identifiers
    // The streamed front() is evaluated only if the expectation fails, and then the list has at
    // least one message, so it never reads an empty vector.
    EXPECT_TRUE(messages().shown.empty()) << messages().shown.front();
    EXPECT_EQ(advance("ADVANCE_BRONZECRAFT").prerequisiteIds,
              PackedStringList({"ADVANCE_MASONRY"}));
    // A reference exists twice, as an identifier and as a pointer. Both must follow the rename: an
    // old identifier would fail to resolve the next time the pointers are rebuilt from the
    // identifiers.
    EXPECT_EQ(advance("ADVANCE_BRONZECRAFT").prerequisites.at(0), &advance("ADVANCE_MASONRY"));
    EXPECT_EQ(rules().units.find("UNIT_SLINGER", true)->enablingAdvanceIds,
              PackedStringList({"ADVANCE_MASONRY"}));
    EXPECT_EQ(items(CAdvancePage::kAllows),
              QStringList({"Bronzecraft (A)", "Slinger (U)", "The Standing Stones (W)"}));
}

TEST_F(AdvancePageTest, ANewIconIdentifierRenamesTheSharedEntryAndATakenOneIsRefused) {
    // Pointing Animal Husbandry at Stoneworking's icon identifier makes both advances hold the
    // same entry object, which the pointer comparison below confirms.
    open([](const fs::path& root) {
        edit(root / "ctp_data/gamedata/english/Advance.txt", "ICON_ADVANCE_HUSBANDRY",
             "ICON_ADVANCE_STONEWORKING");
    });
    AdvanceRecord& stone = advance("ADVANCE_STONEWORKING");
    AdvanceRecord& husbandry = advance("ADVANCE_HUSBANDRY");
    ASSERT_EQ(stone.iconEntry, husbandry.iconEntry);
    EXPECT_TRUE(page->isControlEnabled(pageid::kIconNew)) << "a shared entry can be split";

    type(pageid::kIconId, "ICON_ADVANCE_BARTER");
    // The cost edit shows that a refused icon identifier, like a refused advance identifier, does
    // not hold back the other fields.
    type(CAdvancePage::kCost, "65");
    sheet->pressApply();
    EXPECT_EQ(messages().shown,
              Strings({"Sorry, the icon ID \"ICON_ADVANCE_BARTER\" already exists"}));
    EXPECT_EQ(stone.iconEntry->id(), "ICON_ADVANCE_STONEWORKING");
    EXPECT_EQ(stone.cost, 65);

    type(pageid::kIconId, "ICON_STONE_AND_BEASTS");
    sheet->pressApply();
    EXPECT_EQ(stone.iconEntry->id(), "ICON_STONE_AND_BEASTS");
    // The rename changes the entry itself and does not give Stoneworking another one, so Animal
    // Husbandry sees the new identifier too.
    EXPECT_EQ(husbandry.iconEntry, stone.iconEntry);

    // Splitting gives the shown advance its own entry, named ICON_ plus the advance's identifier.
    // That name is free by now because the shared entry was renamed above. The other advance keeps
    // the shared entry, and with nothing shared any more the button goes off.
    click(pageid::kIconNew);
    EXPECT_NE(stone.iconEntry, husbandry.iconEntry);
    EXPECT_EQ(stone.iconEntry->id(), "ICON_ADVANCE_STONEWORKING");
    EXPECT_EQ(stone.iconEntry->fileName(IconEntry::StillImage), "adv_stoneworking.tga");
    EXPECT_EQ(husbandry.iconEntry->id(), "ICON_STONE_AND_BEASTS");
    EXPECT_FALSE(page->isControlEnabled(pageid::kIconNew));
    // The split takes effect at once and is not a pending edit, so there is nothing for Reset to
    // take back.
    EXPECT_FALSE(resetEnabled());
}

// An Advance.txt (with its names and icons) of count advances, each costing 10 * its number.
void writeAdvances(const fs::path& root, int count) {
    // The advances and icons files begin with their record count, while the names file has none.
    // The count must agree with the number of records the loop appends.
    std::string advances = std::to_string(count) + "\n\n", names,
                icons = std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
        // This identifier ties the three files together: it heads the record, keys the name, and
        // with ICON_ in front names the icon entry. Changing its form in one place only would
        // leave references unresolved.
        std::string id = "ADVANCE_A" + std::to_string(i);
        // The records list no prerequisites and all have 2 power points. Only the identifier, the
        // icon and the cost differ, so a copied cost reveals which record it came from: number 86
        // costs 860.
        advances += id + "\n{\nADVANCE_DEFAULT_ICON \t ICON_" + id +
                    "\nADVANCE_DEFAULT_BRANCH \t BRANCH_SEA\n\nADVANCE_AGE_INDEX \t 1\n"
                    "POWER_POINTS \t 2\nADVANCE_COST \t " +
                    std::to_string(10 * i) + "\n}\n\n";
        names += id + "\t\t\"Advance " + std::to_string(i) + "\"\n";
        icons += "ICON_" + id +
                 " \t \"a.tga\" \t \"Null\" \t \"g.txt\" \t \"h.txt\" \t \"l.txt\" "
                 "\t \"r.txt\" \t \"i.tga\" \t \"p.txt\"\n";
    }
    // These replace the installation's own files, so the function has to run in the callback given
    // to open(), before the rules are loaded.
    test::writeBytes(root / "ctp_data/gamedata/english/Advance.txt", advances);
    test::writeBytes(root / "ctp_data/gamedata/english/adv_icon.txt", icons);
    test::writeBytes(root / "ctp_data/gametext/english/adv_str.txt", names);
}

TEST_F(AdvancePageTest, NewOn87AdvancesCopiesTheShownOneAsAdvanceNew87) {
    open([](const fs::path& root) { writeAdvances(root, 87); });
    // Up from the first record wraps to the last, index 86. Starting from there shows that New
    // copies the shown advance and not the first, whose cost is 0.
    spin(true); // Advance 86, cost 860
    click(pageid::kNew);
    AdvanceList& list = rules().advances;
    ASSERT_EQ(list.size(), 88);
    auto& made = list.at(87);
    // The number is the record count before the addition: 87 records, numbered 0 to 86, give
    // ADVANCE_NEW_87 at index 87.
    EXPECT_EQ(made.identifier(), "ADVANCE_NEW_87");
    EXPECT_EQ(made.displayName(), "New Advance");
    EXPECT_EQ(made.iconEntry->id(), "ICON_ADVANCE_NEW_87");
    // The copy gets an icon entry of its own, so renaming its icon cannot touch the original's.
    // This is also why New icon is disabled for it below.
    EXPECT_NE(made.iconEntry, list.at(86).iconEntry);
    EXPECT_EQ(made.cost, 860);
    // Not copied from the source, which has 2 in its file. The value equals the record count after
    // the addition.
    EXPECT_EQ(made.powerPoints, 88);
    // Same cost and prerequisites: the same total, shown at once.
    EXPECT_EQ(made.totalCost, list.at(86).totalCost);
    EXPECT_GE(made.totalCost, 860);
    EXPECT_EQ(shown(CAdvancePage::kTotalCost), QString::number(made.totalCost));
    // Zero marks a record made in the editor, and Delete is enabled for it below.
    EXPECT_EQ(made.loadedFromFile, 0);
    EXPECT_EQ(list.recordCount, 88);
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_NEW_87");
    EXPECT_TRUE(page->isControlEnabled(pageid::kDelete));
    EXPECT_FALSE(page->isControlEnabled(pageid::kIconNew));
    EXPECT_FALSE(resetEnabled());
    // New stores its record straight away. The session is therefore changed although the page has
    // no pending edits and Reset is disabled.
    EXPECT_TRUE(install->session->changed);
}

TEST_F(AdvancePageTest, NewSkipsIdentifiersStillInUse) {
    open();
    click(pageid::kNew); // ADVANCE_NEW_8
    click(pageid::kNew); // ADVANCE_NEW_9
    spin(true);          // back to ADVANCE_NEW_8
    ASSERT_EQ(shown(pageid::kIdentifier), "ADVANCE_NEW_8");
    click(pageid::kDelete);
    click(pageid::kNew); // recordCount is 9 again, but 9 is taken
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_NEW_10");
    // Eight loaded advances plus ADVANCE_NEW_9 and ADVANCE_NEW_10. The number in a name can thus
    // run ahead of the count once something has been deleted.
    EXPECT_EQ(rules().advances.recordCount, 10);
}

TEST_F(AdvancePageTest, DeleteLeavesNoReferenceAndShowsTheFirstRecord) {
    open();
    type(pageid::kName, "Bronzecraft");
    click(pageid::kFind);
    click(pageid::kNew); // a copy that requires Stoneworking
    AdvanceRecord* made = rules().advances.find("ADVANCE_NEW_8", true);
    ASSERT_NE(made, nullptr);
    AdvanceRecord& stone = advance("ADVANCE_STONEWORKING");
    // The copy takes over Bronzecraft's prerequisite and is entered at the other end as well, in
    // Stoneworking's list of dependents. Delete must later take it out of that list.
    EXPECT_EQ(stone.dependents.back(), made);

    // Barter comes to require it, and a unit to be enabled by it.
    type(pageid::kName, "Barter");
    click(pageid::kFind);
    type(CAdvancePage::kRequiresName, "New Advance");
    click(CAdvancePage::kRequiresAdd);
    sheet->pressApply();
    UnitRecord& slinger = *rules().units.find("UNIT_SLINGER", true);
    // Writing the identifiers directly, without the unit page, leaves the pointers out of date.
    // Unlinking and then validating rebuilds them from the identifiers, so Delete finds real links
    // to remove.
    slinger.enablingAdvanceIds = {"ADVANCE_NEW_8"};
    slinger.obsoleteAdvanceIds = {"ADVANCE_NEW_8"};
    rules().unlinkReferences();
    rules().validateReferences();
    ASSERT_EQ(slinger.enablingAdvances, std::vector<AdvanceRecord*>({made}));
    // Barter's own two prerequisites, Animal Husbandry and Runic Script, plus the new one.
    ASSERT_EQ(advance("ADVANCE_BARTER").prerequisites.size(), 3u);

    type(pageid::kName, "New Advance");
    click(pageid::kFind);
    // Taken before the deletion, because the advance's own icon entry must go with it and lower
    // the count by one.
    const int icons = rules().advances.iconCount;
    messages().answers = {true};
    click(pageid::kDelete);
    // The three places are Barter's prerequisite and the Slinger's enabling and obsolete lists.
    // The copy's own requirement of Stoneworking is not counted, since that is a reference from it
    // and not to it.
    EXPECT_EQ(messages().asked, Strings({"New Advance is used in 3 places. Delete it anyway?"}));
    EXPECT_EQ(rules().advances.find("ADVANCE_NEW_8", true), nullptr);
    EXPECT_EQ(rules().advances.recordCount, 8);
    EXPECT_EQ(rules().advances.iconCount, icons - 1);
    EXPECT_TRUE(rules().advances.newNames.empty());
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_STONEWORKING");
    // The record has left the list by now, so made serves only as an address to compare with and
    // must not be dereferenced.
    for (int i = 0; i < rules().advances.size(); ++i)
        for (RuleRecord* dependent : rules().advances.at(i).dependents)
            EXPECT_NE(dependent, made);
    // Identifiers and pointers are both checked. An identifier left behind would name a missing
    // advance when references are next resolved, and a pointer left behind would dangle.
    EXPECT_EQ(advance("ADVANCE_BARTER").prerequisiteIds,
              PackedStringList({"ADVANCE_HUSBANDRY", "ADVANCE_RUNIC_SCRIPT"}));
    EXPECT_EQ(advance("ADVANCE_BARTER").prerequisites.size(), 2u);
    EXPECT_TRUE(slinger.enablingAdvances.empty());
    EXPECT_TRUE(slinger.enablingAdvanceIds.empty());
    EXPECT_TRUE(slinger.obsoleteAdvanceIds.empty());
    // The page has moved to the first advance, which came from the files, so Delete is disabled
    // again.
    EXPECT_FALSE(page->isControlEnabled(pageid::kDelete));
}

TEST_F(AdvancePageTest, RequiresAddsInAlphabeticalPlaceAndApplyStoresTheListOrder) {
    open();
    type(pageid::kName, "Barter");
    click(pageid::kFind);
    type(CAdvancePage::kRequiresName, "Bronzecraft");
    EXPECT_FALSE(resetEnabled()) << "typing the name to add is not an edit";
    click(CAdvancePage::kRequiresAdd);
    EXPECT_EQ(items(CAdvancePage::kRequires),
              QStringList({"Animal Husbandry", "Bronzecraft", "Runic Script"}));
    EXPECT_EQ(shown(CAdvancePage::kRequiresName), "");
    EXPECT_TRUE(resetEnabled());
    // Row 0 is Animal Husbandry. Removing it after adding Bronzecraft lets a single Apply show
    // both an addition and a removal, stored in the order of the list.
    page->listBox(CAdvancePage::kRequires)->setCurrentRow(0);
    click(CAdvancePage::kRequiresDelete);
    sheet->pressApply();
    EXPECT_EQ(advance("ADVANCE_BARTER").prerequisiteIds,
              PackedStringList({"ADVANCE_BRONZECRAFT", "ADVANCE_RUNIC_SCRIPT"}));
    // Total costs follow at once: 110 + 90 + 60 + 70.
    EXPECT_EQ(shown(CAdvancePage::kTotalCost), "330");
}

TEST_F(AdvancePageTest, AnUnknownRequiredNameIsReportedAndVanishes) {
    open();
    type(pageid::kName, "Barter");
    click(pageid::kFind);
    type(CAdvancePage::kRequiresName, "Flying Carpets");
    click(CAdvancePage::kRequiresAdd);
    sheet->pressApply();
    EXPECT_EQ(messages().shown, Strings({"Prerequisite of Barter not found"}));
    // After Apply the list shows the prerequisites that were found, so the unknown name is gone
    // while the two valid ones stay.
    EXPECT_EQ(items(CAdvancePage::kRequires), QStringList({"Animal Husbandry", "Runic Script"}));
}

TEST_F(AdvancePageTest, DoubleClicksAndGoJumpToTheNamedAdvance) {
    open();
    doubleClick(CAdvancePage::kAllows, "Bronzecraft (A)");
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_BRONZECRAFT");
    doubleClick(CAdvancePage::kRequires, "Stoneworking");
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_STONEWORKING");
    // Row 0 of Stoneworking's list is "Bronzecraft (A)", so Go must strip the suffix just as the
    // double click does.
    page->listBox(CAdvancePage::kAllows)->setCurrentRow(0);
    click(CAdvancePage::kAllowsGo);
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_BRONZECRAFT");
    // Without a selection Go does nothing.
    page->listBox(CAdvancePage::kRequires)->clearSelection();
    click(CAdvancePage::kRequiresGo);
    // Bronzecraft requires Stoneworking, so a Go that fell back to some row of the list would have
    // jumped there.
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_BRONZECRAFT");
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(AdvancePageTest, FlagsAreRewrittenInTheirFixedOrderOnlyWhenThePageIsApplied) {
    // The flags go in out of the page's order and with one it does not know in the middle, so that
    // keeping the list and rewriting it give visibly different results.
    open([](const fs::path& root) {
        edit(root / "ctp_data/gamedata/english/Advance.txt", "ADVANCE_COST \t 60\r\n",
             "ADVANCE_COST \t 60\r\nALLOWS_TUNNELS\r\nGRANTS_WISDOM\r\nALLOWS_ROADS\r\n");
    });
    AdvanceRecord& stone = advance("ADVANCE_STONEWORKING");
    EXPECT_TRUE(page->button(1012)->isChecked());
    EXPECT_TRUE(page->button(1023)->isChecked());
    // An untouched page is not stored by OK, so the unknown flag survives it.
    sheet->pressOK();
    EXPECT_EQ(sheet->result(), 1);
    ASSERT_EQ(stone.flags.size(), 3u);
    // The middle flag is the one to watch, since a rewrite from the check boxes would have dropped
    // it.
    EXPECT_EQ(stone.flags[1].name, "GRANTS_WISDOM");

    page->button(1024)->click(); // No Index
    EXPECT_TRUE(resetEnabled());
    EXPECT_TRUE(page->onApply());
    Strings names;
    for (const FlagEntry& flag : stone.flags)
        names.push_back(flag.name);
    // The order is the page's own, not that of the file or of the clicks: NO_INDEX comes first
    // though ticked last, and ALLOWS_ROADS now precedes ALLOWS_TUNNELS. GRANTS_WISDOM has no place
    // in that order and is lost.
    EXPECT_EQ(names, Strings({"NO_INDEX", "ALLOWS_ROADS", "ALLOWS_TUNNELS"}));
}

TEST_F(AdvancePageTest, BranchBoxKeepsAnUnknownKeyUntilTheUserChangesIt) {
    open([](const fs::path& root) {
        edit(root / "ctp_data/gamedata/english/Advance.txt", "BRANCH_CONSTRUCTION",
             "BRANCH_MYSTICISM");
    });
    AdvanceRecord& stone = advance("ADVANCE_STONEWORKING");
    EXPECT_EQ(shown(CAdvancePage::kBranch), "");
    // An edit elsewhere makes the page store itself while the branch box is untouched. The empty
    // box must not then overwrite the key that it could not show.
    type(CAdvancePage::kCost, "61");
    page->onApply();
    EXPECT_EQ(stone.branchKey, "BRANCH_MYSTICISM");
    page->comboBox(CAdvancePage::kBranch)->setEditText("Sea");
    EXPECT_TRUE(resetEnabled());
    page->onApply();
    EXPECT_EQ(stone.branchKey, "BRANCH_SEA");
    // Once the user has changed the box, a name that matches no branch clears both the pointer and
    // the key. The key is kept only for as long as the box is left alone.
    page->comboBox(CAdvancePage::kBranch)->setEditText("Alchemy");
    page->onApply();
    EXPECT_EQ(stone.branch, nullptr);
    EXPECT_EQ(stone.branchKey, "");
}

TEST_F(AdvancePageTest, ANumberBoxHoldingTextStopsTheExchangeThereAndKeepsThePage) {
    open();
    // The three boxes are stored in this order, with the bad one in the middle: age index is
    // reached before the failure, pollution size is not.
    type(CAdvancePage::kAgeIndex, "5");
    type(CAdvancePage::kCost, "sixty");
    type(CAdvancePage::kPollutionSize, "9");
    sheet->pressOK();
    EXPECT_EQ(messages().shown, Strings({"Please enter an integer."}));
    EXPECT_EQ(sheet->result(), 0) << "the sheet stays open";
    AdvanceRecord& stone = advance("ADVANCE_STONEWORKING");
    EXPECT_EQ(stone.ageIndex, 5) << "OK stores the boxes before the bad one";

    // The sheet's Apply, the page's own Apply and "Apply changes?" Yes store alike.
    for (const char* how : {"sheet Apply", "page Apply", "Apply changes? Yes"}) {
        SCOPED_TRACE(how);
        // Put back to 0 on each pass, so that the 5 found afterwards must have been stored by the
        // way of applying under test.
        stone.ageIndex = 0;
        messages().shown.clear();
        // Only the last way asks a question. Assigning the list afresh on each pass keeps unused
        // answers from piling up.
        messages().answers = {true};
        // how is a plain character pointer, so one side is made a std::string to compare the text
        // and not the addresses.
        if (how == std::string("sheet Apply"))
            sheet->pressApply();
        else if (how == std::string("page Apply"))
            page->onApply();
        else
            page->settlePendingChanges();
        EXPECT_EQ(messages().shown, Strings({"Please enter an integer."}));
        EXPECT_EQ(stone.ageIndex, 5) << "boxes before the bad one are stored";
        EXPECT_TRUE(page->isModified());
    }
    EXPECT_EQ(stone.cost, 60);
    EXPECT_EQ(stone.pollutionSizeModifier, 0) << "boxes after it keep their old values";
    EXPECT_EQ(shown(CAdvancePage::kCost), "sixty") << "nothing typed is lost";
    EXPECT_EQ(shown(CAdvancePage::kPollutionSize), "9");
    EXPECT_TRUE(resetEnabled());
    EXPECT_TRUE(page->isModified());

    // With the bad box corrected, OK gets through the whole page and also stores the 9 that has
    // been waiting in the pollution box since the start.
    type(CAdvancePage::kCost, "64");
    sheet->pressOK();
    EXPECT_EQ(sheet->result(), 1);
    EXPECT_EQ(stone.cost, 64);
    EXPECT_EQ(stone.pollutionSizeModifier, 9);
}

TEST_F(AdvancePageTest, TextTheFilesCannotHoldIsRefusedAndKept) {
    open();
    const struct {
        QString bad;
        const char* why;
    } cases[] = {
        {QStringLiteral("Stone \u4e2d"),
         "Character 7, after \"Stone \", is U+4E2D, which Windows-1252, the character set of "
         "the game's files, does not have."},
        {QStringLiteral("Say \"stone\""),
         "Character 5, after \"Say \", is a double quote, which a value in the game's files "
         "cannot hold."},
    };
    // The reported position counts from 1: "Stone " has six characters, so the next is number 7,
    // and "Say " has four, which makes the quote number 5.
    for (const auto& [bad, why] : cases) {
        messages().shown.clear();
        type(pageid::kName, bad);
        type(CAdvancePage::kCost, "62");
        sheet->pressApply();
        EXPECT_EQ(messages().shown,
                  Strings({std::string("Cannot write this text to the game's files: Advance "
                                       "name\n") +
                           why}));
        EXPECT_EQ(advance("ADVANCE_STONEWORKING").displayName(), "Stoneworking");
        // The box keeps the refused text and the page stays modified, so the user can correct it
        // instead of typing it again.
        EXPECT_EQ(shown(pageid::kName), bad);
        EXPECT_TRUE(page->isModified());
    }
    // Windows-1252 text is stored as its bytes.
    type(pageid::kName, QStringLiteral("Stonework \u00e9 \u20ac"));
    sheet->pressApply();
    // In Windows-1252 the accented e is the byte E9 and the euro sign is 80. The record holds
    // these single bytes, not UTF-8.
    EXPECT_EQ(advance("ADVANCE_STONEWORKING").displayName(), "Stonework \xe9 \x80");
    EXPECT_FALSE(page->isModified());
}

TEST_F(AdvancePageTest, CancelAsksOnlyWhenSomethingWouldBeLost) {
    open();
    sheet->pressCancel();
    EXPECT_TRUE(messages().asked.empty());
    EXPECT_EQ(sheet->result(), 2);

    open();
    type(CAdvancePage::kCost, "61");
    messages().answers = {false};
    sheet->pressCancel();
    EXPECT_EQ(messages().asked, Strings({"Quit without writing your changes?"}));
    EXPECT_EQ(sheet->result(), 0) << "No goes back to the sheet";
    EXPECT_EQ(shown(CAdvancePage::kCost), "61");

    // Cleared so that the comparison below sees only the question asked by the second Cancel.
    messages().asked.clear();
    // Apply stores the edit in the rules in memory but does not write the files, so Cancel still
    // has something to lose and asks again.
    sheet->pressApply();
    messages().answers = {true};
    sheet->pressCancel();
    EXPECT_EQ(messages().asked, Strings({"Quit without writing your changes?"}));
    EXPECT_EQ(sheet->result(), 2);
}

TEST_F(AdvancePageTest, HelpAndTheAboutCommandShowTheAboutBox) {
    open();
    std::vector<QString> opened;
    // The hook receives each modal dialog and returns a result for it, so no one has to close the
    // box. It is scoped and must outlive both calls below.
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        opened.push_back(dialog.windowTitle());
        return 1;
    });
    sheet->aboutAction()->trigger();
    sheet->showHelp();
    // Two equal titles, one from the menu action and one from Help, show that both lead to the
    // same box.
    EXPECT_EQ(opened, std::vector<QString>(2, QStringLiteral("About Velmora")));
    EXPECT_EQ(sheet->aboutAction()->text(), "&About Velmora...");
    EXPECT_TRUE(sheet->scenarioButton()->isEnabled());
    EXPECT_EQ(sheet->scenarioButton()->text(), "Scenario");
}

} // namespace
} // namespace velmora
