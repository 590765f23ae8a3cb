// The Terrain page by control id: the type word and Terrain Can Die rebuilt into the flags
// on every store, a type that would not read back refused, the transforms with their
// advances' "Allows:" lists, New, and the flags text window in front and behind.

#include "records/terrain_edits.h"
#include "terrain_page_fixture.h"

#include <algorithm>

namespace velmora {
namespace {

using test::flagWords;
using Strings = std::vector<std::string>;

// Each test drives the Terrain page by control id and then compares up to three places: the record
// in the rule set, the text the page shows, and the terrain.txt body written from the rule set.
// The fixture starts every test on a newly loaded installation with TERRAIN_GRASSLAND in front.
// Typed text and ticked boxes reach the record through Apply, while New, Delete and Go act on
// their own click. Loops that refuse input go back to the stored values with Reset, or load the
// installation again, so one case's edits do not leak into the next.
class TerrainPage : public test::TerrainPageTest {};

TEST_F(TerrainPage, ShowsTheTerrainWithVisualDisabled) {
    EXPECT_EQ(shown(pageid::kIdentifier), "TERRAIN_GRASSLAND");
    EXPECT_EQ(shown(pageid::kName), "Grassland");
    EXPECT_EQ(shown(CTerrainPage::kType), "TERRAIN_TYPE_GRASSLAND");
    EXPECT_FALSE(checked(CTerrainPage::kCanDie));
    EXPECT_EQ(shown(CTerrainPage::kTransformAdd), "");
    EXPECT_FALSE(page->isControlEnabled(CTerrainPage::kVisual));
    EXPECT_TRUE(page->isControlEnabled(CTerrainPage::kText));
    // Delete is off for a terrain that came from the installation's files; the test of New finds
    // it on for a record made in the editor.
    EXPECT_FALSE(page->isControlEnabled(pageid::kDelete));
    EXPECT_EQ(page->caption(), "Terrain");
    EXPECT_EQ(sheet->page(sheet->pageCount() - 1), page) << "Terrain is the last page";
}

TEST_F(TerrainPage, SpeaksOfTerrainInItsMessages) {
    struct Case {
        int box;
        const char* typed;
        int button; // -1: Apply
        const char* message;
    };
    // The name search minds case: "grassland" finds nothing although the shown terrain is
    // "Grassland". The other two rows type an ID that belongs to another terrain, which is refused
    // at Apply.
    const Case cases[] = {
        {pageid::kName, "grassland", pageid::kFind, "No such terrain!"},
        {pageid::kIdentifier, "TERRAIN_PLAINS", -1, "Sorry, that terrain ID already exists"},
        {pageid::kIconId, "ICON_TERRAIN_DESERT", -1, "Sorry, that icon ID already exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The recorder keeps adding to its list, and the check below compares the whole list, so a
        // message of the previous case would fail this one.
        messages().shown.clear();
        type(c.box, c.typed);
        if (c.button < 0)
            apply();
        else
            click(c.button);
        EXPECT_EQ(messages().shown, Strings{c.message});
        // Reset drops the refused text. Without it the ID typed in the second case would still be
        // in its box when the third case presses Apply.
        click(pageid::kReset);
    }
    // The last case typed ICON_TERRAIN_DESERT, so this shows that a refused icon ID leaves the
    // record linked to its own icon.
    EXPECT_EQ(terrain("TERRAIN_GRASSLAND").iconEntry->id(), "ICON_TERRAIN_GRASSLAND");
}

TEST_F(TerrainPage, ATypeChangeIsWrittenAsTheTypeLine) {
    type(CTerrainPage::kType, "TERRAIN_TYPE_MEADOW");
    EXPECT_TRUE(resetEnabled());
    apply();
    EXPECT_EQ(messages().shown, Strings());
    EXPECT_FALSE(resetEnabled());
    TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
    EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_MEADOW");
    // The type is held twice, in terrainType and as the first flag entry, and one Apply has to
    // change both.
    EXPECT_EQ(flagWords(grassland).front(), "TERRAIN_TYPE_MEADOW");
    const std::string body = writtenBody("TERRAIN_GRASSLAND");
    // The body begins at the terrain's ID, so a find result of 0 means the type line comes
    // directly after the opening brace, with one blank line behind it.
    EXPECT_EQ(body.find("TERRAIN_GRASSLAND\t\t{\nTERRAIN_TYPE_MEADOW\n\n"), 0u) << body;
    EXPECT_EQ(body.find("TERRAIN_TYPE_GRASSLAND"), std::string::npos) << "the old type is gone";

    // Emptied, the terrain has no type: an empty type line and no type entry.
    type(CTerrainPage::kType, "");
    apply();
    EXPECT_EQ(messages().shown, Strings());
    EXPECT_EQ(grassland.terrainType, "");
    // The whole list is searched, not just the front, because a type word left at a later place
    // would also give the terrain a type again.
    for (const std::string& word : flagWords(grassland))
        EXPECT_FALSE(isTerrainTypeWord(word)) << word;
    // Three line ends follow the brace: the one that ends the brace's line, the one of the now
    // empty type line, and the blank line that also follows a type that is set.
    EXPECT_EQ(writtenBody("TERRAIN_GRASSLAND").find("TERRAIN_GRASSLAND\t\t{\n\n\n"), 0u);
}

// The three words fail in different ways: the first has no TERRAIN_TYPE_ prefix, the second holds
// a space, and the third holds a '#'. A refused type must hold back neither the transform fields
// nor their values.
TEST_F(TerrainPage, ATypeThatWouldNotReadBackIsRefusedAndTheRestStored) {
    for (const char* typed : {"GRASSLAND", "TERRAIN_TYPE MEADOW", "TERRAIN_TYPE_#2"}) {
        SCOPED_TRACE(typed);
        messages().shown.clear();
        TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
        // This is a copy, since the record stays the same object through Apply and a reference
        // would compare the flags with themselves.
        const std::vector<FlagEntry> flags = grassland.flags;
        type(CTerrainPage::kType, typed);
        // Turns are taken only for a transform that names an advance, so Barter is typed along
        // with the 7 to make the rest of the page storable.
        type(CTerrainPage::kTransformAdd, "Barter");
        type(CTerrainPage::kAddTurns, "7");
        apply();
        EXPECT_EQ(messages().shown, Strings{terrainTypeProblem(typed)});
        EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_GRASSLAND");
        EXPECT_EQ(grassland.flags, flags);
        EXPECT_EQ(grassland.transformAddTurns, 7) << "the other fields are stored";
        // The page keeps what was typed, and its edits.
        EXPECT_EQ(shown(CTerrainPage::kType), typed);
        EXPECT_TRUE(resetEnabled());
        // Reset returns to what the record holds now, not to the file's values: the type is
        // TERRAIN_TYPE_GRASSLAND again, while Barter and the 7 turns stay stored for the following
        // passes.
        click(pageid::kReset);
    }
}

TEST_F(TerrainPage, CanDieIsInsertedAtTheFrontAndRemoved) {
    TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
    const Strings before = flagWords(grassland);
    click(CTerrainPage::kCanDie);
    EXPECT_TRUE(resetEnabled());
    apply();
    EXPECT_EQ(grassland.canDie, 1);
    Strings expected = before;
    // The word goes in before the type word, so the list starts TERRAIN_CAN_DIE,
    // TERRAIN_TYPE_GRASSLAND, and the other entries keep their order behind it.
    expected.insert(expected.begin(), "TERRAIN_CAN_DIE");
    EXPECT_EQ(flagWords(grassland), expected);
    EXPECT_TRUE(checked(CTerrainPage::kCanDie));
    EXPECT_NE(writtenBody("TERRAIN_GRASSLAND").find("TERRAIN_CAN_DIE\n"), std::string::npos);

    // A second click unticks the box. The flags must then equal the first list exactly, which
    // rules out a lost, doubled or reordered entry.
    click(CTerrainPage::kCanDie);
    apply();
    EXPECT_EQ(grassland.canDie, 0);
    EXPECT_EQ(flagWords(grassland), before);
    EXPECT_EQ(writtenBody("TERRAIN_GRASSLAND").find("TERRAIN_CAN_DIE"), std::string::npos);
}

TEST_F(TerrainPage, TransformsLinkTheirAdvancesAndAnEmptyNameKeepsThem) {
    TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
    AdvanceRecord& husbandry = advance("ADVANCE_HUSBANDRY");
    AdvanceRecord& barter = advance("ADVANCE_BARTER");
    type(CTerrainPage::kTransformAdd, "Animal Husbandry");
    type(CTerrainPage::kAddTurns, "5");
    type(CTerrainPage::kAddCost, "10");
    apply();
    // A link is kept both as a pointer to the advance and as its identifier. They must agree, as
    // the file is written with the identifier.
    EXPECT_EQ(grassland.transformAddAdvance, &husbandry);
    EXPECT_EQ(grassland.transformAddAdvanceId, "ADVANCE_HUSBANDRY");
    EXPECT_NE(writtenBody("TERRAIN_GRASSLAND")
                  .find("TRANSFORM_ADD \t 5 \t 10\nTRANSFORM_ADD_ADVANCE \t ADVANCE_HUSBANDRY\n"),
              std::string::npos);

    // Emptied: the old advance stays, and so does its Allows line.
    type(CTerrainPage::kTransformAdd, "");
    apply();
    EXPECT_EQ(messages().shown, Strings());
    EXPECT_EQ(grassland.transformAddAdvance, &husbandry);
    // The box was emptied, yet after Apply it shows the name again: the page is filled from the
    // record, which kept its advance.
    EXPECT_EQ(shown(CTerrainPage::kTransformAdd), "Animal Husbandry");
    type(CTerrainPage::kTransformRemove, "Barter");
    apply();
    EXPECT_EQ(grassland.transformRemoveAdvance, &barter);
    EXPECT_EQ(grassland.transformRemoveAdvanceId, "ADVANCE_BARTER");

    CAdvancePage& advances = sheet->advancePage();
    for (AdvanceRecord* linked : {&husbandry, &barter}) {
        SCOPED_TRACE(linked->identifier());
        // The advance is chosen before its page comes to the front, so the activation fills the
        // Allows list for this advance.
        advances.setCurrentRecord(linked);
        ASSERT_TRUE(sheet->setActivePage(&advances));
        EXPECT_EQ(advances.listBox(CAdvancePage::kAllows)
                      ->findItems(QStringLiteral("Grassland (T)"), Qt::MatchExactly)
                      .size(),
                  1);
        // An Apply there resolves everything from the identifiers: the links stay.
        advances.lineEdit(CAdvancePage::kCost)->setText(QStringLiteral("61"));
        apply();
        EXPECT_EQ(grassland.transformAddAdvance, &husbandry);
        EXPECT_EQ(grassland.transformRemoveAdvance, &barter);
        // Resolving the links again must not add the terrain a second time, so exactly one entry
        // is expected after the Apply, not merely at least one.
        EXPECT_EQ(std::count(linked->dependents.begin(), linked->dependents.end(), &grassland), 1);
        // Going back to the Terrain page makes the next pass enter the Advance page anew, with the
        // other advance.
        ASSERT_TRUE(sheet->setActivePage(page));
    }
    EXPECT_EQ(messages().shown, Strings());
}

TEST_F(TerrainPage, TransformValuesTheFileCouldNotHoldAreRefusedNamingTheField) {
    const std::string noAdvance =
        ": a transform without an advance is not written, so %s would be lost. Name its "
        "advance first.";
    // Builds the expected text from a field's label and the typed value. "Transform Add Turns"
    // with "5" gives "Transform Add Turns: a transform without an advance is not written, so 5
    // would be lost." and then the advice to name the advance.
    const auto without = [&](const char* field, const char* typed) {
        std::string message = field + noAdvance;
        message.replace(message.find("%s"), 2, typed);
        return message;
    };
    struct Typed {
        int id;
        const char* text;
    };
    struct Case {
        std::vector<Typed> typed;
        std::string message; // empty: taken, and written
        // The control that holds the focus after the refusal. With two problems it is the first
        // one named, so the fifth case expects the Add advance box and not the cost box.
        int focused;
    };
    // A typed 0 loses nothing, so the second case complains of the cost 12 alone. In the third,
    // Barter on the Add side does not cover the Remove side's cost. Two problems come as one
    // message with a line for each.
    const Case cases[] = {
        {{{CTerrainPage::kAddTurns, "5"}},
         without("Transform Add Turns", "5"),
         CTerrainPage::kAddTurns},
        {{{CTerrainPage::kRemoveTurns, "0"}, {CTerrainPage::kRemoveCost, "12"}},
         without("Transform Remove Cost", "12"),
         CTerrainPage::kRemoveCost},
        {{{CTerrainPage::kTransformAdd, "Barter"}, {CTerrainPage::kRemoveCost, "3"}},
         without("Transform Remove Cost", "3"),
         CTerrainPage::kRemoveCost},
        {{{CTerrainPage::kTransformRemove, "Bartr"}},
         "Transform Remove: no advance is named \"Bartr\".",
         CTerrainPage::kTransformRemove},
        {{{CTerrainPage::kTransformAdd, "Bartr"}, {CTerrainPage::kAddCost, "9"}},
         "Transform Add: no advance is named \"Bartr\".\n" + without("Transform Add Cost", "9"),
         CTerrainPage::kTransformAdd},
        {{{CTerrainPage::kTransformAdd, "Barter"}, {CTerrainPage::kAddCost, "9"}}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A case may store Barter in the terrain, which Reset would not undo, so every case loads
        // the installation again and starts with neither transform linked.
        open();
        TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
        ASSERT_EQ(grassland.transformAddAdvance, nullptr);
        ASSERT_EQ(grassland.transformRemoveAdvance, nullptr);
        const std::string before = writtenBody("TERRAIN_GRASSLAND");
        for (const Typed& typed : c.typed)
            type(typed.id, typed.text);
        apply();
        if (c.message.empty()) {
            EXPECT_EQ(messages().shown, Strings());
            EXPECT_EQ(grassland.transformAddCost, 9);
            EXPECT_NE(writtenBody("TERRAIN_GRASSLAND")
                          .find("TRANSFORM_ADD \t 0 \t 9\nTRANSFORM_ADD_ADVANCE \t ADVANCE_BARTER"),
                      std::string::npos);
            continue;
        }
        EXPECT_EQ(messages().shown, Strings{c.message});
        // Nothing the file could not hold went into the terrain; what was typed stays.
        EXPECT_EQ(grassland.transformAddTurns, 0);
        EXPECT_EQ(grassland.transformAddCost, 0);
        EXPECT_EQ(grassland.transformRemoveCost, 0);
        for (const Typed& typed : c.typed)
            EXPECT_EQ(shown(typed.id), typed.text);
        EXPECT_TRUE(resetEnabled());
        EXPECT_EQ(sheet->focusWidget(), page->control(c.focused));
        // Where a valid advance was typed beside the bad value, as in the third case, that advance
        // may be stored and change the body. Only a terrain still without an Add advance must be
        // written exactly as before.
        if (grassland.transformAddAdvance == nullptr) {
            EXPECT_EQ(writtenBody("TERRAIN_GRASSLAND"), before);
        }
    }
}

TEST_F(TerrainPage, TheAllowsListJumpsToTheTerrain) {
    TerrainRecord& plains = terrain("TERRAIN_PLAINS");
    page->setCurrentRecord(&plains);
    // The Terrain page is already in front, so the test calls the activation handler itself to
    // have the boxes show Plains before anything is typed.
    page->onSetActive();
    type(CTerrainPage::kTransformRemove, "Tide Reading");
    apply();
    CAdvancePage& advances = sheet->advancePage();
    advances.setCurrentRecord(&advance("ADVANCE_TIDE_READING"));
    // Another terrain is made current on purpose. Were Plains left in place, the check after the
    // double click would hold even if the jump chose no record.
    page->setCurrentRecord(&terrain("TERRAIN_DESERT"));
    ASSERT_TRUE(sheet->setActivePage(&advances));
    QListWidget* allows = advances.listBox(CAdvancePage::kAllows);
    const auto found = allows->findItems(QStringLiteral("Plains (T)"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    allows->setCurrentItem(found.front());
    Q_EMIT allows->itemDoubleClicked(found.front());
    EXPECT_EQ(sheet->activePage(), page);
    EXPECT_EQ(page->currentRecord(), &plains);
    EXPECT_EQ(shown(pageid::kName), "Plains");
}

TEST_F(TerrainPage, GoShowsTheNamedAdvanceOrSaysThereIsNone) {
    struct Case {
        int field, go;
        const char* typed;
        const char* advanceShown; // null: the page stays with the message
    };
    // In the last two rows Go finds nothing: "barter" differs from the advance's name in case, and
    // the empty box names no advance. Both give the same message.
    const Case cases[] = {
        {CTerrainPage::kTransformAdd, CTerrainPage::kTransformAddGo, "Barter", "Barter"},
        {CTerrainPage::kTransformRemove, CTerrainPage::kTransformRemoveGo, "Runic Script",
         "Runic Script"},
        {CTerrainPage::kTransformAdd, CTerrainPage::kTransformAddGo, "barter", nullptr},
        {CTerrainPage::kTransformRemove, CTerrainPage::kTransformRemoveGo, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A successful Go leaves the Advance page in front, so each pass first returns to the
        // Terrain page.
        ASSERT_TRUE(sheet->setActivePage(page));
        messages().shown.clear();
        type(c.field, c.typed);
        // The typed name is no edit to keep once Go has left the page.
        messages().answers = {false};
        click(c.go);
        if (c.advanceShown) {
            EXPECT_EQ(sheet->activePage(), &sheet->advancePage());
            EXPECT_EQ(sheet->advancePage().controlText(pageid::kName), c.advanceShown);
        } else {
            EXPECT_EQ(messages().shown, Strings{"No such advance!"});
            EXPECT_EQ(sheet->activePage(), page);
            click(pageid::kReset);
        }
    }
}

TEST_F(TerrainPage, NewCopiesTheFlagsWithATypeOfItsOwn) {
    TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
    click(pageid::kNew);
    TerrainRecord& made = shownTerrain();
    ASSERT_NE(&made, &grassland);
    // The installation has three terrains, and the ID, the icon ID and the type of the new one all
    // end in the same 3.
    EXPECT_EQ(made.identifier(), "TERRAIN_NEW_3");
    EXPECT_EQ(shown(pageid::kName), "New Terrain");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_TERRAIN_NEW_3");
    EXPECT_EQ(shown(CTerrainPage::kType), "TERRAIN_TYPE_NEW_3");
    Strings expected = flagWords(grassland);
    expected.front() = "TERRAIN_TYPE_NEW_3";
    EXPECT_EQ(flagWords(made), expected);
    // Index 0 is skipped because the type word is the one entry that differs. The rest are
    // compared as whole entries, which the list of words above does not do.
    for (std::size_t i = 1; i < made.flags.size(); ++i)
        EXPECT_EQ(made.flags[i], grassland.flags[i]);
    EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_GRASSLAND");
    EXPECT_TRUE(page->isControlEnabled(pageid::kDelete));
    // New has already stored the record, so there is nothing for Reset to take back.
    EXPECT_FALSE(resetEnabled());

    click(pageid::kDelete);
    EXPECT_EQ(rules().terrain.size(), 3);
    // Delete returns the page to the terrain that was shown before New, and the count is back at
    // three.
    EXPECT_EQ(page->currentRecord(), &grassland);
}

} // namespace
} // namespace velmora
