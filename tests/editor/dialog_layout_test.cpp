// Every dialog template, built at its own size: controls inside their parents, no two
// controls of one parent overlapping, every text fitting its control.

#include "gui_test.h"
#include "ui/dialog_template.h"
#include "ui/layout_check.h"
#include "ui/template_widget.h"

#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(DialogLayout, EveryTemplateFitsAtItsOwnSize) {
    test::ensureApplication();
    const std::vector<int> ids = ui::dialogTemplateIds();
    // An empty list would let the loop below pass without checking a single dialog.
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        ui::TemplateWidget widget(ui::dialogTemplate(id));
        // The layout is judged at the size the template asks for, so a widget built at any other
        // size would make the findings below meaningless.
        EXPECT_EQ(widget.size(), widget.templateSize());
        // Each problem is a non-fatal failure, so one run lists them for all dialogs, and the
        // trace tells which dialog id each belongs to.
        for (const std::string& problem : ui::layoutProblems(widget))
            ADD_FAILURE() << problem;
    }
}

TEST(DialogLayout, TheCheckFindsOverlapsOverflowAndCutTexts) {
    test::ensureApplication();
    ui::DialogTemplate broken;
    std::string error;
    // Faulty geometry still parses; only the check on the built widget finds it. With x, y, width
    // and height, button 10 covers 5..45 by 5..19 and button 11 covers 30..70 by 10..24, so they
    // share 30..45 by 10..19. Check 12 is 60 wide in a group only 50 wide, so it can't fit
    // wherever it starts.
    ASSERT_TRUE(ui::parseTemplate("dialog 1 \"Broken\" 100 60\n"
                                  "button 10 5 5 40 14 \"A\"\n"
                                  "button 11 30 10 40 14 \"B\"\n"
                                  "group @g 5 30 50 20 \"G\"\n"
                                  "check 12 8 40 60 10 \"Outside\" in=@g\n"
                                  "static - 60 5 8 8 \"A text far too long\"\n",
                                  broken, error))
        << error;
    ui::TemplateWidget widget(broken);
    const std::vector<std::string> problems = ui::layoutProblems(widget);
    // Looks for a part of any message and ignores the rest, so further findings on this template
    // don't fail the test.
    auto mentions = [&](const std::string& what) {
        for (const std::string& p : problems)
            if (p.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(mentions("control 10 overlaps dialog 1 control 11"));
    EXPECT_TRUE(mentions("control 12 reaches outside its parent"));
    EXPECT_TRUE(mentions("\"A text far too long\" is too narrow"));
}

// A slider's ticks need room of their own below it, and a box the user cannot scroll
// (disabled) must show its whole text.
TEST(DialogLayout, TheCheckFindsTicksStoodOnAndCutTextsOfDisabledBoxes) {
    test::ensureApplication();
    ui::DialogTemplate dialog;
    std::string error;
    // Slider 10 ends at 5 + 12 = 17, just where 11 starts, which leaves its ticks no room. Sliders
    // 11 and 12 end at 29 and 44, each with 3 units free before the next. Slider 13 has free space
    // below but is only 5 high.
    ASSERT_TRUE(ui::parseTemplate("dialog 1 \"Sliders\" 200 80\n"
                                  "slider 10 5 5 80 12 range=1..5 ticks=1\n"
                                  "slider 11 5 17 80 12 range=1..5 ticks=1\n"
                                  "slider 12 5 32 80 12 range=1..5 ticks=1\n"
                                  "slider 13 5 47 80 5 range=1..5 ticks=1\n"
                                  "slider 14 100 5 80 12 range=1..5\n"
                                  "edit 15 100 20 30 13 disabled\n"
                                  "edit 16 100 36 30 13 disabled\n"
                                  "edit 17 100 52 30 13\n",
                                  dialog, error))
        << error;
    ui::TemplateWidget widget(dialog);
    // Must come before the check, which depends on the text now in the box: 15 and 16 are equal in
    // size and differ only in what they hold.
    for (int id : {15, 16, 17})
        widget.lineEdit(id)->setText(id == 16 ? QStringLiteral("1")
                                              : QStringLiteral("-3.40282e+38"));
    const std::vector<std::string> problems = ui::layoutProblems(widget);
    const std::vector<std::string> expected = {
        "dialog 1 control 11 stands on the ticks of dialog 1 control 10",
        "dialog 1 control 13 is too low for its ticks",
        "dialog 1 control 15 is too narrow for its text",
    };
    for (const std::string& want : expected)
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            // Only the start of a message is compared, so its ending may change freely.
            return p.find(want) == 0;
        })) << want;
    // Three different beginnings found among exactly three problems means nothing else was
    // reported.
    EXPECT_EQ(problems.size(), expected.size()) << "sliders 11, 12 and 14 have room, and box 17 "
                                                   "can be scrolled";
}

TEST(DialogTemplate, ParsesControlsAndRefusesBrokenLines) {
    ui::DialogTemplate dialog;
    std::string error;
    ASSERT_TRUE(ui::parseTemplate("# comment\n"
                                  "dialog 7 \"Caption\" 50 40 page\n"
                                  "group @g 1 1 40 30 \"Group\"\n"
                                  "combo 1100 2 10 30 12 in=@g label=\"Branch\" items=\"A b|C\" "
                                  "disabled\n",
                                  dialog, error))
        << error;
    EXPECT_EQ(dialog.id, 7);
    EXPECT_TRUE(dialog.page);
    const ui::ControlTemplate* combo = dialog.find(1100);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->parent, "@g");
    EXPECT_EQ(combo->label, "Branch");
    // The bar separates the items and a blank inside one is kept, so "A b|C" gives two items, not
    // three.
    EXPECT_EQ(combo->items, (std::vector<std::string>{"A b", "C"}));
    EXPECT_TRUE(combo->has("disabled"));

    // Each text breaks one rule. In the repeated id case the second edit sits at 2 2, clear of the
    // first, so only the id is at fault.
    const char* broken[] = {
        "edit 1 0 0 1 1\n",                                       // no dialog line
        "dialog 1 \"x\" 10 10\nedit 1 0 0 1\n",                   // too few numbers
        "dialog 1 \"x\" 10 10\nedit 1 0 0 1 1 in=@none\n",        // unknown group
        "dialog 1 \"x\" 10 10\nedit 1 0 0 1 1\nedit 1 2 2 1 1\n", // id twice
        "dialog 1 \"x\" 10 10\nknob 1 0 0 1 1\n",                 // unknown kind
        "dialog 1 \"x 10 10\n",                                   // open quote
    };
    // The dialog filled by the good parse is reused here, and only the refusal is tested, not what
    // a failed parse leaves in it.
    for (const char* text : broken)
        EXPECT_FALSE(ui::parseTemplate(text, dialog, error)) << text;
}

} // namespace
} // namespace velmora
