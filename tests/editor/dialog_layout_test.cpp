// Every dialog template, built at its own size: controls inside their parents, no two
// controls of one parent overlapping, every text fitting its control.

#include "gui_test.h"
#include "ui/dialog_template.h"
#include "ui/layout_check.h"
#include "ui/template_widget.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Builds a widget from each dialog template and turns each problem found by layoutProblems into a
// failure. The second test runs the same check on a template broken on purpose, since a check that
// finds nothing would let the first one pass. The third stays with parseTemplate, which turns text
// into the DialogTemplate that widgets are built from; it creates no widget and so needs no
// application.
TEST(DialogLayout, EveryTemplateFitsAtItsOwnSize) {
    test::ensureApplication();
    const std::vector<int> ids = ui::dialogTemplateIds();
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        ui::TemplateWidget widget(ui::dialogTemplate(id));
        EXPECT_EQ(widget.size(), widget.templateSize());
        for (const std::string& problem : ui::layoutProblems(widget))
            ADD_FAILURE() << problem;
    }
}

TEST(DialogLayout, TheCheckFindsOverlapsOverflowAndCutTexts) {
    test::ensureApplication();
    ui::DialogTemplate broken;
    std::string error;
    // Button 10 spans 5 to 45 across and 5 to 19 down, so button 11, starting at 30 and 10, covers
    // part of it. Check 12 is 60 wide in a group of 50, and the static text has a width of only 8.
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
    // Looks for a part of a message, so further problems or other words around it do not matter.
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

TEST(DialogTemplate, ParsesControlsAndRefusesBrokenLines) {
    ui::DialogTemplate dialog;
    std::string error;
    // One text covers a comment line, the page flag, a parent group, a label with its own key and
    // items split at the bar, with the space in "A b" kept.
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
    EXPECT_EQ(combo->items, (std::vector<std::string>{"A b", "C"}));
    EXPECT_TRUE(combo->has("disabled"));

    // Each text breaks one rule, so a wrongly accepted one points to the rule that is not
    // enforced.
    const char* broken[] = {
        "edit 1 0 0 1 1\n",                                       // no dialog line
        "dialog 1 \"x\" 10 10\nedit 1 0 0 1\n",                   // too few numbers
        "dialog 1 \"x\" 10 10\nedit 1 0 0 1 1 in=@none\n",        // unknown group
        "dialog 1 \"x\" 10 10\nedit 1 0 0 1 1\nedit 1 2 2 1 1\n", // id twice
        "dialog 1 \"x\" 10 10\nknob 1 0 0 1 1\n",                 // unknown kind
        "dialog 1 \"x 10 10\n",                                   // open quote
    };
    // The dialog parsed above is reused as the target, and only the returned result is checked.
    for (const char* text : broken)
        EXPECT_FALSE(ui::parseTemplate(text, dialog, error)) << text;
}

} // namespace
} // namespace velmora
