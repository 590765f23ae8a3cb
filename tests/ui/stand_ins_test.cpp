// The Qt stand-ins the pages are written against: Windows-1252 texts, data exchange,
// posted messages and the property sheet's page changes.

#include "core/recording_messages.h"
#include "tests/ui/ui_test.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/posted_message.h"
#include "ui/property_sheet.h"
#include "ui/ui_messages.h"
#include "ui/windows1252.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <vector>

namespace velmora {
namespace {

using Strings = std::vector<std::string>;

// One string of all 256 byte values covers the whole table in a single decode and encode. The
// encode must be the exact inverse of the decode, or a text loaded and saved untouched would come
// back with other bytes.
TEST(Windows1252, EveryByteRoundTripsAndTheUnassignedOnesAreControls) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = ui::decode1252(all);
    ASSERT_EQ(text.size(), 256);
    // These five bytes have no character in Windows-1252. Each decodes to the control code of its
    // own number, which is what lets it encode back to the same byte.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(b).unicode(), b);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    std::string back;
    ASSERT_TRUE(ui::encode1252(text, back));
    EXPECT_EQ(back, all);

    // U+0080 is refused although its number fits in a byte, because byte 0x80 stands for the euro
    // sign. The leading "a" can be encoded, so an encoder that wrote to its output before checking
    // the whole text would leave "a" here instead of "kept".
    std::string untouched = "kept";
    for (char16_t outside : {char16_t(0x4E2D), char16_t(0x0080), char16_t(0x0100)}) {
        EXPECT_FALSE(ui::encode1252(QString("a") + QChar(outside), untouched));
        EXPECT_EQ(untouched, "kept");
    }
}

// Holds one widget with a control for each kind of exchange and one member for each control. A
// test changes members or controls, calls exchange in one direction and looks at the other side.
class DataExchangeTest : public ::testing::Test {
protected:
    DataExchangeTest() {
        test::ensureApplication();
        std::string error;
        EXPECT_TRUE(ui::parseTemplate("dialog 1 \"Exchange\" 200 140\n"
                                      "edit 10 5 5 60 12 label=\"Name\"\n"
                                      "edit 11 5 20 60 12 label=\"Count\"\n"
                                      "edit 12 5 35 60 12 label=\"Rate\"\n"
                                      "edit 13 5 50 60 12 label=\"Later\"\n"
                                      "check 14 5 65 60 10 \"Check\"\n"
                                      "radio 15 5 78 40 10 \"A\" first\n"
                                      "radio 16 50 78 40 10 \"B\"\n"
                                      "slider 17 100 5 60 12\n"
                                      "droplist 18 100 20 60 12 items=\"x|y|z\"\n"
                                      "list 19 100 35 60 40\n",
                                      dialog, error))
            << error;
        widget = std::make_unique<ui::TemplateWidget>(dialog);
        // The list gets its rows here, since its template line has no items; without them rows 1
        // and 2, which the tests select, would not exist.
        widget->listBox(19)->addItems({"one", "two", "three"});
    }
    // With saving false the members fill the controls; with true the controls are read into the
    // members. The order of the calls matters to the tests: the name comes before the number boxes
    // 11 and 12, and later comes after them, so a stop at a bad number shows on both sides.
    void exchange(bool saving) {
        ui::DataExchange dx(*widget, saving, messages);
        dx.text(10, name);
        dx.integer(11, count);
        dx.floating(12, rate);
        dx.integer(13, later);
        dx.check(14, checked);
        dx.radio(15, choice);
        dx.slider(17, position);
        dx.comboIndex(18, comboIndex);
        dx.listIndex(19, listIndex);
        failed = dx.failed();
    }
    // Counts as an edit: unlike the filling done by exchange, it makes the widget emit changed.
    void set(int id, const QString& text) { widget->setControlText(id, text); }

