// An advance of the sample installation that other advances, governments, units,
// improvements and a wonder name, renamed on the Advances page and written as a pack: the
// reference index finds the same places under the new identifier, and the written files
// name it wherever the sample's files named the old one, and the old one nowhere.

#include "editor/advance_page.h"
#include "editor/used_by_list.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ruleset/reference_index.h"
#include "tests/support/temp_dir.h"

#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

constexpr const char* kOld = "ADVANCE_LAW_STONES";
constexpr const char* kNew = "ADVANCE_STONE_LAWS";

// How often each file below folder names identifier as a whole word (ICON_ADVANCE_X is
// another identifier than ADVANCE_X), by file name; files that never name it are left out.
std::map<std::string, int> namings(const fs::path& folder, const std::string& identifier) {
    const std::regex word("(^|[^A-Za-z0-9_])" + identifier + "(?![A-Za-z0-9_])");
    std::map<std::string, int> counts;
    for (const auto& [path, bytes] : test::filesBelow(folder)) {
        const auto found = std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), word),
                                         std::sregex_iterator());
        if (found > 0)
            counts[fs::path(path).filename().string()] += static_cast<int>(found);
    }
    return counts;
}

// Each place as "kind record field".
Strings places(const ReferenceIndex& index, const std::string& identifier) {
    Strings out;
    for (const Reference* place : index.namedBy(identifier))
        out.push_back(std::string(kindName(place->kind)) + " " +
                      std::string(place->record->identifier()) + " " + fieldName(place->field));
    return out;
}

TEST(RenameEverywhere, TheNewIdentifierTakesEveryPlaceOfTheOldInTheWrittenFiles) {
    test::ensureApplication();
    test::TempDir dir;
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "examples", dir.path(), fs::copy_options::recursive);
    test::ScopedWorkingDirectory cwd(dir.path());
    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    ASSERT_EQ(openInstallation(paths, messages), 1);
    RuleSet rules(paths, messages, progress);
    ASSERT_EQ(loadInstallation(rules), 1);
    EditorSession session(rules, messages);

    const Strings before = places(session.references(), kOld);
    for (const char* kind : {"advance ", "government ", "unit ", "improvement ", "wonder "})
        EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                [&](const std::string& p) { return p.starts_with(kind); }))
            << kind << "names it";
    const std::map<std::string, int> sampleNamings = namings(dir / "ctp_data/gamedata", kOld);

    CVelmoraSheet sheet(session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    page.setCurrentRecord(rules.advances.find(kOld, true));
    page.onSetActive();
    const int uses = page.listBox(usedby::kList)->count();
    EXPECT_EQ(uses, static_cast<int>(before.size()));
    page.lineEdit(pageid::kIdentifier)->setText(kNew);
    sheet.pressApply();
    EXPECT_EQ(messages.shown, Strings());

    // The index finds every place under the new name, the same places, and none under the old.
    EXPECT_EQ(places(session.references(), kOld), Strings());
    EXPECT_EQ(places(session.references(), kNew), before);
    EXPECT_EQ(page.listBox(usedby::kList)->count(), uses) << "the Used by list follows the rename";

    rules.names.scenario.packFolder = "Renamed";
    rules.names.scenario.count = 0; // a pack
    ASSERT_EQ(rules.writeScenario(), std::nullopt);
    const fs::path written = dir / "ctp_data/scenarios/Renamed";
    EXPECT_EQ(namings(written, kOld), (std::map<std::string, int>()));
    std::map<std::string, int> expected = sampleNamings;
    expected.merge(namings(dir / "ctp_data/gametext", kOld)); // its display string
    EXPECT_EQ(namings(written, kNew), expected);
    EXPECT_EQ(expected.count("govern.txt"), 1u);
}

} // namespace
} // namespace velmora
