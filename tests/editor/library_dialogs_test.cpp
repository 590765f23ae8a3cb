// The Icon Files and Great Library Text dialogs, and the Scenario Description dialog.

#include "editor/great_library_text_dialog.h"
#include "editor/icon_files_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "gui_test.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Strings = std::vector<std::string>;

// Fixture for driving the dialogs without a user. A ScopedModalHook receives a dialog opened
// through ui::runModal, acts on it and returns its result, while the messages and questions it
// caused are gathered in install.messages and compared afterwards.
class LibraryDialogsTest : public ::testing::Test {
protected:
    LibraryDialogsTest() : install() {
        EXPECT_TRUE(install.loaded);
        // Whatever loading the installation reported is dropped here, so that a test can compare
        // the whole list with what its own dialogs said.
        install.messages.shown.clear();
    }
    // Looked up afresh at each call: the icon entry of the first advance, whose historical text is
    // adv_stoneworking_history.txt.
    IconEntry& stoneIcon() { return *install.rules->advances.records.front()->iconEntry; }
    // Opens the text dialog on a slot of the stone icon as the Edit button does, and lets
    // edit act on it.
    int editText(IconEntry::Slot slot, const std::function<int(CGreatLibraryTextDialog&)>& edit) {
        // The text is loaded before the dialog is built on the slot. The hook is declared after
        // the dialog, so it is removed before the dialog it refers to is destroyed.
        loadLibraryText(stoneIcon(), slot, install.paths, install.messages);
        CGreatLibraryTextDialog dialog(*install.session, stoneIcon(), slot);
        ui::ScopedModalHook hook([&](QDialog&) { return edit(dialog); });
        return ui::runModal(dialog);
    }
    test::LoadedInstallation install;
};

TEST_F(LibraryDialogsTest, LinksNameTheRecordsPlaceInItsListNotInTheSortedBox) {
    editText(IconEntry::HistoricalText, [&](CGreatLibraryTextDialog& dialog) {
        ui::TemplateWidget& form = dialog.form();
        EXPECT_EQ(form.comboBox(CGreatLibraryTextDialog::kKind)->currentText(), "Advance");
        // No link can be started yet: a kind is shown, but no record has been picked. The same
        // control is expected to be enabled once an item is chosen below.
        EXPECT_FALSE(form.isControlEnabled(CGreatLibraryTextDialog::kStart));
        QComboBox* kind = form.comboBox(CGreatLibraryTextDialog::kKind);
        kind->setCurrentIndex(kind->findText("Unit"));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test has to emit it for the dialog to react to the new kind.
        Q_EMIT kind->activated(kind->currentIndex());
        QComboBox* item = form.comboBox(CGreatLibraryTextDialog::kItem);
        // The third unit of the list, wherever the sorted box shows it.
        const std::string third(install.rules->units.records[2]->displayName());
        // Found by its text because the row in the sorted box says nothing of the record's place.
        // The link written below must carry index 2, that of records[2], and not this row.
        item->setCurrentIndex(item->findText(QString::fromStdString(third)));
        Q_EMIT item->activated(item->currentIndex());
        EXPECT_TRUE(form.isControlEnabled(CGreatLibraryTextDialog::kStart));
        auto* edit = form.textEdit(CGreatLibraryTextDialog::kText);
        // The link goes in at the caret, so the caret is first moved behind the existing text.
        // kStart then puts in the opening tag, the typed word follows it, and kEnd closes the
        // link.
        edit->moveCursor(QTextCursor::End);
        dialog.press(CGreatLibraryTextDialog::kStart);
        edit->insertPlainText("Slingers");
        dialog.press(CGreatLibraryTextDialog::kEnd);
        dialog.press(1);
        return dialog.result();
    });
    EXPECT_FALSE(stoneIcon().untouched(IconEntry::HistoricalText));
    const std::string_view text = stoneIcon().libraryText(IconEntry::HistoricalText);
    EXPECT_EQ(text.substr(0, 30), "The chronicles of Velmora tell");
    // The editor breaks lines with a bare \n. The stored text must have \r\n, also at breaks the
    // user never touched.
    EXPECT_NE(text.find("river\r\ncities"), std::string::npos);
    const std::string end = "generation.\r\n<l:1,2>Slingers<e>";
    // Must stop the test when it fails: with a shorter text the unsigned subtraction below would
    // wrap round and substr would throw.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(LibraryDialogsTest, AnEmptiedTextIsLeftUntouchedAndCancelKeepsTheSlot) {
    editText(IconEntry::HistoricalText, [](CGreatLibraryTextDialog& dialog) {
        // Spaces, a tab and line breaks count as an empty text: after OK the slot reads as
        // untouched and its text is "", not the blanks typed here.
        dialog.form().textEdit(CGreatLibraryTextDialog::kText)->setPlainText("  \n\t\n");
        dialog.press(1);
        return dialog.result();
    });
    EXPECT_TRUE(stoneIcon().untouched(IconEntry::HistoricalText));
    EXPECT_EQ(stoneIcon().libraryText(IconEntry::HistoricalText), "");

    editText(IconEntry::GameplayText, [](CGreatLibraryTextDialog& dialog) {
        dialog.form().textEdit(CGreatLibraryTextDialog::kText)->setPlainText("Scrapped");
        // Button 2 cancels, where button 1 above accepted. The typed word must not reach the slot.
        dialog.press(2);
        return dialog.result();
    });
    EXPECT_EQ(stoneIcon().libraryText(IconEntry::GameplayText).find("Scrapped"),
              std::string_view::npos);
}

