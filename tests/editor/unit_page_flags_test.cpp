// The Units page's flags text window: the text form of a unit's flags both ways, a word
// the flags do not know, a transport sound typed in the text, and the window following
// the unit shown.

#include "unit_page_fixture.h"

namespace velmora {
namespace {

using test::Strings;
using test::UnitPageTest;
const std::string kWarning = "Warning:\nSome flags were not recognized";

std::string writtenUnits(RuleSet& rules, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "Units_written.txt";
    EXPECT_EQ(rules.units.writeUnitFile(file.string()), 1);
    return test::readBytes(file);
}

TEST_F(UnitPageTest, TheFlagsTextShowsEachEntryAndTakesTheTypedLinesBack) {
    open();
    click(CUnitPage::kFlagsText);
    ASSERT_TRUE(text().isOpen());
    EXPECT_EQ(flagsShown(), "MOVEMENT_TYPE_LAND\nSETTLE_LAND\nBUILDING_REMOVES_A_POP\n"
                            "LAND_CITY_CAN_BUILD\nCANT_CAPTURE_CITY\n");
    // A word with three parameters, an empty line, a line of blanks, a quoted blank.
    typeFlags("INVESTIGATE_CITY\t0.5  0.25\t0.1\n\n  \t \nSETTLE_CITY_TYPE \" \"\n");
    EXPECT_TRUE(marked());
    text().press(ui::kApplyButton);
    deliver();

    UnitRecord& settler = unit("UNIT_SETTLER");
    ASSERT_EQ(settler.flags.size(), 2U);
    EXPECT_EQ(settler.flags[0], FlagEntry("INVESTIGATE_CITY", {"0.5", "0.25", "0.1"}));
    EXPECT_EQ(settler.flags[1].name, "SETTLE_CITY_TYPE");
    ASSERT_EQ(settler.flags[1].params.size(), 1U);
    EXPECT_EQ(settler.abilities.investigateCity, 1);
    EXPECT_FLOAT_EQ(settler.abilities.investigateCityKilledChance, 0.1F);
    EXPECT_EQ(settler.abilities.movementTypeLand, 0);
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_TRUE(text().isOpen());
    // Back as text: the word, a tab before each parameter; the blank quoted so that it
    // stays one parameter.
    EXPECT_EQ(flagsShown(), "INVESTIGATE_CITY\t0.5\t0.25\t0.1\nSETTLE_CITY_TYPE\t\"\"\n");
    EXPECT_FALSE(marked());

    // An unedited OK gives the same entries back.
    const std::vector<FlagEntry> before = settler.flags;
    text().press(ui::kOkButton);
    deliver();
    EXPECT_FALSE(text().isOpen());
    EXPECT_EQ(settler.flags, before);
}

TEST_F(UnitPageTest, AnUnknownWordIsReportedAndStaysInTheUnitAndItsFile) {
    open();
    click(CUnitPage::kFlagsText);
    typeFlags("FLIES_BACKWARDS\t2\nIS_TRADER\n");
    text().press(ui::kOkButton);
    deliver();
    EXPECT_EQ(messages().shown, Strings{kWarning});
    UnitRecord& settler = unit("UNIT_SETTLER");
    EXPECT_EQ(settler.flags, (std::vector<FlagEntry>{FlagEntry("FLIES_BACKWARDS", {"2"}),
                                                     FlagEntry("IS_TRADER")}));
    EXPECT_EQ(settler.abilities.isTrader, 1);
    const std::string file = writtenUnits(rules(), install->root());
    EXPECT_NE(file.find("FLIES_BACKWARDS \t 2 \t \r\nIS_TRADER \t \r\n}"), std::string::npos);
}

TEST_F(UnitPageTest, ATransportSoundTypedInTheTextReachesTheUnit) {
    open();
    click(CUnitPage::kFlagsText);
    typeFlags("TRANSPORT_CAPACITY\t2\nSOUND_ID_TRANSPORT_LOAD\tSOUND_ID_LOST\n");
    text().press(ui::kOkButton);
    deliver();
    EXPECT_TRUE(messages().shown.empty());
    UnitRecord& settler = unit("UNIT_SETTLER");
    EXPECT_EQ(settler.abilities.transportCapacity, 2);
    ASSERT_NE(settler.abilities.transportSounds[0], nullptr);
    ASSERT_NE(settler.abilities.transportSounds[1], nullptr);
    EXPECT_EQ(settler.abilities.transportSounds[0]->id(), "SOUND_ID_TRANSPORT_LOAD");
    EXPECT_EQ(settler.abilities.transportSounds[1]->id(), "SOUND_ID_NONE") << "a missing sound";
    EXPECT_EQ(rules().units.referencedAtMostOnce("SOUND_ID_TRANSPORT_LOAD", 0, false), 1);
    // What the flags sheet's rebuilding of the entries would write reads back the same.
    const std::vector<FlagEntry> built = buildFlags(settler.abilities);
    const auto line = std::find_if(built.begin(), built.end(), [](const FlagEntry& e) {
        return e.name == "SOUND_ID_TRANSPORT_LOAD";
    });
    ASSERT_NE(line, built.end());
    EXPECT_EQ(line->params, (std::vector<std::string>{"SOUND_ID_NONE"}));
}

TEST_F(UnitPageTest, TheFlagsTextFollowsTheUnitShown) {
    open();
    click(CUnitPage::kFlagsText);
    stepDown();
    deliver();
    EXPECT_EQ(shown(pageid::kIdentifier), "UNIT_WARDEN");
    EXPECT_EQ(flagsShown(), "MOVEMENT_TYPE_LAND\nLAND_ATTACK\nLAND_CITY_CAN_BUILD\n");
    EXPECT_FALSE(marked());
    EXPECT_TRUE(messages().asked.empty());

    // Typed flags and a typed number are stored together by the sheet's Apply.
    typeFlags("LAND_ATTACK\n");
    type(CUnitPage::kAttack, "6");
    sheet->pressApply();
    deliver();
    EXPECT_EQ(unit("UNIT_WARDEN").flags, std::vector<FlagEntry>{FlagEntry("LAND_ATTACK")});
    EXPECT_EQ(unit("UNIT_WARDEN").attack, 6);
    EXPECT_EQ(unit("UNIT_WARDEN").abilities.movementTypeLand, 0);

    click(CUnitPage::kFlagsText);
    EXPECT_FALSE(text().isOpen()) << "Text... toggles";
}

} // namespace
} // namespace velmora
