// A template dialog as the child window of an owner: what it posts for each thing the
// user does, what filling and storing leave behind, and its window built anew on every
// opening while the object lives on.

#include "gui_test.h"
#include "ui/child_window.h"
#include "ui/posted_message.h"
#include "ui/template_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Posted = std::vector<std::pair<int, int>>;
constexpr int kFinished = ui::kUserMessage + 50;
constexpr int kText = 1080;

class RecordingOwner : public QObject, public ui::PostedMessageTarget {
public:
    void onPostedMessage(int message, int parameter) override {
        received.emplace_back(message, parameter);
    }
    Posted received;
};

// The Great Library text dialog's template (a text, two lists and two buttons of its own)
// as a child window that fills its text from shown and stores it into stored.
class NoteWindow : public ui::TemplateDialog {
public:
    explicit NoteWindow(QObject& owner) : TemplateDialog(144, owner, kFinished) {}
    QString shown = QStringLiteral("as filled");
    QString stored;
    bool refuse = false;

protected:
    void onFill() override { form().setControlText(kText, shown); }
    bool onStore() override {
        if (refuse)
            return false;
        stored = form().controlText(kText);
        return true;
    }
};

class ChildWindowTest : public ::testing::Test {
protected:
    Posted delivered() {
        QCoreApplication::processEvents();
        return std::exchange(owner.received, {});
    }
    void type(const QString& text) { window.form().textEdit(kText)->setPlainText(text); }

    bool application_ = (test::ensureApplication(), true); // before any widget
    RecordingOwner owner;
    NoteWindow window{owner};
};

TEST_F(ChildWindowTest, TheWindowExistsFromOpeningToClosing) {
    EXPECT_FALSE(window.isOpen());
    QWidget parent;
    window.openWindow(&parent);
    ASSERT_TRUE(window.isOpen());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), &parent);
    EXPECT_EQ(window.windowTitle(), "Great Library Text");
    window.fill();
    EXPECT_EQ(window.form().controlText(kText), "as filled");
    EXPECT_EQ(delivered(), Posted{}) << "filling is no change";
    EXPECT_FALSE(window.holdsEdits());

    type("typed");
    window.closeWindow();
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_FALSE(window.holdsEdits()) << "what it held went with the window";

    window.openWindow(&parent);
    EXPECT_EQ(window.form().controlText(kText), "") << "controls built anew";
    window.closeWindow();
}

TEST_F(ChildWindowTest, EveryChangeOfTheUserIsPostedAndHeldUntilStored) {
    window.openWindow(nullptr);
    window.fill();
    const Posted changed = {{ui::kChildChanged, 0}};
    type("typed");
    EXPECT_TRUE(window.holdsEdits());
    EXPECT_EQ(delivered(), changed);
    // Its own buttons and drop-down choices are changes too: the page must not lose them
    // on OK.
    window.press(1234);
    EXPECT_EQ(delivered(), changed);
    window.form().comboBox(1235)->setCurrentIndex(2);
    Q_EMIT window.form().comboBox(1235)->activated(2);
    EXPECT_EQ(delivered(), changed);

    window.refuse = true;
    EXPECT_FALSE(window.store());
    EXPECT_TRUE(window.holdsEdits());
    window.refuse = false;
    EXPECT_TRUE(window.store());
    EXPECT_EQ(window.stored, "typed");
    EXPECT_FALSE(window.holdsEdits());

    type("again");
    window.forgetEdits();
    EXPECT_FALSE(window.holdsEdits());
    window.closeWindow();
}

TEST_F(ChildWindowTest, ButtonsEscAndTheCloseBoxPostTheFinishedMessageInsteadOfEnding) {
    window.openWindow(nullptr);
    window.press(ui::kOkButton);
    window.press(ui::kCancelButton);
    window.close();
    EXPECT_TRUE(window.isOpen());
    EXPECT_TRUE(window.isVisible()) << "the owner closes it once it has acted";
    EXPECT_EQ(delivered(), (Posted{{kFinished, ui::kOkButton},
                                   {kFinished, ui::kCancelButton},
                                   {kFinished, ui::kCancelButton}}));
    EXPECT_TRUE(window.takeFinished());
    EXPECT_TRUE(window.takeFinished());
    EXPECT_TRUE(window.takeFinished());
    EXPECT_FALSE(window.takeFinished());

    // One posted by a window that has been closed since is owed to none.
    window.press(ui::kOkButton);
    window.closeWindow();
    window.openWindow(nullptr);
    EXPECT_EQ(delivered(), (Posted{{kFinished, ui::kOkButton}}));
    EXPECT_FALSE(window.takeFinished());
    window.closeWindow();
}

TEST_F(ChildWindowTest, NothingReachesAnOwnerThatIsGone) {
    auto gone = std::make_unique<RecordingOwner>();
    NoteWindow orphan(*gone);
    orphan.openWindow(nullptr);
    orphan.form().textEdit(kText)->setPlainText("typed");
    orphan.press(ui::kOkButton);
    gone.reset();
    QCoreApplication::processEvents();
    orphan.press(ui::kCancelButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(orphan.isOpen());
    orphan.closeWindow();
}

} // namespace
} // namespace velmora