TEST_F(LibraryDialogsTest, TheEditButtonTakesTheTypedNameEvenWhenTheFilesDialogIsCancelled) {
    CIconFilesDialog files(*install.session, stoneIcon());
    std::vector<std::string> texts;
    // One hook serves both dialogs. It is first called for the files dialog, and pressing an Edit
    // button in there opens the text dialog, which calls it again before press returns. The cast
    // tells the two apart.
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        if (auto* text = dynamic_cast<CGreatLibraryTextDialog*>(&dialog)) {
            texts.push_back(text->form().controlText(CGreatLibraryTextDialog::kText).toStdString());
            return 2;
        }
        auto& form = files.form();
        EXPECT_EQ(form.controlText(1093), "adv_stoneworking_history.txt");
        form.lineEdit(1093)->setText("brand_new.txt");
        // Box 1090 holds the still image's name and has no part in the Edit press that follows. It
        // shows that Cancel still discards a name that no Edit button took.
        form.lineEdit(1090)->setText("other.tga");
        // Takes the name typed in box 1093 into the icon entry at once. No such file exists, so a
        // message says it will be created and the editor opens on an empty text.
        files.press(1156);
        // A name outside the folder opens no editor, and says so at every press.
        form.lineEdit(1092)->setText("../../escape.txt");
        files.press(1157);
        files.press(1157);
        files.press(2);
        return files.result();
    });
    EXPECT_EQ(ui::runModal(files), 2);
    EXPECT_EQ(install.messages.shown,
              Strings({"A new file will be created",
                       "Refused file name outside its folder: ../../escape.txt",
                       "Refused file name outside its folder: ../../escape.txt"}));
    // One entry for three Edit presses: the new file opened an editor with no text in it, and the
    // two refused presses opened none.
    EXPECT_EQ(texts, Strings({""}));
    EXPECT_EQ(stoneIcon().fileName(IconEntry::HistoricalText), "brand_new.txt");
    EXPECT_EQ(stoneIcon().fileName(IconEntry::StillImage), "adv_stoneworking.tga");
    // Both dialogs were cancelled, yet the session counts as changed, because the entry now names
    // another file.
    EXPECT_TRUE(install.session->changed);
}

