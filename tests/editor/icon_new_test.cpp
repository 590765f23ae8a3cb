// The icon buttons of a record page. New (1173): the record's own copy of a shared icon
// entry gets an identifier no entry of the icon file has, so a reload binds the record to
// it again. Files... (1065): only for a record that has an icon entry.

#include "editor/advance_page.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Animal Husbandry shows Stoneworking's icon; its own entry, ICON_ADVANCE_HUSBANDRY, stays
// in the icon file, used by nobody.
void shareStoneworkingsIcon(const fs::path& root) {
    const fs::path file = root / "ctp_data/gamedata/english/Advance.txt";
    std::string text = test::readBytes(file);
    const std::string own = "ADVANCE_DEFAULT_ICON \t ICON_ADVANCE_HUSBANDRY";
    const std::size_t at = text.find(own);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, own.size(), "ADVANCE_DEFAULT_ICON \t ICON_ADVANCE_STONEWORKING");
    test::writeBytes(file, text);
}

TEST(IconNew, GivesTheRecordAnEntryUnderAnIdentifierTheIconFileDoesNotHold) {
    test::LoadedInstallation install(shareStoneworkingsIcon);
    ASSERT_TRUE(install.loaded);
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    AdvanceList& advances = install.rules->advances;
    AdvanceRecord& stone = *advances.find("ADVANCE_STONEWORKING", true);
    AdvanceRecord& husbandry = *advances.find("ADVANCE_HUSBANDRY", true);
    IconEntry* unused = advances.findIcon("ICON_ADVANCE_HUSBANDRY");
    ASSERT_NE(unused, nullptr);
    ASSERT_EQ(husbandry.iconEntry, stone.iconEntry);
    const int icons = advances.iconCount;

    page.setCurrentRecord(&husbandry);
    page.showRecord();
    ASSERT_TRUE(page.isControlEnabled(pageid::kIconNew));
    page.lineEdit(CAdvancePage::kCost)->setText("77"); // an edit pending on the page
    page.button(pageid::kIconNew)->click();

    EXPECT_EQ(page.controlText(pageid::kIconId), "ICON_ADVANCE_HUSBANDRY_2");
    ASSERT_NE(husbandry.iconEntry, stone.iconEntry);
    ASSERT_NE(husbandry.iconEntry, unused);
    EXPECT_EQ(husbandry.iconEntry->id(), "ICON_ADVANCE_HUSBANDRY_2");
    EXPECT_EQ(husbandry.iconEntry->fileName(IconEntry::StillImage),
              stone.iconEntry->fileName(IconEntry::StillImage));
    EXPECT_EQ(stone.iconEntry->id(), "ICON_ADVANCE_STONEWORKING");
    EXPECT_EQ(unused->id(), "ICON_ADVANCE_HUSBANDRY");
    EXPECT_EQ(advances.iconCount, icons + 1);
    EXPECT_FALSE(page.isControlEnabled(pageid::kIconNew));
    EXPECT_EQ(page.controlText(CAdvancePage::kCost), "77") << "the pending edit stays";
    EXPECT_TRUE(install.session->changed);

    // Binding the icons again, as a reload does, finds the record's own entry.
    IconEntry* own = husbandry.iconEntry;
    ASSERT_EQ(advances.linkIcons(), 1);
    EXPECT_EQ(husbandry.iconEntry, own);
    EXPECT_EQ(stone.iconEntry->id(), "ICON_ADVANCE_STONEWORKING");
}

// Animal Husbandry names an icon the icon file does not hold: the load stops there, and the
// editor shows what it read, Stoneworking with its entry and Animal Husbandry without one.
TEST(IconFiles, IsDisabledWithItsReasonForARecordWithoutAnIconEntry) {
    test::LoadedInstallation install([](const fs::path& root) {
        const fs::path file = root / "ctp_data/gamedata/english/Advance.txt";
        std::string text = test::readBytes(file);
        const std::string own = "ICON_ADVANCE_HUSBANDRY";
        const std::size_t at = text.find(own);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, own.size(), "ICON_ADVANCE_NOWHERE");
        test::writeBytes(file, text);
    });
    ASSERT_TRUE(install.opened);
    ASSERT_FALSE(install.loaded);
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    AdvanceList& advances = install.rules->advances;
    ASSERT_EQ(advances.find("ADVANCE_HUSBANDRY", true)->iconEntry, nullptr);
    ASSERT_NE(advances.find("ADVANCE_STONEWORKING", true)->iconEntry, nullptr);

    const struct {
        const char* advance;
        bool enabled;
    } kShown[] = {{"ADVANCE_STONEWORKING", true},
                  {"ADVANCE_HUSBANDRY", false},
                  {"ADVANCE_STONEWORKING", true}};
    for (const auto& shown : kShown) {
        SCOPED_TRACE(shown.advance);
        page.setCurrentRecord(advances.find(shown.advance, true));
        page.showRecord();
        EXPECT_EQ(page.isControlEnabled(pageid::kIconFiles), shown.enabled);
        EXPECT_EQ(page.control(pageid::kIconFiles)->toolTip().isEmpty(), shown.enabled)
            << "a disabled Files... says why";
    }
}

} // namespace
} // namespace velmora
