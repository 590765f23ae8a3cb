#pragma once
// The Units page in front of the main sheet over the small installation, driven by
// control id: the fixture of the page's tests.

#include "editor/unit_page.h"
#include "editor/unit_sounds_dialog.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <regex>

namespace velmora::test {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Replaces the first match of pattern in a fixture file.
inline void replaceIn(const fs::path& file, const std::string& pattern,
                      const std::string& replacement) {
    std::string text = readBytes(file);
    std::string changed = std::regex_replace(text, std::regex(pattern), replacement,
                                             std::regex_constants::format_first_only);
    ASSERT_NE(text, changed) << pattern;
    writeBytes(file, changed);
}

// Every entry of a table as identifier, value and live flag, in list order.
inline Strings tableRows(const IdTable& table) {
    Strings rows;
    for (const TableEntry& entry : table.entries)
        rows.push_back(std::string(entry.id()) + " " + std::string(entry.value()) + " " +
                       std::to_string(entry.live));
    return rows;
}

class UnitPageTest : public ::testing::Test {
protected:
    // requireLoaded false: a load that stopped half way is what the test is about.
    void open(const std::function<void(const fs::path&)>& vary = {}, bool requireLoaded = true) {
        install = std::make_unique<LoadedInstallation>(vary);
        if (requireLoaded) {
            ASSERT_TRUE(install->loaded)
                << (install->messages.shown.empty() ? "" : install->messages.shown.back());
        }
        sheet = std::make_unique<CVelmoraSheet>(*install->session);
        sheet->prepare();
        page = &sheet->unitPage();
        ASSERT_TRUE(sheet->setActivePage(page));
        install->messages.shown.clear();
    }
    RuleSet& rules() { return *install->rules; }
    StringTable& tables() { return rules().names; }
    RecordingMessages& messages() { return install->messages; }
    UnitRecord& unit(const std::string& id) {
        UnitRecord* found = rules().units.find(id, true);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    UnitRecord& shownUnit() { return static_cast<UnitRecord&>(*page->currentRecord()); }
    void type(int id, const QString& text) { page->lineEdit(id)->setText(text); }
    void click(int id) { page->button(id)->click(); }
    QString shown(int id) const { return page->controlText(id); }
    bool enabled(int id) const { return page->isControlEnabled(id); }
    bool marked() const { return page->isModified() && enabled(pageid::kReset); }
    void stepDown() { page->spin(pageid::kSpin)->downArrow()->click(); }
    void showUnit(const std::string& id) {
        while (page->currentRecord()->identifier() != id)
            stepDown();
    }
    static void deliver() { QCoreApplication::processEvents(); }

    // The flags text window of the page.
    CFlagsTextDialog& text() { return page->flagsTextDialog(); }
    QString flagsShown() { return text().form().controlText(CFlagsTextDialog::kText); }
    void typeFlags(const QString& typed) {
        QPlainTextEdit* edit = text().form().textEdit(CFlagsTextDialog::kText);
        edit->selectAll();
        edit->insertPlainText(typed);
        deliver();
    }

    std::unique_ptr<LoadedInstallation> install;
    std::unique_ptr<CVelmoraSheet> sheet;
    CUnitPage* page = nullptr;
};

} // namespace velmora::test