// Their refusals of a text the game's files cannot hold name the character and why, as
// every other box's do.
TEST_F(LibraryDialogsTest, RefusedTextsNameTheCharacterThatCannotBeWritten) {
    const std::string notHeld =
        "which Windows-1252, the character set of the game's files, does not have.";
    {
        CIconFilesDialog files(*install.session, stoneIcon());
        ui::ScopedModalHook hook([&](QDialog&) {
            // The snowman is a single character that Windows-1252 lacks. "stone" takes up
            // characters 1 to 5, so the message must give its place as 6, counted from one.
            files.form().lineEdit(1090)->setText(QStringLiteral("stone\u2603.tga"));
            files.press(1);
            // A refused OK must leave the dialog open with its result still 0, so that the user
            // can correct the text. The test then has to leave it with Cancel.
            EXPECT_EQ(files.result(), 0) << "still open";
            files.press(2);
            return files.result();
        });
        ui::runModal(files);
        EXPECT_EQ(install.messages.shown,
                  Strings({"Cannot write this text to the game's files: GL Still Image "
                           "[.tga]\nCharacter 6, after \"stone\", is U+2603, " +
                           notHeld}));
        EXPECT_EQ(stoneIcon().fileName(IconEntry::StillImage), "adv_stoneworking.tga");
    }
    install.messages.shown.clear();
    editText(IconEntry::HistoricalText, [](CGreatLibraryTextDialog& dialog) {
        dialog.form()
            .textEdit(CGreatLibraryTextDialog::kText)
            ->setPlainText(QStringLiteral("First line\nSnow \u2603 falls"));
        dialog.press(1);
        EXPECT_EQ(dialog.result(), 0) << "still open";
        dialog.press(2);
        return dialog.result();
    });
    EXPECT_EQ(install.messages.shown,
              Strings({"Cannot write this text to the game's files: Great Library Text\nLine 2, "
                       "character 6, after \"Snow \", is U+2603, " +
                       notHeld}));
}

// A record made by New names its original's text files. Edit on such a file asks, naming
// the records that share it: Yes gives this record a copy under a free name, No edits the
// shared text.
TEST_F(LibraryDialogsTest, EditOfASharedTextOffersAFileOfItsOwn) {
    const std::string shared = "adv_stoneworking_history.txt";
    // Takes the first candidate name, _2, by a file on disk that no entry names. The terrain entry
    // below takes _3 the other way, by a name without a file.
    test::writeBytes(install.gametext() / "gl/adv_stoneworking_history_2.txt", "taken\r\n");
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own file" : "shared text");
        RuleSet& rules = *install.rules;
        IconEntry& copy = *rules.advances.records[1]->iconEntry; // as New copied it
        copy.setFileName(IconEntry::HistoricalText, shared);
        // The first pass leaves a text in this slot, so the second must forget it to start from
        // the shared file again.
        copy.forgetLibraryText(IconEntry::HistoricalText);
        rules.units.records[0]->iconEntry->setFileName(
            IconEntry::GameplayText, "ADV_STONEWORKING_HISTORY.TXT"); // the same file to the game
        // Free means named by no entry in any slot, and no file of the folder.
        rules.terrain.records[0]->iconEntry->setFileName(IconEntry::StillImage,
                                                         "adv_stoneworking_history_3.txt");
        install.messages.asked.clear();
        install.messages.shown.clear();
        install.messages.answers = {own};

        CIconFilesDialog files(*install.session, copy);
        std::string opened;
        ui::ScopedModalHook hook([&](QDialog& dialog) {
            if (auto* text = dynamic_cast<CGreatLibraryTextDialog*>(&dialog)) {
                opened = text->form().controlText(CGreatLibraryTextDialog::kText).toStdString();
                return 2;
            }
            files.press(1156);
            // With Yes the number goes up past the names in use: _2 is a file of the folder and _3
            // is named by the terrain's still image, which leaves _4. With No the box keeps the
            // shared name.
            EXPECT_EQ(files.form().controlText(1093).toStdString(),
                      own ? "adv_stoneworking_history_4.txt" : shared);
            files.press(1);
            return files.result();
        });
        EXPECT_EQ(ui::runModal(files), 1);
        // The record being edited is not listed among the sharers. The unit is, although its entry
        // spells the name in capitals.
        EXPECT_EQ(install.messages.asked,
                  Strings({shared + " is also the text of " +
                           std::string(rules.advances.records[0]->displayName()) + ", " +
                           std::string(rules.units.records[0]->displayName()) +
                           ".\nGive this record a file of its own?"}));
        EXPECT_EQ(install.messages.shown, Strings());
        // Either way the editor shows the shared text; only the name differs.
        EXPECT_EQ(opened.substr(0, 30), "The chronicles of Velmora tell");
        EXPECT_EQ(copy.fileName(IconEntry::HistoricalText),
                  own ? "adv_stoneworking_history_4.txt" : shared);
        // Holds in both passes, even though the text editor itself was left with 2.
        EXPECT_FALSE(copy.untouched(IconEntry::HistoricalText));
        EXPECT_EQ(stoneIcon().fileName(IconEntry::HistoricalText), shared);
        EXPECT_TRUE(stoneIcon().untouched(IconEntry::HistoricalText))
            << "the original's text is not touched";
    }
}

