#pragma once
// The Terrain page in front of the main sheet over the small installation, driven by
// control id: the fixture of the page's tests.

#include "editor/advance_page.h"
#include "editor/terrain_page.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace velmora::test {

class TerrainPageTest : public ::testing::Test {
protected:
    void open(const std::function<void(const std::filesystem::path&)>& vary = {}) {
        page = nullptr;
        sheet.reset(); // before the rule set it shows
        install.reset();
        install = std::make_unique<LoadedInstallation>(vary);
        ASSERT_TRUE(install->loaded)
            << (install->messages.shown.empty() ? "" : install->messages.shown.back());
        sheet = std::make_unique<CVelmoraSheet>(*install->session);
        sheet->prepare();
        page = &sheet->terrainPage();
        ASSERT_TRUE(sheet->setActivePage(page));
        install->messages.shown.clear();
    }
    void SetUp() override { open(); }

    RuleSet& rules() { return *install->rules; }
    RecordingMessages& messages() { return install->messages; }
    TerrainRecord& terrain(const std::string& id) {
        TerrainRecord* found = rules().terrain.find(id, true);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    TerrainRecord& shownTerrain() { return static_cast<TerrainRecord&>(*page->currentRecord()); }
    AdvanceRecord& advance(const std::string& id) {
        AdvanceRecord* found = rules().advances.find(id, true);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    void type(int id, const QString& text) { page->lineEdit(id)->setText(text); }
    void click(int id) { page->button(id)->click(); }
    QString shown(int id) const { return page->controlText(id); }
    bool checked(int id) const { return page->button(id)->isChecked(); }
    bool resetEnabled() const { return page->isControlEnabled(pageid::kReset); }
    void apply() { sheet->pressApply(); }

    // The flags text window of the page, and its text typed over.
    CFlagsTextDialog& textWindow() { return page->textDialog(); }
    QString windowText() { return textWindow().form().controlText(CFlagsTextDialog::kText); }
    void typeFlags(const QString& text) {
        textWindow().form().textEdit(CFlagsTextDialog::kText)->setPlainText(text);
        QCoreApplication::processEvents(); // the posted change marks the page
    }
    void pressInWindow(int button) {
        textWindow().press(button);
        QCoreApplication::processEvents(); // the posted finished message
    }

    // terrain.txt as the writer would write the rule set now.
    std::string writtenTerrain() {
        const std::filesystem::path file = install->root() / "written_terrain.txt";
        EXPECT_EQ(rules().terrain.writeTerrainFile(file.string()), 1);
        std::string text = readBytes(file);
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at))
            text.erase(at, 1);
        return text; // with "\n" line ends, as the writer makes them
    }
    // The body of the terrain id as written, up to its closing brace.
    std::string writtenBody(const std::string& id) {
        const std::string all = writtenTerrain();
        const std::size_t start = all.find(id + "\t\t{");
        EXPECT_NE(start, std::string::npos) << id;
        return start == std::string::npos ? std::string()
                                          : all.substr(start, all.find('}', start) - start);
    }

    std::unique_ptr<LoadedInstallation> install;
    std::unique_ptr<CVelmoraSheet> sheet;
    CTerrainPage* page = nullptr;
};

inline std::vector<std::string> flagWords(const RuleRecord& record) {
    std::vector<std::string> words;
    for (const FlagEntry& entry : record.flags)
        words.push_back(entry.name);
    return words;
}

} // namespace velmora::test
