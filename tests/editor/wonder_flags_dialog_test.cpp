// The Wonder Flags dialog on the Wonders page, driven by control id: every control sets
// its own flag word, Apply, OK and Cancel, the window refilled while open, the break down
// chance's two numbers, and a number it cannot take.

#include "wonder_page_fixture.h"

#include <QPlainTextEdit>

namespace velmora {
namespace {

using test::FlagEntries;
using test::WonderPageTest;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// What the first wonder of the sample, The Standing Stones, carries when loaded. Tests compare
// with it to show that nothing was stored, or that a new flag joined it.
const FlagEntries kStonesFlags = {FlagEntry("WONDER_FLAG_INC_HAPPINESS_EMPIRE", {"1"})};

// How a control is operated: a Check is clicked, an Int gets a whole number typed and a Real a
// number with a fraction.
enum class Input { Check, Int, Real };

// One row for each control, not for each flag: 1260 and 1262 carry the same word because they
// supply the two parameters of a single entry.
struct ValueControl {
    int id;
    Input input;
    const char* word;
};

// Each control of the dialog with the word it stands for, in the dialog's member order.
const ValueControl kControls[] = {
    {1257, Input::Check, "WONDER_FLAG_ALL_BOATS_DEEP_WATER"},
    {1258, Input::Check, "WONDER_FLAG_ALL_CITIZENS_CONTENT"},
    {1259, Input::Check, "WONDER_FLAG_CLOSE_EMBASSIES"},
    {1263, Input::Int, "WONDER_FLAG_DEC_CRIME_PERCENT"},
    {1264, Input::Int, "WONDER_FLAG_DEC_EMPIRE_SIZE"},
    {1265, Input::Int, "WONDER_FLAG_DECREASE_MAINTENANCE"},
    {1250, Input::Check, "WONDER_FLAG_ELIMINATE_NUKES"},
    {1266, Input::Check, "WONDER_FLAG_EMBASSIES_EVERYWHERE"},
    {1267, Input::Check, "WONDER_FLAG_EMBASSIES_EVERYWHERE_EVEN_AT_WAR"},
    {1268, Input::Check, "WONDER_FLAG_ENABLE_PARK_RANGERS"},
    {1269, Input::Check, "WONDER_FLAG_FORCEFIELD_EVERYWHERE"},
    {1251, Input::Check, "WONDER_FLAG_FREE_SLAVES"},
    {1294, Input::Check, "WONDER_FLAG_FREE_SPACE_TRANSPORT"},
    {1270, Input::Check, "WONDER_FLAG_FREE_TRADE_ROUTES"},
    {1271, Input::Check, "WONDER_FLAG_GLOBAL_RADAR"},
    {1252, Input::Real, "WONDER_FLAG_GOLD_PER_INTERNATIONAL_TRADE_ROUTE"},
    {1274, Input::Real, "WONDER_FLAG_GOLD_PER_TELEVISION"},
    {1275, Input::Real, "WONDER_FLAG_GOLD_PER_WATER_TRADE_ROUTE"},
    {1282, Input::Int, "WONDER_FLAG_INC_CONVERTED_CITIES_FEE_PERCENT"},
    {1285, Input::Int, "WONDER_FLAG_INC_HAPPINESS_EMPIRE"},
    {1284, Input::Int, "WONDER_FLAG_INC_KNOWLEDGE_PERCENT"},
    {1278, Input::Int, "WONDER_FLAG_INCREASE_BOAT_MOVEMENT"},
    {1283, Input::Int, "WONDER_FLAG_INCREASE_CATHEDRALS"},
    {1276, Input::Int, "WONDER_FLAG_INCREASE_FOOD_ALL_CITIES"},
    {1280, Input::Int, "WONDER_FLAG_INCREASE_HP"},
    {1281, Input::Int, "WONDER_FLAG_INCREASE_PRODUCTION"},
    {1277, Input::Int, "WONDER_FLAG_INCREASE_REGARD"},
    {1295, Input::Int, "WONDER_FLAG_INCREASE_SCIENTISTS"},
    {1279, Input::Int, "WONDER_FLAG_INCREASE_SPECIALISTS"},
    {1296, Input::Int, "WONDER_FLAG_MULTIPLY_TRADE_ROUTES"},
    {1286, Input::Check, "WONDER_FLAG_NO_POLLUTION_UNHAPPINESS"},
    {1287, Input::Real, "WONDER_FLAG_OTHER_CIV_RANDOM_ADVANCE_CHANCE"},
    {1288, Input::Int, "WONDER_FLAG_OVERCROWDING_REDUCTION"},
    {1253, Input::Int, "WONDER_FLAG_POLLUTERS_TO_PARKS"},
    {1289, Input::Check, "WONDER_FLAG_PROTECT_FROM_BIOLOGICAL_WARFARE"},
    {1290, Input::Real, "WONDER_FLAG_RANDOM_ADVANCE_CHANCE"},
    {1254, Input::Real, "WONDER_FLAG_REDUCE_WORLD_POLLUTION"},
    {1291, Input::Check, "WONDER_FLAG_REFORM_CITIES"},
    {1255, Input::Check, "WONDER_FLAG_REVOLTING_CITIES_JOIN_PLAYER"},
    {1292, Input::Check, "WONDER_FLAG_SPIES_EVERYWHERE"},
    {1293, Input::Int, "WONDER_FLAG_TEMPORARY_FULL_HAPPINESS"},
    {1256, Input::Check, "WONDER_FLAG_WORMHOLE_DETECTOR"},
    {1260, Input::Real, "WONDER_FLAG_BREAK_DOWN_CHANCE"},
    {1262, Input::Int, "WONDER_FLAG_BREAK_DOWN_CHANCE"},
    {1297, Input::Check, "WONDER_FLAG_PREVENT_CONVERSION"},
    {1298, Input::Int, "WONDER_FLAG_REDUCE_READINESS_COST"},
};

// The table above and the dialog's kValueIds must list the same ids in the same order. A value
// added to the dialog needs its row at the same position here. The sizes are compared first
// because the loop indexes both.
TEST_F(WonderPageTest, FlagsDialogMembersFollowTheValueOrder) {
    ASSERT_EQ(std::size(kControls), CWonderFlagsDialog::kValueIds.size());
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        EXPECT_EQ(CWonderFlagsDialog::kValueIds[i], kControls[i].id) << "member " << i;
}

// Every value needs a control in the dialog's template, and one of a kind that can hold it, so
// that for example a number is not bound to a check box. The count catches a value that was left
// unbound.
TEST_F(WonderPageTest, FlagsDialogBindsEveryValueToAFittingControlOfItsTemplate) {
    open();
    const ui::DialogTemplate& layout = ui::dialogTemplate(CWonderFlagsDialog::kDialogId);
    const std::vector<ui::BoundControl> bound = page->flagsDialog().boundControls();
    ASSERT_EQ(bound.size(), std::size(kControls));
    for (const ui::BoundControl& control : bound) {
        const ui::ControlTemplate* found = layout.find(control.id);
        ASSERT_NE(found, nullptr) << "no control " << control.id;
        EXPECT_TRUE(ui::fieldFitsControl(control.kind, found->kind)) << control.id;
    }
}

// Each round begins with a wonder without flags, operates one control and applies. Comparing the
// whole flag list, not just looking for the word, also shows that no other control wrote anything.
TEST_F(WonderPageTest, EachControlSetsItsOwnFlagWord) {
    open();
    click(CWonderPage::kVisual);
    ASSERT_TRUE(flags().isOpen());
    for (const ValueControl& control : kControls) {
        SCOPED_TRACE(control.id);
        // Cleared in the record behind the window's back, so the window still shows the previous
        // round's value until the reset refills it.
        wonder(0).flags.clear();
        page->onReset(); // the open window is filled again from the flagless wonder
        std::vector<std::string> params;
        switch (control.input) {
        case Input::Check:
            flagsForm().button(control.id)->click();
            break;
        case Input::Int:
            typeFlag(control.id, "4");
            params = {"4"};
            break;
        case Input::Real:
            typeFlag(control.id, "2.5");
            params = {"2.5"};
            break;
        }
        // The two break down controls share one entry, and the one left alone still writes its
        // zero. Typing 2.5 in 1260 gives 2.500 and 0; typing 4 in 1262 gives 0.000 and 4. The
        // other Real controls write 2.5 as it was typed, without padding to three decimals.
        if (control.id == 1260)
            params = {"2.500", "0"};
        else if (control.id == 1262)
            params = {"0.000", "4"};
        pressFlags(ui::kApplyButton);
        EXPECT_EQ(wonder(0).flags, FlagEntries({FlagEntry(control.word, params)}));
    }
    // None of the values typed in the rounds above led to a warning or a refusal.
    EXPECT_TRUE(messages().shown.empty());
}

// Keeps both flag windows open side by side, since each has to follow what the other stores as
// well as the step to another wonder.
TEST_F(WonderPageTest, FlagsDialogIsRefilledWhileOpen) {
    open();
    click(CWonderPage::kVisual);
    click(CWonderPage::kText);
    ASSERT_TRUE(flags().isOpen());
    EXPECT_EQ(flags().windowTitle(), "Wonder Flags");
    EXPECT_EQ(flagsForm().controlText(1285), "1");
    EXPECT_FALSE(flagChecked(1266));
    EXPECT_FALSE(flagsForm().isControlEnabled(ui::kApplyButton));
    // The page hears of a change in the window through a posted message. Without delivering it
    // first, the check below would pass even if filling had sent one.
    deliver();
    EXPECT_FALSE(pageMarked()) << "filling the window is no change";

    flagsForm().button(1266)->click(); // Embassies Everywhere
    EXPECT_TRUE(flagsForm().isControlEnabled(ui::kApplyButton));
    deliver();
    EXPECT_TRUE(pageMarked());
    pressFlags(ui::kApplyButton);
    // The new flag comes before the one that was already there: entries are written in the
    // dialog's value order, where Embassies Everywhere precedes the happiness flag, not in the
    // order they were set.
    EXPECT_EQ(wonder(0).flags,
              FlagEntries({FlagEntry("WONDER_FLAG_EMBASSIES_EVERYWHERE", {}), kStonesFlags[0]}));
    ASSERT_TRUE(flags().isOpen()) << "Apply keeps it open";
    EXPECT_TRUE(flagChecked(1266));
    EXPECT_FALSE(flagsForm().isControlEnabled(ui::kApplyButton));
    EXPECT_EQ(page->flagsText().form().controlText(CFlagsTextDialog::kText),
              "WONDER_FLAG_EMBASSIES_EVERYWHERE\nWONDER_FLAG_INC_HAPPINESS_EMPIRE\t1\n")
        << "the text window shows what the visual one stored";
    EXPECT_FALSE(pageMarked());

    // Stepping refills the window from the Great Granary: its food flag shows 10, and number boxes
    // whose flag is absent show 0, not an empty text.
    spinDown();
    EXPECT_EQ(shown(pageid::kIdentifier), "WONDER_GREAT_GRANARY");
    EXPECT_FALSE(flagChecked(1266));
    EXPECT_EQ(flagsForm().controlText(1276), "10");
    EXPECT_EQ(flagsForm().controlText(1285), "0");

    // A text applied fills the visual window again.
    QPlainTextEdit* text = page->flagsText().form().textEdit(CFlagsTextDialog::kText);
    // The text replaces the wonder's flags as a whole, so the granary's food bonus is gone and its
    // box falls back to 0 below.
    text->setPlainText("WONDER_FLAG_GLOBAL_RADAR\n");
    page->flagsText().press(ui::kApplyButton);
    deliver();
    EXPECT_TRUE(flagChecked(1271));
    EXPECT_EQ(flagsForm().controlText(1276), "0");

    click(CWonderPage::kVisual);
    EXPECT_FALSE(flags().isOpen()) << "Visual... again closes it";
}

// open() loads a fresh installation for each button, so what OK stored is not there when Cancel is
// tried.
TEST_F(WonderPageTest, OkStoresAndClosesCancelChangesNothing) {
    for (int button : {ui::kOkButton, ui::kCancelButton}) {
        SCOPED_TRACE(button);
        open();
        click(CWonderPage::kVisual);
        typeFlag(1280, "3"); // Hit Points
        pressFlags(button);
        EXPECT_FALSE(flags().isOpen());
        const bool ok = button == ui::kOkButton;
        // The wonder starts with one flag. OK adds the hit points as a second one and marks the
        // session changed; after Cancel the one flag, the zero and the unchanged session remain.
        EXPECT_EQ(wonder(0).flags.size(), ok ? 2u : 1u);
        EXPECT_EQ(wonder(0).increaseHp, ok ? 3 : 0);
        EXPECT_EQ(install->session->changed, ok);
    }
}

// The entry exists as long as either number is not zero, and disappears only when both are. Its
// chance is held and written with three decimals, so 0.25 becomes 0.250.
TEST_F(WonderPageTest, BreakdownIsWrittenWithThreeDecimalsAndGoesWhenBothAreCleared) {
    open();
    click(CWonderPage::kVisual);
    typeFlag(1260, "0.25");
    typeFlag(1262, "3");
    pressFlags(ui::kApplyButton);
    const FlagEntry breakdown("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.250", "3"});
    EXPECT_EQ(wonder(0).flags, FlagEntries({kStonesFlags[0], breakdown}));
    const auto file = install->root() / "Wonder.txt";
    ASSERT_EQ(rules().wonders.writeWonderFile(file.string()), 1);
    // Compared as raw bytes, to pin the layout of the line: space, tab, space between the parts,
    // the same after the last one, and CR LF at both ends. The leading line end makes sure that
    // the flag starts its line.
    EXPECT_NE(test::readBytes(file).find("\r\nWONDER_FLAG_BREAK_DOWN_CHANCE \t 0.250 \t 3 \t \r\n"),
              std::string::npos);

