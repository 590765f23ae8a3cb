// The Icon Files and Great Library Text dialogs, and the Scenario Description dialog.

#include "editor/great_library_text_dialog.h"
#include "editor/icon_files_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "gui_test.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Strings = std::vector<std::string>;

class LibraryDialogsTest : public ::testing::Test {
protected:
    LibraryDialogsTest() : install() {
        EXPECT_TRUE(install.loaded);
        install.messages.shown.clear();
    }
    IconEntry& stoneIcon() { return *install.rules->advances.records.front()->iconEntry; }
    TokenReader& history() { return stoneIcon().slot(IconEntry::HistoricalText); }
    // Opens the text dialog on slot as the Edit button does, and lets edit act on it.
    int editText(TokenReader& slot, const std::function<int(CGreatLibraryTextDialog&)>& edit) {
        loadLibraryText(slot, install.paths, install.messages);
        CGreatLibraryTextDialog dialog(*install.session, slot);
        ui::ScopedModalHook hook([&](QDialog&) { return edit(dialog); });
        return ui::runModal(dialog);
    }
    test::LoadedInstallation install;
};

TEST_F(LibraryDialogsTest, LinksNameTheRecordsPlaceInItsListNotInTheSortedBox) {
    editText(history(), [&](CGreatLibraryTextDialog& dialog) {
        ui::TemplateWidget& form = dialog.form();
        EXPECT_EQ(form.comboBox(CGreatLibraryTextDialog::kKind)->currentText(), "Advance");
        EXPECT_FALSE(form.isControlEnabled(CGreatLibraryTextDialog::kStart));
        QComboBox* kind = form.comboBox(CGreatLibraryTextDialog::kKind);
        kind->setCurrentIndex(kind->findText("Unit"));
        Q_EMIT kind->activated(kind->currentIndex());
        QComboBox* item = form.comboBox(CGreatLibraryTextDialog::kItem);
        // The third unit of the list, wherever the sorted box shows it.
        const std::string third = install.rules->units.records[2]->displayName();
        item->setCurrentIndex(item->findText(QString::fromStdString(third)));
        Q_EMIT item->activated(item->currentIndex());
        EXPECT_TRUE(form.isControlEnabled(CGreatLibraryTextDialog::kStart));
        auto* edit = form.textEdit(CGreatLibraryTextDialog::kText);
        edit->moveCursor(QTextCursor::End);
        dialog.press(CGreatLibraryTextDialog::kStart);
        edit->insertPlainText("Slingers");
        dialog.press(CGreatLibraryTextDialog::kEnd);
        dialog.press(1);
        return dialog.result();
    });
    EXPECT_EQ(history().untouched, 0);
    const std::string& text = history().text;
    EXPECT_EQ(text.substr(0, 30), "The chronicles of Velmora tell");
    EXPECT_NE(text.find("river\r\ncities"), std::string::npos);
    const std::string end = "generation.\r\n<l:1,2>Slingers<e>";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(LibraryDialogsTest, AnEmptiedTextIsLeftUntouchedAndCancelKeepsTheSlot) {
    editText(history(), [](CGreatLibraryTextDialog& dialog) {
        dialog.form().textEdit(CGreatLibraryTextDialog::kText)->setPlainText("  \n\t\n");
        dialog.press(1);
        return dialog.result();
    });
    EXPECT_EQ(history().untouched, 1);
    EXPECT_EQ(history().text, "");

    TokenReader& gameplay = stoneIcon().slot(IconEntry::GameplayText);
    editText(gameplay, [](CGreatLibraryTextDialog& dialog) {
        dialog.form().textEdit(CGreatLibraryTextDialog::kText)->setPlainText("Scrapped");
        dialog.press(2);
        return dialog.result();
    });
    EXPECT_EQ(gameplay.text.find("Scrapped"), std::string::npos);
}

TEST_F(LibraryDialogsTest, TheEditButtonTakesTheTypedNameEvenWhenTheFilesDialogIsCancelled) {
    CIconFilesDialog files(*install.session, stoneIcon());
    std::vector<std::string> texts;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        if (auto* text = dynamic_cast<CGreatLibraryTextDialog*>(&dialog)) {
            texts.push_back(text->form().controlText(CGreatLibraryTextDialog::kText).toStdString());
            return 2;
        }
        auto& form = files.form();
        EXPECT_EQ(form.controlText(1093), "adv_stoneworking_history.txt");
        form.lineEdit(1093)->setText("brand_new.txt");
        form.lineEdit(1090)->setText("other.tga");
        files.press(1156);
        form.lineEdit(1092)->setText("../../escape.txt");
        files.press(1157);
        files.press(2);
        return files.result();
    });
    EXPECT_EQ(ui::runModal(files), 2);
    EXPECT_EQ(install.messages.shown,
              Strings({"A new file will be created",
                       "Refused file name outside its folder: ../../escape.txt"}));
    EXPECT_EQ(texts, Strings({"", ""}));
    EXPECT_EQ(history().fileName, "brand_new.txt");
    EXPECT_EQ(stoneIcon().slot(IconEntry::StillImage).fileName, "adv_stoneworking.tga");
    EXPECT_TRUE(install.session->changed);
}

TEST_F(LibraryDialogsTest, ScenarioDescriptionProposesTheDescriptionAndRefusesPaths) {
    ScenarioInfo& info = install.rules->names.scenario;
    CScenarioDescriptionDialog dialog(*install.session);
    dialog.takeFrom(info);
    ui::ScopedModalHook hook([&](QDialog&) {
        auto& form = dialog.form();
        EXPECT_EQ(form.controlText(CScenarioDescriptionDialog::kPackFolder), "MyPack");
        EXPECT_EQ(form.controlText(CScenarioDescriptionDialog::kName), " ");
        EXPECT_TRUE(form.button(CScenarioDescriptionDialog::kScenario)->isChecked());
        for (const char* bad : {"", ".", "..", "a/b", "a\\b", " ", "Pack.", "Pack ", "a\tb"}) {
            form.lineEdit(CScenarioDescriptionDialog::kPackFolder)->setText(bad);
            dialog.press(1);
            EXPECT_EQ(dialog.result(), 0) << bad;
        }
        form.lineEdit(CScenarioDescriptionDialog::kPackFolder)->setText("Packs");
        form.button(CScenarioDescriptionDialog::kPack)->click();
        dialog.press(1);
        return dialog.result();
    });
    EXPECT_EQ(ui::runModal(dialog), 1);
    EXPECT_EQ(install.messages.shown, Strings(9, "Please enter a folder name, not a path."));
    dialog.giveTo(info);
    EXPECT_EQ(info.packFolder, "Packs");
    EXPECT_EQ(info.count, 0);
}

} // namespace
} // namespace velmora
