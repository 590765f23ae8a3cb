// The modeless property sheet a page owns (the unit flags sheet): it hands its pages'
// messages on to the owner after their handlers have returned, closes by its close box
// with a Cancel to the owner, keeps its pages and their state while its window is closed,
// and takes input while the owner's window is modal.

#include "tests/ui/ui_test.h"
#include "ui/modeless_sheet.h"
#include "ui/posted_message.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Messages = std::vector<std::pair<int, int>>;

class OwnerPage : public QWidget, public ui::PostedMessageTarget {
public:
    void onPostedMessage(int message, int parameter) override {
        received.emplace_back(message, parameter);
    }
    Messages received;
};

class FlagPage : public ui::PropertyPage {
public:
    explicit FlagPage(const ui::DialogTemplate& dialog) : PropertyPage(dialog) {
        // What the flag pages do: a change and their own Apply go to the sheet.
        connect(this, &TemplateWidget::clicked, this, [this](int id) {
            ui::postMessage(sheet(), id == 1219 ? ui::kUnitFlagsFinished : ui::kChildChanged,
                            id == 1219 ? 1219 : 0);
            handled = true;
        });
    }
    void onSetActive() override { ++activations; }
    int activations = 0;
    bool handled = false;
};

// The application comes before the fixture's windows.
struct WithApplication {
    WithApplication() { test::ensureApplication(); }
};

class ModelessSheetTest : public ::testing::Test, private WithApplication {
protected:
    ModelessSheetTest() {
        owner = new OwnerPage;
        mainWindow.setLayout(new QVBoxLayout);
        mainWindow.layout()->addWidget(owner);
        sheet = new ui::ModelessSheet("Unit Flags", owner, ui::kUnitFlagsFinished);
        combat = new FlagPage(combatTemplate);
        general = new FlagPage(generalTemplate);
        sheet->addPage(combat);
        sheet->addPage(general);
    }

    const ui::DialogTemplate combatTemplate =
        test::parsedTemplate("dialog 147 \"Combat\" 150 60 page\n"
                             "check 1315 5 5 60 10 \"Land\"\n"
                             "button 1219 90 5 50 14 \"Apply\"\n");
    const ui::DialogTemplate generalTemplate =
        test::parsedTemplate("dialog 150 \"General\" 150 60 page\n"
                             "edit 1361 5 5 60 13\n");
    QDialog mainWindow;
    OwnerPage* owner = nullptr;
    ui::ModelessSheet* sheet = nullptr;
    FlagPage* combat = nullptr;
    FlagPage* general = nullptr;
};

TEST_F(ModelessSheetTest, HandsItsPagesMessagesOnToTheOwnerAfterTheirHandlers) {
    sheet->openWindow();
    combat->button(1315)->click();
    combat->button(1219)->click();
    EXPECT_TRUE(combat->handled);
    EXPECT_TRUE(owner->received.empty()) << "not while the page's handler runs";
    QApplication::processEvents(); // the sheet's turn
    QApplication::processEvents(); // the owner's turn
    EXPECT_EQ(owner->received, (Messages{{ui::kChildChanged, 0}, {ui::kUnitFlagsFinished, 1219}}));
    EXPECT_TRUE(sheet->isWindowOpen()) << "the owner decides when the window closes";
}

TEST_F(ModelessSheetTest, TheCloseBoxAndEscCloseTheWindowWithACancelToTheOwner) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "close box");
        owner->received.clear();
        sheet->openWindow();
        if (escape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            sheet->close();
        EXPECT_FALSE(sheet->isWindowOpen());
        QApplication::processEvents();
        EXPECT_EQ(owner->received, (Messages{{ui::kUnitFlagsFinished, 2}}));
    }
    sheet->openWindow();
    owner->received.clear();
    sheet->closeWindow();
    QApplication::processEvents();
    EXPECT_FALSE(sheet->isWindowOpen());
    EXPECT_TRUE(owner->received.empty()) << "the owner closing it is told nothing";
}

TEST_F(ModelessSheetTest, ClosingKeepsThePagesTheirStateAndThePageInFront) {
    sheet->openWindow();
    EXPECT_EQ(combat->activations, 1);
    sheet->tabBar()->setCurrentIndex(1);
    general->lineEdit(1361)->setText("3");
    general->setModified(true);
    sheet->closeWindow();
    general->lineEdit(1361)->setText("4"); // the owner fills pages while the window is closed
    sheet->openWindow();
    ASSERT_EQ(sheet->pageCount(), 2);
    EXPECT_EQ(sheet->page(1), general);
    EXPECT_EQ(sheet->activePage(), general);
    EXPECT_EQ(general->activations, 2) << "the page in front is activated again";
    EXPECT_EQ(combat->activations, 1);
    EXPECT_EQ(general->controlText(1361), "4");
    EXPECT_TRUE(general->isModified());
}

TEST_F(ModelessSheetTest, StaysOpenWhileItsOwnerIsBehindAnotherPageAndGoesWithIt) {
    QStackedWidget pages;
    auto* other = new QWidget;
    owner->setParent(nullptr);
    pages.addWidget(owner);
    pages.addWidget(other);
    pages.show();
    sheet->openWindow();
    pages.setCurrentWidget(other);
    EXPECT_FALSE(owner->isVisible());
    EXPECT_TRUE(sheet->isWindowOpen());

    combat->button(1315)->click(); // a message to the sheet on its way
    delete owner;                  // the sheet and its pages go with their owner
    QApplication::processEvents(); // and the message with them
}

// Clicks a check box's indicator through the window system, as a user would: that is where
// a modal window blocks the other windows.
bool clickTakenWhileModal(QDialog& modal, QWidget& window, QAbstractButton& box) {
    const bool before = box.isChecked();
    QTimer::singleShot(0, &modal, [&] {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          box.mapTo(&window, QPoint(6, box.height() / 2)));
        modal.done(0);
    });
    modal.exec();
    return box.isChecked() != before;
}

TEST_F(ModelessSheetTest, TakesInputWhileTheOwnersWindowIsModal) {
    EXPECT_TRUE(clickTakenWhileModal(mainWindow, *sheet, *combat->button(1315)));

    ui::PropertySheet stranger("Not a child", false); // no parent: blocked
    auto* page = new FlagPage(combatTemplate);
    stranger.addPage(page);
    EXPECT_FALSE(clickTakenWhileModal(mainWindow, stranger, *page->button(1315)));
}

} // namespace
} // namespace velmora
