// The template syntax of the controls the record pages need beyond the Advances page:
// ranges, ticks, buddies, lists of several selections and texts of two lines.

#include "tests/ui/ui_test.h"
#include "ui/dialog_template.h"
#include "ui/layout_check.h"
#include "ui/template_widget.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The parsed controls are looked up by id and their fields compared, so each key is checked apart
// from any widget. Spin 11 names edit 12 one line before that edit is declared, so a buddy id
// cannot be settled while its own line is being read.
TEST(TemplateSyntax, ReadsRangesTicksBuddiesAndSeveralSelections) {
    const ui::DialogTemplate dialog =
        test::parsedTemplate("dialog 1 \"Keys\" 200 100\n"
                             "slider 10 5 5 80 15 range=-2..2 ticks=1\n"
                             "spin 11 90 5 10 13 buddy=12 range=0..100\n"
                             "edit 12 100 5 40 13\n"
                             "spin 13 150 5 10 13\n"
                             "list 14 5 30 80 60 multiple sorted\n");
    const ui::ControlTemplate& slider = *dialog.find(10);
    EXPECT_EQ(slider.minimum, -2);
    EXPECT_EQ(slider.maximum, 2);
    EXPECT_EQ(slider.tickFrequency, 1);
    const ui::ControlTemplate& upDown = *dialog.find(11);
    EXPECT_EQ(upDown.buddy, 12) << "a buddy may come after its up-down";
    EXPECT_EQ(upDown.maximum, 100);
    // Without a buddy key the field holds -1, which keeps "none" apart from a real control id.
    EXPECT_EQ(dialog.find(13)->buddy, -1);
    EXPECT_TRUE(dialog.find(14)->has("multiple"));
}

// Every case is one otherwise well-formed dialog with a single fault, so the reported error can
// only come from the appended line.
TEST(TemplateSyntax, RefusesKeysOfTheWrongKindAndBrokenValues) {
    // The shared start supplies the buddy candidates: 12 is a one-line edit, 15 a multiline edit
    // and 16 a check box. Only 12 would be accepted, and 99 in the cases below matches no control
    // at all.
    const std::string head = "dialog 1 \"x\" 100 100\nedit 12 0 0 10 10\n"
                             "edit 15 0 20 10 30 multiline\ncheck 16 0 60 10 10 \"c\"\n";
    struct Case {
        const char* line;
        const char* why;
    };
    // The first three cases put a key on a kind of control that does not take it; the rest use a
    // permitted key with a bad value. A range needs both ends joined by ".." in rising order, so
    // 5..1, 1-5 and ..5 all fail.
    const Case cases[] = {
        {"edit 20 20 0 10 10 range=0..5\n", "unknown key range"},
        {"spin 20 20 0 10 10 ticks=1\n", "unknown key ticks"},
        {"slider 20 20 0 10 10 buddy=12\n", "unknown key buddy"},
        {"slider 20 20 0 10 10 range=5..1\n", "bad range 5..1"},
        {"slider 20 20 0 10 10 range=1-5\n", "bad range 1-5"},
        {"slider 20 20 0 10 10 range=..5\n", "bad range ..5"},
        {"slider 20 20 0 10 10 ticks=-1\n", "bad tick frequency -1"},
        {"spin 20 20 0 10 10 buddy=x\n", "bad buddy id x"},
        {"spin 20 20 0 10 10 buddy=99\n", "buddy 99 of up-down 20 is no one-line edit"},
        {"spin 20 20 0 10 10 buddy=15\n", "buddy 15 of up-down 20 is no one-line edit"},
        {"spin 20 20 0 10 10 buddy=16\n", "buddy 16 of up-down 20 is no one-line edit"},
        {"edit 20 20 0 10 10 follow=width\n", "follow=width: size or corner expected"},
        {"group @g 0 0 50 50 \"g\"\nedit 20 5 5 10 10 in=@g follow=size\n",
         "control 20 follows the dialog from inside @g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ui::DialogTemplate dialog;
        std::string error;
        EXPECT_FALSE(ui::parseTemplate(head + c.line, dialog, error));
        // The reason is searched for within the message, so text around it may change without
        // breaking the test.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(TemplateSyntax, EscapesInQuotedTexts) {
    // C++ unescapes these literals first. The parser receives a backslash and an n in button 10,
    // which become a line break, but two backslashes and an n in static 11, which become one
    // backslash and a plain n. The doubled ampersand passes through unchanged.
    const ui::DialogTemplate dialog =
        test::parsedTemplate("dialog 1 \"x\" 100 100\n"
                             "button 10 0 0 60 20 \"    War  &&\\nHappiness...\"\n"
                             "static 11 0 30 60 8 \"a \\\"b\\\" c\\\\n\"\n");
    EXPECT_EQ(dialog.find(10)->text, "    War  &&\nHappiness...");
    EXPECT_EQ(dialog.find(11)->text, "a \"b\" c\\n") << "an escaped backslash is no line break";
}

class TwoLineButtonTest : public ::testing::Test {
protected:
    // Qt needs an application object before any widget is constructed.
    TwoLineButtonTest() { test::ensureApplication(); }

    // Replaces the dialog member on each call, so a widget built from it earlier should be gone by
    // then.
    std::vector<std::string> problems(const std::string& button) {
        dialog = test::parsedTemplate("dialog 1 \"Governments\" 200 60\n" + button);
        ui::TemplateWidget widget(dialog);
        return ui::layoutProblems(widget);
    }

    ui::DialogTemplate dialog;
};

TEST_F(TwoLineButtonTest, ShowsBothLinesAndTheLayoutCheckMeasuresThem) {
    // The label carries its own template quotes, so it can be pasted straight into a control line.
    const char* label = "\"    War  &&\\nHappiness...\"";
    {
        // The inner block destroys this widget before problems() assigns dialog again.
        dialog = test::parsedTemplate(std::string("dialog 1 \"x\" 100 60\nbutton 10 5 5 60 22 ") +
                                      label + "\n");
        ui::TemplateWidget widget(dialog);
        QPushButton* button = widget.pushButton(10);
        EXPECT_EQ(button->text(), "    War  &&\nHappiness...");
        EXPECT_GE(button->sizeHint().height(), 2 * button->fontMetrics().height());
    }

    EXPECT_EQ(problems(std::string("button 10 5 5 60 22 ") + label + "\n"),
              std::vector<std::string>{});
    // Same width and label as the passing button, with the height cut from 22 to 12, so only the
    // height can be reported.
    const std::vector<std::string> low =
        problems(std::string("button 10 5 5 60 12 ") + label + "\n");
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0], "dialog 1 control 10 is too low for its text");
    EXPECT_EQ(problems("button 10 5 5 40 22 \"Short\\nA second line far too long\"\n").size(), 1u)
        << "the widest line counts";
    EXPECT_EQ(problems("button 10 5 5 40 22 \"A && B\\nC\"\n"), std::vector<std::string>{});
}

} // namespace
} // namespace velmora
