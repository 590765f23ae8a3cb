// Enter never ends the main sheet. In every box of every page, and of every window the
// pages open, Enter is sent where the user's key goes (the focused widget): a box whose
// template names a button presses that button, anything else on a page is the page's
// Apply, and the sheet stays open; the Scenario Description dialog never comes up.

#include "editor/govern_page.h"
#include "editor/improvement_page.h"
#include "editor/record_page.h"
#include "editor/scenario_description_dialog.h"
#include "editor/terrain_page.h"
#include "editor/unit_flag_page.h"
#include "editor/unit_flag_sheet.h"
#include "editor/unit_page.h"
#include "editor/velmora_sheet.h"
#include "editor/wonder_page.h"
#include "gui_test.h"
#include "ui/modal.h"
#include "ui/template_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace velmora {
namespace {

using ui::ControlKind;

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The controls of a form that take the keyboard and leave Enter to their window: every
// box, list, check box and slider, but not push buttons (Enter presses a focused one) and
// not a multi-line box that takes Enter as a new line.
std::vector<int> enterTargets(const ui::TemplateWidget& form) {
    std::vector<int> ids;
    for (const ui::ControlTemplate& control : form.dialogTemplate().controls) {
        QWidget* widget = form.control(control.id);
        if (!widget || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        switch (control.kind) {
        case ControlKind::Edit:
            if (control.has("multiline") && control.has("wantreturn"))
                continue;
            break;
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Slider:
        case ControlKind::List:
            break;
        default:
            continue;
        }
        ids.push_back(control.id);
    }
    return ids;
}

class EnterKeyTest : public ::testing::Test {
protected:
    EnterKeyTest() : sheet(*install.session) {
        EXPECT_TRUE(install.loaded);
        sheet.prepare();
        sheet.show();
        sheet.activateWindow();
        settle();
    }
    ~EnterKeyTest() override {
        sheet.closeChildWindows(false);
        sheet.hide();
    }

    bool sheetOpen() const { return sheet.isVisible() && sheet.result() == 0; }

    // Enter in one control of a form, given to the widget the focus is on. True when the
    // control's template names a button; then that button was pressed, if it was enabled.
    bool enterIn(ui::TemplateWidget& form, int id, const std::string& where) {
        QWidget* box = form.control(id);
        box->window()->activateWindow();
        settle();
        // The offscreen platform may leave a window opened again, as a closed one goes,
        // without activation; a window manager gives it.
        if (QApplication::activeWindow() != box->window())
            QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        settle();
        QWidget* target = QApplication::focusWidget();
        EXPECT_TRUE(target && (target == box || box->isAncestorOf(target))) << where;
        if (!target)
            target = box;
        const ui::ControlTemplate* control = form.controlTemplate(id);
        QPointer<QAbstractButton> named =
            control->enterButton >= 0 ? form.button(control->enterButton) : nullptr;
        const bool enabled = named && named->isEnabled();
        int clicks = 0;
        if (named)
            QObject::connect(named, &QAbstractButton::clicked, &form, [&clicks] { ++clicks; });
        QTest::keyClick(target, Qt::Key_Return);
        settle();
        if (named)
            QObject::disconnect(named, nullptr, &form, nullptr);
        EXPECT_TRUE(sheetOpen()) << "Enter in " << where << " ended the sheet";
        EXPECT_EQ(descriptions, 0) << where;
        if (named) {
            EXPECT_EQ(clicks, enabled ? 1 : 0) << "Enter in " << where << " and its button";
        }
        return named != nullptr;
    }

    static std::string name(const ui::TemplateWidget& form, int id) {
        return form.dialogTemplate().caption + " " + std::to_string(id);
    }

    // Enter in every control of a dialog. One that Enter ended (its OK) is opened again.
    void enterInDialog(ui::TemplateDialog& dialog, const std::function<void()>& reopen) {
        for (int id : enterTargets(dialog.form())) {
            if (!dialog.isVisible())
                reopen();
            ASSERT_TRUE(dialog.isVisible()) << dialog.windowTitle().toStdString();
            if (!dialog.form().isControlEnabled(id))
                continue;
            enterIn(dialog.form(), id, name(dialog.form(), id));
            ++checked;
        }
    }

    // Enter in every control of every page of the unit flags sheet.
    void enterInSheet(CUnitFlagSheet& flags, const std::function<void()>& reopen) {
        for (int i = 0; i < flags.pageCount(); ++i) {
            if (!flags.isVisible())
                reopen();
            flags.setActivePage(i);
            settle();
            ui::PropertyPage& page = *flags.page(i);
            for (int id : enterTargets(page)) {
                if (!flags.isVisible())
                    reopen();
                if (!page.isControlEnabled(id) || !page.control(id)->isVisible())
                    continue;
                // As after a change: the page's own Apply is what Enter presses.
                page.enableControl(UnitFlagPage::kApply, true);
                if (!enterIn(page, id, name(page, id))) {
                    EXPECT_FALSE(page.isControlEnabled(UnitFlagPage::kApply))
                        << "Enter in " << name(page, id) << " is the page's Apply";
                }
                ++checked;
            }
        }
    }

    // A dialog run modally from a page: checked where the user would see it, then closed.
    // What it opens in turn (a Great Library text) is closed at once.
    int onModal(QDialog& dialog) {
        if (dynamic_cast<CScenarioDescriptionDialog*>(&dialog)) {
            ++descriptions;
            return 2;
        }
        auto* templated = dynamic_cast<ui::TemplateDialog*>(&dialog);
        if (depth > 0 || !templated)
            return 2;
        ++depth;
        ++modals;
        auto show = [&dialog] {
            dialog.show();
            dialog.activateWindow();
            settle();
        };
        show();
        enterInDialog(*templated, show);
        dialog.hide();
        --depth;
        return 2;
    }

    test::LoadedInstallation install;
    CVelmoraSheet sheet;
    int descriptions = 0;
    int depth = 0;
    int modals = 0;
    int checked = 0;
};

TEST_F(EnterKeyTest, EnterInEveryBoxOfEveryPageIsItsButtonOrTheApplyAndKeepsTheSheetOpen) {
    ui::ScopedModalHook hook([this](QDialog& dialog) { return onModal(dialog); });
    int withButton = 0;
    int applied = 0;
    for (int index = 0; index < sheet.pageCount(); ++index) {
        ASSERT_TRUE(sheet.setActivePage(index));
        settle();
        ui::PropertyPage& page = *sheet.page(index);
        for (int id : enterTargets(page)) {
            // A Go may have brought another page to the front.
            sheet.setActivePage(index);
            settle();
            if (!page.isControlEnabled(id) || !page.control(id)->isVisible())
                continue;
            const ui::ControlTemplate* control = page.controlTemplate(id);
            if (control->enterButton < 0)
                page.setModified(true); // so that an Apply has something to store
            if (enterIn(page, id, name(page, id))) {
                ++withButton;
            } else {
                EXPECT_FALSE(page.isModified()) << "Enter in " << name(page, id) << " is Apply";
                ++applied;
            }
        }
        // The sheet's own OK, focused, is no exception.
        page.setModified(true);
        sheet.okButton()->setFocus();
        QTest::keyClick(sheet.okButton(), Qt::Key_Return);
        settle();
        EXPECT_TRUE(sheetOpen()) << "Enter on OK over " << page.caption().toStdString();
        EXPECT_FALSE(page.isModified()) << "Enter on OK is the Apply";
    }
    // Every page has boxes of both sorts: Find beside the name, Add beside the advances,
    // Compute beside the analysis, Go beside the transforms.
    EXPECT_GE(withButton, 6 + 2 * 4 + 8 + 2);
    EXPECT_GE(applied, 6 * 3);
}

TEST_F(EnterKeyTest, EnterInEveryBoxOfTheWindowsThePagesOpenKeepsTheSheetOpen) {
    ui::ScopedModalHook hook([this](QDialog& dialog) { return onModal(dialog); });
    const struct {
        int page;
        int opener;
    } openers[] = {
        {0, pageid::kIconFiles},
        {1, pageid::kIconFiles},
        {1, CUnitPage::kSound},
        {1, CUnitPage::kFlagsText},
        {1, CUnitPage::kFlagsVisual},
        {2, pageid::kIconFiles},
        {2, CGovernPage::kMore},
        {2, CGovernPage::kWarHappiness},
        {3, pageid::kIconFiles},
        {3, CImprovementPage::kFlagsText},
        {3, CImprovementPage::kFlagsVisual},
        {4, pageid::kIconFiles},
        {4, pageid::kFlagsText},
        {4, CWonderPage::kVisual},
        {5, pageid::kIconFiles},
        {5, pageid::kFlagsText},
    };
    for (const auto& [index, opener] : openers) {
        ASSERT_TRUE(sheet.setActivePage(index));
        settle();
        ui::PropertyPage& page = *sheet.page(index);
        const std::string where = page.caption().toStdString() + " " + std::to_string(opener);
        ASSERT_TRUE(page.isControlEnabled(opener)) << where;
        auto open = [&] {
            sheet.setActivePage(index);
            page.button(opener)->click();
            settle();
        };
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const int modalsBefore = modals;
        open();
        if (modals > modalsBefore)
            continue; // a modal dialog, checked as it ran
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w))
                window = w;
        ASSERT_NE(window, nullptr) << where << " opened nothing";
        if (auto* dialog = dynamic_cast<ui::TemplateDialog*>(window)) {
            enterInDialog(*dialog, open);
        } else if (auto* flags = dynamic_cast<CUnitFlagSheet*>(window)) {
            enterInSheet(*flags, open);
            // A special action's box asks for its sound and effect in a dialog of its own.
            for (CUnitFlagSheet::Tab tab = CUnitFlagSheet::Combat; tab < CUnitFlagSheet::kTabCount;
                 tab = CUnitFlagSheet::Tab(tab + 1)) {
                UnitFlagPage& flagPage = flags->flagPage(tab);
                if (flagPage.actionBoxes().empty())
                    continue;
                flags->setActivePage(&flagPage);
                const int box = flagPage.actionBoxes().front().first;
                const int modalsThen = modals;
                flagPage.button(box)->click();
                EXPECT_EQ(modals, modalsThen + 1) << "the sound and effect dialog";
                break;
            }
        } else {
            ADD_FAILURE() << where << " opened " << window->windowTitle().toStdString();
        }
        sheet.closeChildWindows(false);
        settle();
    }
    // Icon files on every page, Sounds, More..., War & Happiness, and the effects.
    EXPECT_EQ(modals, 6 + 3 + 1);
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace velmora