TEST_F(LibraryDialogsTest, AFileNoOtherEntryNamesIsEditedWithoutAQuestion) {
    CIconFilesDialog files(*install.session, stoneIcon());
    int texts = 0;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        if (dynamic_cast<CGreatLibraryTextDialog*>(&dialog))
            return ++texts, 2;
        // Presses Edit for the five text slots in turn. An editor must open for each without a
        // question, since no other record names these files.
        for (IconEntry::Slot slot :
             {IconEntry::GameplayText, IconEntry::HistoricalText, IconEntry::LeftText,
              IconEntry::RightText, IconEntry::ProductionText})
            files.press(CIconFilesDialog::editButtonId(slot));
        files.press(2);
        return files.result();
    });
    ui::runModal(files);
    EXPECT_EQ(texts, 5);
    EXPECT_EQ(install.messages.asked, Strings());
}

// The proposed name and description are one blank each: entering either box selects the
// blank, so typing replaces it.
TEST_F(LibraryDialogsTest, EnteringTheNameOrTheDescriptionSelectsItsProposedBlank) {
    using Dialog = CScenarioDescriptionDialog;
    Dialog dialog(*install.session);
    dialog.takeFrom(install.rules->names.scenario);
    dialog.prepare();
    dialog.show();
    // Focus changes reach the boxes only in an active window, so the dialog is shown and
    // activated, and the pending events are handled, before the first box is tried.
    dialog.activateWindow();
    QApplication::processEvents();
    const struct {
        int box;
        int before; // the box Tab leaves for it
    } boxes[] = {{Dialog::kName, Dialog::kDescription}, {Dialog::kDescription, Dialog::kName}};
    for (const auto& [id, before] : boxes) {
        SCOPED_TRACE(id);
        QWidget* box = dialog.form().control(id);
        auto text = [&] { return dialog.form().controlText(id); };
        auto selected = [&] {
            if (auto* line = qobject_cast<QLineEdit*>(box))
                return line->selectedText();
            return static_cast<QPlainTextEdit*>(box)->textCursor().selectedText();
        };
        // Sends real key presses instead of setting the text, because only typing replaces a
        // selection. If the blank were not selected, "Hills" would end up beside it.
        auto type = [&](const QString& typed) {
            for (QChar c : typed) {
                QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &down);
            }
        };
        // A QPlainTextEdit takes mouse events on its viewport, while key events go to the widget
        // itself. A line edit takes both.
        QWidget* area = box;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            area = plain->viewport();

        // By Tab (or Shift+Tab) from the other box.
        dialog.form().setControlText(id, " ");
        dialog.form().control(before)->setFocus();
        QApplication::processEvents();
        box->setFocus(id == Dialog::kName ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(dialog.focusWidget(), box);
        EXPECT_EQ(selected(), " ");
        type("Hills");
        EXPECT_EQ(text(), "Hills");

        // By a click into the box, at its far end: the focus comes first, then the press
        // places the caret.
        dialog.form().setControlText(id, " ");
        dialog.form().control(before)->setFocus();
        QApplication::processEvents();
        // Gives the focus with the reason a click would have. The press sent next would by itself
        // place the caret and clear a selection made on focus, so this order checks that the blank
        // is still selected after the click.
        box->setFocus(Qt::MouseFocusReason);
        const QPointF at(area->width() - 3, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, area->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &release);
        QApplication::processEvents();
        type("QA one");
        EXPECT_EQ(text(), "QA one");

        // A text of the user's own is not selected when the box is entered again by a click.
        dialog.form().control(before)->setFocus();
        // The box now holds "QA one". Selecting that on entry would let the next key wipe out the
        // user's own text.
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(selected(), "");
    }
    dialog.hide();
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
        // Nine names that are no plain folder name: empty or blank, the dot entries, both path
        // separators, a trailing dot or space, and a control character. Each must be refused with
        // the dialog still open, which gives the nine equal messages counted below.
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
    // The accepted values are handed over by this call. With the pack button chosen, count becomes
    // 0.
    dialog.giveTo(info);
    EXPECT_EQ(info.packFolder, "Packs");
    EXPECT_EQ(info.count, 0);
}

} // namespace
} // namespace velmora
