/*
 * Gives each test a loaded rule set of its own and a prepared sheet with the Wonders page in
 * front, and short ways to operate both. A test calls open() before anything else, since the page
 * and the records exist only from then on. Calling it again starts over with a fresh installation,
 * which leaves earlier references to records stale.
 */
#pragma once
// The Wonders page in front of the main sheet over the small installation, driven by
// control id, with its two flag windows.

#include "advance_page_fixture.h"
#include "editor/wonder_page.h"
#include "records/flag_entry.h"
#include "ui/posted_message.h"

#include <QCoreApplication>

namespace velmora::test {

using FlagEntries = std::vector<FlagEntry>;

// Both wonders of the sample name the Standing Stones' movie.
inline void shareStonesMovie(const fs::path& root) {
    // Meant to be handed to open(): it rewrites the Great Granary's movie identifier in the file.
    edit(root / "ctp_data/gamedata/english/Wonder.txt", "WONDER_MOVIE_GREAT_GRANARY",
         "WONDER_MOVIE_STANDING_STONES");
}

class WonderPageTest : public ::testing::Test {
protected:
    void open(const std::function<void(const fs::path&)>& vary = {}) {
        install = std::make_unique<LoadedInstallation>(vary);
        ASSERT_TRUE(install->loaded)
            << (install->messages.shown.empty() ? "" : install->messages.shown.back());
        sheet = std::make_unique<CVelmoraSheet>(*install->session);
        sheet->prepare();
        page = &sheet->wonderPage();
        ASSERT_TRUE(sheet->setActivePage(page));
        // Tests compare the complete list of messages, so it has to start empty.
        install->messages.shown.clear();
    }
    RuleSet& rules() { return *install->rules; }
    RecordingMessages& messages() { return install->messages; }
    WonderRecord& wonder(int index) { return rules().wonders.at(index); }
    WonderRecord& shownWonder() { return static_cast<WonderRecord&>(*page->currentRecord()); }

    void type(int id, const QString& text) { page->lineEdit(id)->setText(text); }
    void click(int id) { page->button(id)->click(); }
    QString shown(int id) const { return page->controlText(id); }
    // Asks for both signs of a change, the page's own state and the enabled Reset button.
    bool pageMarked() const { return page->isModified() && page->isControlEnabled(pageid::kReset); }
    void spinDown() { page->spin(pageid::kSpin)->downArrow()->click(); }
    static void deliver() { QCoreApplication::processEvents(); }

    // The Wonder Flags window.
    CWonderFlagsDialog& flags() { return page->flagsDialog(); }
    ui::TemplateWidget& flagsForm() { return flags().form(); }
    void typeFlag(int id, const QString& text) { flagsForm().lineEdit(id)->setText(text); }
    bool flagChecked(int id) { return flagsForm().button(id)->isChecked(); }
    // Delivers what the press posted, so the page is up to date on return.
    void pressFlags(int button) {
        flags().press(button);
        deliver();
    }

    std::unique_ptr<LoadedInstallation> install;
    std::unique_ptr<CVelmoraSheet> sheet;
    CWonderPage* page = nullptr;
};

} // namespace velmora::test
