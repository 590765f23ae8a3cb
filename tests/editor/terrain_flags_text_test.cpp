// The Terrain page's flags text window: filled from the terrain, its Apply with the page in
// front (a box the user changed decides over the text, an untouched one follows it) and
// behind another page (the text alone decides, and the flags hold its type and Can Die).

#include "records/terrain_edits.h"
#include "terrain_page_fixture.h"

namespace velmora {
namespace {

using test::flagWords;
using Strings = std::vector<std::string>;

class TerrainFlagsText : public test::TerrainPageTest {};

const QString kSwampText = QStringLiteral("TERRAIN_TYPE_SWAMP\nTERRAIN_CAN_DIE\nTERRAIN_FOOD\t3\n");

TEST_F(TerrainFlagsText, OpensWithTheFlagsAndAppliesTheText) {
    click(CTerrainPage::kText);
    ASSERT_TRUE(textWindow().isOpen());
    EXPECT_TRUE(
        windowText().startsWith(QStringLiteral("TERRAIN_TYPE_GRASSLAND\nTERRAIN_FOOD\t2\n")))
        << windowText().toStdString();
    typeFlags(kSwampText);
    QCoreApplication::processEvents();
    EXPECT_TRUE(resetEnabled()) << "a change in the text marks the page";

    pressInWindow(ui::kApplyButton);
    TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
    EXPECT_EQ(messages().shown, Strings()) << "terrain reports no unknown flag";
    EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_SWAMP");
    EXPECT_EQ(grassland.canDie, 1);
    EXPECT_EQ(flagWords(grassland),
              (Strings{"TERRAIN_TYPE_SWAMP", "TERRAIN_CAN_DIE", "TERRAIN_FOOD"}));
    EXPECT_EQ(shown(CTerrainPage::kType), "TERRAIN_TYPE_SWAMP");
    EXPECT_TRUE(checked(CTerrainPage::kCanDie));
    EXPECT_TRUE(textWindow().isOpen());
    EXPECT_FALSE(resetEnabled());

    // Stepping refills the open window from the next terrain.
    page->stepRecord(false);
    EXPECT_TRUE(windowText().startsWith(QStringLiteral("TERRAIN_TYPE_PLAINS\n")));
    click(CTerrainPage::kText);
    EXPECT_FALSE(textWindow().isOpen());
}

TEST_F(TerrainFlagsText, ABoxTheUserChangedDecidesOverTheText) {
    struct Case {
        const char* name;
        bool byWindow;         // the window's Apply, else the sheet's
        const char* typedType; // null: the box is left alone
        bool clickCanDie;
        QString text;
        std::string type;
        int canDie;
    };
    const QString plain = QStringLiteral("TERRAIN_TYPE_SWAMP\nTERRAIN_FOOD\t3\n");
    const Case cases[] = {
        {"untouched boxes follow the text", true, nullptr, false, kSwampText, "TERRAIN_TYPE_SWAMP",
         1},
        {"untouched boxes, sheet Apply", false, nullptr, false, kSwampText, "TERRAIN_TYPE_SWAMP",
         1},
        {"typed type and checked box win", true, "TERRAIN_TYPE_BOG", true, plain,
         "TERRAIN_TYPE_BOG", 1},
        {"typed type and checked box, sheet Apply", false, "TERRAIN_TYPE_BOG", true, plain,
         "TERRAIN_TYPE_BOG", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        click(CTerrainPage::kText);
        typeFlags(c.text);
        if (c.typedType)
            type(CTerrainPage::kType, c.typedType);
        if (c.clickCanDie)
            click(CTerrainPage::kCanDie);
        if (c.byWindow)
            pressInWindow(ui::kApplyButton);
        else
            apply();
        TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
        EXPECT_EQ(messages().shown, Strings());
        EXPECT_EQ(grassland.terrainType, c.type);
        EXPECT_EQ(grassland.canDie, c.canDie);
        // TERRAIN_CAN_DIE stays where the text had it; inserted, it comes first.
        Strings words = {c.type, "TERRAIN_FOOD"};
        if (c.text.contains(QStringLiteral("TERRAIN_CAN_DIE")))
            words.insert(words.begin() + 1, "TERRAIN_CAN_DIE");
        else
            words.insert(words.begin(), "TERRAIN_CAN_DIE");
        EXPECT_EQ(flagWords(grassland), words);
        EXPECT_EQ(shown(CTerrainPage::kType), QString::fromStdString(c.type));
        EXPECT_FALSE(resetEnabled());
    }
}

TEST_F(TerrainFlagsText, AnApplyWhileThePageIsBehindLeavesTheTypeAndCanDieOfTheText) {
    click(CTerrainPage::kText);
    ASSERT_TRUE(sheet->setActivePage(&sheet->advancePage()));
    ASSERT_TRUE(textWindow().isOpen());
    typeFlags(kSwampText);
    pressInWindow(ui::kApplyButton);
    TerrainRecord& grassland = terrain("TERRAIN_GRASSLAND");
    EXPECT_EQ(messages().shown, Strings());
    EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_SWAMP");
    EXPECT_EQ(grassland.canDie, 1);
    EXPECT_EQ(flagWords(grassland),
              (Strings{"TERRAIN_TYPE_SWAMP", "TERRAIN_CAN_DIE", "TERRAIN_FOOD"}));
    const std::string body = writtenBody("TERRAIN_GRASSLAND");
    EXPECT_EQ(body.find("TERRAIN_GRASSLAND\t\t{\nTERRAIN_TYPE_SWAMP\n\n"), 0u) << body;
    EXPECT_NE(body.find("TERRAIN_CAN_DIE\n"), std::string::npos) << body;

    // A text without the two words takes them away; a type that would not read back as
    // the type is refused, the one before kept.
    typeFlags(QStringLiteral("\"TERRAIN_TYPE OF MUD\"\nTERRAIN_FOOD\t3\n"));
    pressInWindow(ui::kApplyButton);
    EXPECT_EQ(messages().shown, Strings{terrainTypeProblem("TERRAIN_TYPE OF MUD")});
    EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_SWAMP");
    EXPECT_EQ(grassland.canDie, 0);
    EXPECT_EQ(flagWords(grassland), (Strings{"TERRAIN_TYPE_SWAMP", "TERRAIN_FOOD"}));

    messages().shown.clear();
    typeFlags(QStringLiteral("TERRAIN_FOOD\t3\n"));
    pressInWindow(ui::kOkButton);
    EXPECT_FALSE(textWindow().isOpen());
    EXPECT_EQ(grassland.terrainType, "");
    EXPECT_EQ(flagWords(grassland), Strings{"TERRAIN_FOOD"});
    EXPECT_EQ(writtenBody("TERRAIN_GRASSLAND").find("TERRAIN_GRASSLAND\t\t{\n\n\n"), 0u);

    ASSERT_TRUE(sheet->setActivePage(page));
    EXPECT_EQ(shown(CTerrainPage::kType), "");
    EXPECT_FALSE(checked(CTerrainPage::kCanDie));
    EXPECT_EQ(messages().shown, Strings());
}

} // namespace
} // namespace velmora