    // Must stay declared before widget, which keeps a pointer to it: members are destroyed in
    // reverse order, so the template outlives the widget.
    ui::DialogTemplate dialog;
    std::unique_ptr<ui::TemplateWidget> widget;
    RecordingMessages messages;
    std::string name = "Caf\xe9";
    int count = 7, later = 1, choice = -1, position = 0, comboIndex = 2, listIndex = 1;
    float rate = 0.1f;
    bool checked = true, failed = false;
};

TEST_F(DataExchangeTest, LoadsAndSavesEveryKindOfMember) {
    int changes = 0;
    // Connected before the first load, so a signal sent while the controls are being filled would
    // be counted.
    QObject::connect(widget.get(), &ui::TemplateWidget::changed, [&] { ++changes; });
    exchange(false);
    EXPECT_EQ(changes, 0) << "filling is not an edit";
    EXPECT_EQ(widget->controlText(10), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(widget->controlText(11), "7");
    EXPECT_EQ(widget->controlText(12), "0.1") << "six significant digits";
    // A choice of -1 leaves the whole group unchecked, for which QButtonGroup also reports -1.
    EXPECT_EQ(widget->radioGroup(15)->checkedId(), -1);
    EXPECT_EQ(widget->comboBox(18)->currentText(), "z");

    set(12, "2.5e3");
    EXPECT_EQ(changes, 1);
    set(11, " 12 ");
    // The saved choice is the button's place in its group, not its id: 16 is the second button of
    // the group that starts at 15, so choice becomes 1.
    widget->button(16)->click();
    widget->button(14)->click();
    widget->slider(17)->setValue(42);
    widget->comboBox(18)->setCurrentIndex(0);
    widget->listBox(19)->setCurrentRow(2);
    exchange(true);
    EXPECT_FALSE(failed);
    EXPECT_EQ(name, "Caf\xe9") << "an untouched text keeps its bytes";
    EXPECT_FLOAT_EQ(rate, 2500.0f);
    EXPECT_EQ(count, 12) << "blanks around a number are allowed";
    EXPECT_EQ(choice, 1);
    EXPECT_FALSE(checked);
    EXPECT_EQ(position, 42);
    EXPECT_EQ(comboIndex, 0);
    EXPECT_EQ(listIndex, 2);
    EXPECT_TRUE(messages.shown.empty());
}

// Each case puts a good change in the box before the bad one and another in the box after it, then
// saves. The first must reach its member and the second must not, with exactly one message shown.
TEST_F(DataExchangeTest, ABoxHoldingNoNumberStopsTheSavingThere) {
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // 2147483648 is one more than the largest int, so it is a number but out of range and gets the
    // message that names the limits. "12abc" and "1.5x" show that a number followed by other text
    // is not accepted as that number.
    for (const Case& c :
         {Case{11, "many", "Please enter an integer."},
          Case{11, "12abc", "Please enter an integer."},
          Case{11, "2147483648", "Please enter an integer between -2147483648 and 2147483647."},
          Case{12, "fast", "Please enter a number."}, Case{12, "1.5x", "Please enter a number."},
          Case{12, "inf", "Please enter a number."}}) {
        SCOPED_TRACE(c.text);
        // A stopped save has already changed some members, such as name to "Bistro", so each case
        // starts from fresh values. The load that follows also replaces the last case's bad text;
        // otherwise the cases for box 12 would already stop at box 11.
        count = 7, later = 1, rate = 0.1f, name = "Caf\xe9";
        exchange(false);
        messages.shown.clear();
        set(10, "Bistro");
        set(c.id, c.text);
        set(13, "99");
        exchange(true);
        EXPECT_TRUE(failed);
        EXPECT_EQ(messages.shown, Strings({c.message}));
        EXPECT_EQ(name, "Bistro") << "saved before the bad box";
        EXPECT_EQ(later, 1) << "left as it was after it";
        // The box keeps what was typed even though its member was not saved, so the user can
        // correct the bad box and save again without retyping.
        EXPECT_EQ(widget->controlText(13), "99");
    }
}

TEST_F(DataExchangeTest, TextTheFilesCannotHoldIsRefusedNamingTheCharacterAndWhy) {
    exchange(false);
    // "Name" is the label the template gives control 10.
    const std::string refused = "Cannot write this text to the game's files: Name\n";
    const struct {
        QString typed;
        std::string why;
    } cases[] = {
        {QStringLiteral("\u4e2d"), "Character 1 is U+4E2D, which Windows-1252, the character "
                                   "set of the game's files, does not have."},
        {QStringLiteral("Caf\u00e9 \u03A9mega"),
         "Character 6, after \"Caf\xe9 \", is U+03A9, which Windows-1252, the character set of "
         "the game's files, does not have."},
        // A character beyond the first plane is named by its code, not by its halves.
        {QStringLiteral("ab\U0001F600"),
         "Character 3, after \"ab\", is U+1F600, which Windows-1252, the character set of the "
         "game's files, does not have."},
        {QStringLiteral("The Temple of the Sun \u2603"),
         "Character 23, after \"... of the Sun \", is U+2603, which Windows-1252, the "
         "character set of the game's files, does not have."},
        {QStringLiteral("a\"b"), "Character 2, after \"a\", is a double quote, which a value in "
                                 "the game's files cannot hold."},
        {QStringLiteral("a\nb"),
         "Character 2, after \"a\", is a line break; this text must stay on one line."},
        // The first character that cannot be written is the one named.
        {QStringLiteral("\u20AC\u4e2d\"\n"), "Character 2, after \"\x80\", is U+4E2D, which "
                                             "Windows-1252, the character set of the game's "
                                             "files, does not have."},
    };
    // Positions count characters from 1: in "Café Ωmega" five characters come before the omega, so
    // it is number 6. A long text before the character is cut to its end, marked with dots.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.shown.clear();
        set(10, c.typed);
        exchange(true);
        EXPECT_TRUE(failed);
        EXPECT_EQ(messages.shown, Strings({refused + c.why}));
        EXPECT_EQ(name, "Caf\xe9");
    }
    // Free takes both quotes and line breaks, while Line takes quotes but refuses a break. The box
    // above refuses both.
    std::string free;
    EXPECT_TRUE(ui::encodeForFile("a \"b\"\nc", ui::TextRule::Free, free));
    EXPECT_FALSE(ui::encodeForFile("a\nb", ui::TextRule::Line, free));
    EXPECT_TRUE(ui::encodeForFile("a \"b\"", ui::TextRule::Line, free));
    // A text of several lines names the line as well.
    EXPECT_EQ(ui::unwritableTextMessage("Flags", QStringLiteral("A\nB \"C\"\nD\u03A9"),
                                        ui::TextRule::Free),
              "Cannot write this text to the game's files: Flags\nLine 3, character 2, after "
              "\"D\", is U+03A9, which Windows-1252, the character set of the game's files, does "
              "not have.");
}

// Reading drops the blanks and tabs around every value of a rule file; a value stored with
// them would be written once and read back as another, so the second write would differ.
TEST_F(DataExchangeTest, AValueIsStoredWithoutTheBlanksReadingWouldDrop) {
    // Fills the other boxes with valid values first, so that the saves below do not stop at a
    // number box.
    exchange(false);
    const struct {
        QString typed;
        std::string stored;
    } cases[] = {{QStringLiteral(" 7 x "), "7 x"},
                 {QStringLiteral("\tCaf\u00e9\t "), "Caf\xe9"},
                 {QStringLiteral("   "), ""},
                 {QStringLiteral("a  b"), "a  b"}};
    for (const auto& c : cases) {
        set(10, c.typed);
        exchange(true);
        EXPECT_FALSE(failed);
        EXPECT_EQ(name, c.stored) << c.typed.toStdString();
    }
    // The Line rule keeps outer blanks, unlike the box saved above.
    std::string line;
    EXPECT_TRUE(ui::encodeForFile(QStringLiteral(" a "), ui::TextRule::Line, line));
    EXPECT_EQ(line, " a ");
}

class Recorder : public QObject, public ui::PostedMessageTarget {
public:
    void onPostedMessage(int message, int parameter) override {
        received.push_back({message, parameter});
    }
    std::vector<std::pair<int, int>> received;
};

TEST(PostedMessages, ArriveAfterTheHandlerInOrderAndNeverAtAGoneTarget) {
    test::ensureApplication();
    Recorder recorder;
    ui::postMessage(&recorder, ui::kTextDialogFinished, 1219);
    ui::postMessage(&recorder, ui::kChildChanged);
    EXPECT_TRUE(recorder.received.empty()) << "not while the posting handler runs";
    QCoreApplication::processEvents();
    // Compared with plain numbers rather than the constants, so a change of either constant's
    // value fails here. A message posted without a parameter arrives with 0.
    EXPECT_EQ(recorder.received, (std::vector<std::pair<int, int>>{{0x0405, 1219}, {0x0406, 0}}));

    auto* gone = new Recorder;
    ui::postMessage(gone, ui::kChildChanged);
    delete gone;
    QCoreApplication::processEvents(); // nothing to deliver to, and no crash
}

// Counts the sheet's calls and lets the test decide, through mayLeave, whether the page may be
// left. onApply clears the modified mark itself.
class CountingPage : public ui::PropertyPage {
public:
    explicit CountingPage(const ui::DialogTemplate& dialog) : PropertyPage(dialog) {}
    void onSetActive() override { ++activations; }
    bool onKillActive() override { return mayLeave; }
    bool onApply() override {
        ++applied;
        setModified(false);
        return true;
    }
    int activations = 0, applied = 0;
    bool mayLeave = true;
};

TEST(PropertySheet, PagesChangeOnlyWhenTheFrontPageLetsGoAndOnlyModifiedPagesApply) {
    test::ensureApplication();
    // Both templates are declared before the sheet so that they outlive it and the pages, which
    // keep pointers to them.
    const ui::DialogTemplate one = test::parsedTemplate("dialog 1 \"One\" 100 40 page\n"
                                                        "edit 10 5 5 60 12\n");
    const ui::DialogTemplate two = test::parsedTemplate("dialog 2 \"Two\" 100 40 page\n"
                                                        "check 20 5 5 60 10 \"Check\"\n");
    ui::PropertySheet sheet("Sheet", true);
    auto* first = new CountingPage(one);
    auto* second = new CountingPage(two);
    sheet.addPage(first);
    sheet.addPage(second);
    sheet.prepare();
    EXPECT_EQ(sheet.activePage(), first);
    EXPECT_EQ(first->activations, 1);

    first->mayLeave = false;
    // The tab bar has already moved to 1 when the page refuses, so the sheet has to set it back to
    // 0, or the tab in front would not match the page shown.
    sheet.tabBar()->setCurrentIndex(1);
    EXPECT_EQ(sheet.activePage(), first);
    EXPECT_EQ(sheet.tabBar()->currentIndex(), 0);
    first->mayLeave = true;
    sheet.tabBar()->setCurrentIndex(1);
    EXPECT_EQ(sheet.activePage(), second);
    EXPECT_EQ(second->activations, 1);

    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    second->setModified(true);
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    // OK applies only the page marked as modified, then ends the sheet with result 1. The first
    // page was active earlier but never marked, so it is not applied.
    sheet.pressOK();
    EXPECT_EQ(first->applied, 0);
    EXPECT_EQ(second->applied, 1);
    EXPECT_EQ(sheet.result(), 1);
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

// Enter answers a question with its default button: Yes where going on is harmless, No
// where Yes would throw work away or overwrite it.
TEST(MessageBoxes, RiskyQuestionsDefaultToNo) {
    test::ensureApplication();
    std::vector<QString> defaults;
    // Answers each box in place of a user by returning its default button, as pressing Enter
    // would. A box without a default is recorded as an empty text, which fails the comparisons
    // below.
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        defaults.push_back(box.defaultButton() ? box.defaultButton()->text() : QString());
        return static_cast<int>(box.standardButton(box.defaultButton()));
    });
    ui::UiMessages messages;
    EXPECT_TRUE(messages.ask("Apply changes?"));
    EXPECT_FALSE(messages.askRisky("Quit without writing your changes?"));
    ASSERT_EQ(defaults.size(), 2u);
    // Button texts may carry an ampersand that marks the shortcut letter, so it is removed before
    // comparing.
    EXPECT_EQ(defaults[0].remove('&'), "Yes");
    EXPECT_EQ(defaults[1].remove('&'), "No");
}

TEST(DropDownLists, OpenAtMostSixteenLinesTallWhateverTheirLength) {
    test::ensureApplication();
    ui::DialogTemplate dialog;
    std::string error;
    ASSERT_TRUE(ui::parseTemplate("dialog 1 \"Lists\" 200 100\n"
                                  "droplist 10 5 5 120 14\n"
                                  "combo 11 5 25 120 14\n",
                                  dialog, error))
        << error;
    ui::TemplateWidget widget(dialog);
    widget.show();
    for (int id : {10, 11}) {
        QComboBox* combo = widget.comboBox(id);
        for (int i = 0; i < 300; ++i)
            combo->addItem(QStringLiteral("Record %1").arg(i));
        combo->showPopup();
        // The view's window is the whole popup, frame included, so its height may exceed sixteen
        // rows a little; the limit of 18 rows leaves room for that, while 300 entries shown in
        // full would far exceed it.
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const int row = combo->view()->sizeHintForRow(0);
        EXPECT_LE(popup->height(), 18 * row) << "control " << id;
        combo->hidePopup();
    }
}

} // namespace
} // namespace velmora