    // An empty box and one holding only a blank both count as zero and are not refused like other
    // text that is no number. After Apply the boxes show that zero.
    typeFlag(1260, "");
    typeFlag(1262, " ");
    pressFlags(ui::kApplyButton);
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
    EXPECT_EQ(flagsForm().controlText(1260), "0");
    EXPECT_EQ(flagsForm().controlText(1262), "0");
    EXPECT_TRUE(messages().shown.empty());
}

// Apply takes all of the window or nothing: the ticked box is a valid change, yet it is not stored
// either when one number fails.
TEST_F(WonderPageTest, ANumberItCannotTakeKeepsTheWindowOpenWithNothingStored) {
    open();
    click(CWonderPage::kVisual);
    flagsForm().button(1292)->click(); // Spies Everywhere
    typeFlag(1280, "many");
    pressFlags(ui::kApplyButton);
    EXPECT_EQ(messages().shown, Strings({"Please enter an integer."}));
    EXPECT_EQ(wonder(0).flags, kStonesFlags);
    EXPECT_EQ(wonder(0).spiesEverywhere, 0);
    ASSERT_TRUE(flags().isOpen());
    // The refused text stays as typed and Apply stays enabled, so the user can correct it and try
    // again without losing the other changes.
    EXPECT_EQ(flagsForm().controlText(1280), "many");
    EXPECT_TRUE(flagsForm().isControlEnabled(ui::kApplyButton));
}

TEST_F(WonderPageTest, UnknownFlagsAreReportedWhenTheWindowIsFilled) {
    // The sample's only flag of the first wonder is swapped for an unknown word before the rule
    // set is loaded.
    open([](const fs::path& root) {
        test::edit(root / "ctp_data/gamedata/english/Wonder.txt",
                   "WONDER_FLAG_INC_HAPPINESS_EMPIRE \t 1", "WONDER_FLAG_UNHEARD_OF \t 1");
    });
    // Whatever was reported up to here is dropped, so the warning below can only come from filling
    // the window.
    messages().shown.clear();
    click(CWonderPage::kVisual);
    EXPECT_EQ(messages().shown, Strings({"Warning:\nSome flags were not recognized"}));
    EXPECT_EQ(flagsForm().controlText(1285), "0");
    // The unknown flag has no control to appear in, but merely opening the window leaves it in the
    // record with its parameter.
    EXPECT_EQ(wonder(0).flags, FlagEntries({FlagEntry("WONDER_FLAG_UNHEARD_OF", {"1"})}))
        << "showing them changes nothing";
}

} // namespace
} // namespace velmora
