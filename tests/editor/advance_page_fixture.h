/*
 * Loads an installation, builds the main sheet on its session and lets a test work the Advances
 * page through control ids. A test calls open() first, optionally with a function that changes the
 * files, since the other helpers reach through the page, rules or messages it sets up. Edits then
 * go in through the widgets, and results are read from the controls, the rule records and the
 * recorded messages.
 */
#pragma once
// The Advances page on the main sheet over the small installation, driven by control id:
// the fixture of the page's tests.

#include "editor/advance_page.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace velmora::test {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Replaces the first match of pattern in a fixture file.
inline void edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
    // The pattern is a regular expression, so characters such as a dot or bracket need escaping to
    // be matched literally. A pattern that changes nothing fails the test, which keeps a test from
    // running on files it believes it has altered.
    std::string text = test::readBytes(file);
    std::string changed = std::regex_replace(text, std::regex(pattern), replacement,
                                             std::regex_constants::format_first_only);
    ASSERT_NE(text, changed) << pattern;
    test::writeBytes(file, changed);
}

class AdvancePageTest : public ::testing::Test {
protected:
    void open(const std::function<void(const fs::path&)>& vary = {}) {
        install = std::make_unique<test::LoadedInstallation>(vary);
        ASSERT_TRUE(install->loaded)
            << (install->messages.shown.empty() ? "" : install->messages.shown.back());
        sheet = std::make_unique<CVelmoraSheet>(*install->session);
        sheet->prepare();
        page = &sheet->advancePage();
        // Messages from loading are dropped so that tests can compare the whole list with what
        // they caused themselves.
        install->messages.shown.clear();
    }
    RuleSet& rules() { return *install->rules; }
    RecordingMessages& messages() { return install->messages; }
    // The id must name an existing advance, because the result is a reference. Use
    // rules().advances.find directly to check that one is absent.
    AdvanceRecord& advance(const std::string& id) {
        AdvanceRecord* found = rules().advances.find(id, true);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // setText replaces the whole content and emits textChanged, though not textEdited.
    void type(int id, const QString& text) { page->lineEdit(id)->setText(text); }
    // Qt ignores click() on a disabled button, so a test that depends on the click should check
    // its effect.
    void click(int id) { page->button(id)->click(); }
    QString shown(int id) const { return page->controlText(id); }
    bool resetEnabled() const { return page->isControlEnabled(pageid::kReset); }
    void spin(bool up) {
        ui::SpinArrows* arrows = page->spin(pageid::kSpin);
        (up ? arrows->upArrow() : arrows->downArrow())->click();
    }
    QStringList items(int listId) const {
        QStringList texts;
        QListWidget* list = page->listBox(listId);
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void doubleClick(int listId, const QString& text) {
        QListWidget* list = page->listBox(listId);
        auto found = list->findItems(text, Qt::MatchExactly);
        // Exactly one line may carry the text, so this helper does not suit lists with names
        // alike.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
        Q_EMIT list->itemDoubleClicked(found.front());
    }

    // Declared before the sheet so that it is destroyed after it; the sheet is built on this
    // installation's session.
    std::unique_ptr<test::LoadedInstallation> install;
    std::unique_ptr<CVelmoraSheet> sheet;
    // Owned by the sheet, and replaced whenever open() runs again.
    CAdvancePage* page = nullptr;
};

} // namespace velmora::test
