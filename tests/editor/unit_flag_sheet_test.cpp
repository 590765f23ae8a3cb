// The Unit Flags sheet on its owner page, driven by control id: every flag word of the
// vocabulary both ways (loaded into its control; set in its control and applied into the
// unit's entry), Can See, the size radios, the transport boxes and sounds, the special
// actions' sounds and effects with the live flags decided only when the unit is stored,
// the governments list, and Apply on any page applying the unit for all nine.

#include "editor/special_effect_dialog.h"
#include "editor/unit_flag_page.h"
#include "editor/unit_flag_pages.h"
#include "gui_test.h"
#include "records/unit_flag_values.h"
#include "ui/modal.h"
#include "unit_flags_test_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace velmora {
namespace {

using Entries = std::vector<FlagEntry>;
using Tab = CUnitFlagSheet::Tab;
const std::string kWarning = "Warning:\nSome flags were not recognized";

void deliver() {
    // The page posts to the sheet, the sheet to its owner.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The tests set flags or abilities on the unit, fill the sheet through show(), work the controls
// of a page brought forward by front(), and read the unit again after apply().
class UnitFlagSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal check: the lines below use the installation's session, so nothing may go on
        // without it.
        ASSERT_TRUE(install.loaded);
        mainSheet = std::make_unique<ui::PropertySheet>(QStringLiteral("Velmora"), true);
        // The page goes to the main sheet, which has to hold it before prepare() is called; the
        // fixture keeps a plain pointer and does not delete it.
        page = new test::UnitFlagsTestPage(*install.session);
        mainSheet->addPage(page);
        mainSheet->prepare();
        // Whatever was reported during the setup is dropped, so that a test sees only its own
        // messages.
        messages().shown.clear();
    }

    RecordingMessages& messages() { return install.messages; }
    RuleSet& rules() { return *install.rules; }
    CUnitFlagSheet& sheet() { return page->flagSheet(); }
    UnitRecord& unit() { return page->unit(); }
    // Table 0 holds the sounds and table 1 the effects; the pointer is the table's own entry, so a
    // test can follow its value and live flag.
    TableEntry* sound(const char* id) { return rules().names.findTableEntry(id, 0); }
    TableEntry* effect(const char* id) { return rules().names.findTableEntry(id, 1); }

    UnitFlagPage& front(Tab tab) {
        EXPECT_TRUE(sheet().setActivePage(static_cast<int>(tab)));
        return sheet().flagPage(tab);
    }
    // The unit shown with these flag entries, the sheet open and filled from it.
    void show(const Entries& flags) {
        // Only the entry list is replaced. Abilities set beforehand, such as the transport sounds,
        // are left for the page to work with, so they must be set before this call.
        unit().flags = flags;
        // A closed sheet is opened with the page's button; an open one is filled again by showing
        // the record.
        if (!sheet().isOpen())
            page->pressVisual();
        else
            page->showRecord();
    }
    void type(UnitFlagPage& p, int id, const QString& text) {
        // A control that is no single-line edit gives null here and is taken as a multi-line one,
        // as the Can See box is.
        if (QLineEdit* edit = p.lineEdit(id))
            edit->setText(text);
        else
            p.textEdit(id)->setPlainText(text);
    }
    void apply(UnitFlagPage& p) {
        // Apply acts through posted events, so the unit may be read only after deliver().
        p.button(UnitFlagPage::kApply)->click();
        deliver();
    }

    // Declared before the main sheet and so destroyed after it: the page was built on this
    // installation's session and must not outlive it.
    test::LoadedInstallation install;
    std::unique_ptr<ui::PropertySheet> mainSheet;
    test::UnitFlagsTestPage* page = nullptr;
};

// What every control of every page shows, by page and id.
using Shown = std::map<std::pair<int, int>, QString>;

// The controls are taken from each page's own template, so a control added there is covered
// without a list to keep up. Pages are brought to the front one by one, and the first is in front
// again at the end.
Shown shownControls(CUnitFlagSheet& sheet) {
    Shown shown;
    for (int tab = 0; tab < CUnitFlagSheet::kTabCount; ++tab) {
        sheet.setActivePage(tab);
        auto& p = sheet.flagPage(static_cast<Tab>(tab));
        for (const ui::ControlTemplate& c : p.dialogTemplate().controls) {
            QString value;
            // Every kind is turned into text so that two snapshots compare simply: "on" or nothing
            // for a check or radio, the text of an edit, and for a list the selected rows, for
            // example "2;5;". Other kinds, such as labels, are passed over.
            if (c.kind == ui::ControlKind::Check || c.kind == ui::ControlKind::Radio)
                value = p.button(c.id)->isChecked() ? QStringLiteral("on") : QString();
            else if (c.kind == ui::ControlKind::Edit)
                value = p.controlText(c.id);
            else if (c.kind == ui::ControlKind::List)
                for (QListWidgetItem* item : p.listBox(c.id)->selectedItems())
                    value += QString::number(p.listBox(c.id)->row(item)) + QStringLiteral(";");
            else
                continue;
            // Keyed by page and id together, so an id that occurs on several pages, as that of
            // Apply may, does not overwrite another page's value.
            shown[{tab, c.id}] = value;
        }
    }
    sheet.setActivePage(0);
    return shown;
}

// The one flag entry (two for the transport) a word of the vocabulary is written as, with
// numbers that tell its parameters apart.
Entries wordEntries(const UnitFlagWord& word, const RuleSet& rules) {
    const std::string name(word.word);
    // All different, so that swapped parameters show up. A word may have at most four numbers, the
    // length of this array; more would read past its end.
    const char* numbers[] = {"0.25", "0.5", "0.75", "1.5"};
    switch (word.kind) {
    case UnitFlagKind::Switch:
    case UnitFlagKind::Size:
        return {FlagEntry(name)};
    case UnitFlagKind::Int:
        return {FlagEntry(name, {"3"})};
    case UnitFlagKind::Float:
        return {FlagEntry(name, {"0.5"})};
    case UnitFlagKind::Text:
        return {FlagEntry(name, {"CITY_TYPE_SEA"})};
    case UnitFlagKind::Government:
        // The last government is used, so there must be at least one.
        return {FlagEntry(
            name, {std::string(rules.governments.at(rules.governments.size() - 1).identifier())})};
    case UnitFlagKind::Transport:
        // The sounds form an entry of their own: its word is the load sound's identifier and its
        // parameter the unload sound's.
        return {FlagEntry(name, {"2"}),
                FlagEntry("SOUND_ID_TRANSPORT_LOAD", {"SOUND_ID_TRANSPORT_UNLOAD"})};
    case UnitFlagKind::Action:
    case UnitFlagKind::Investigate: {
        // The first numberCount numbers are taken; an action adds its sound and effect after them.
        // With two numbers an action gives 0.25, 0.5, SOUND_ID_SOOTHSAY, SPECEFFECT_SOOTHSAY,
        // while an Investigate word gives 0.25, 0.5 alone.
        std::vector<std::string> params(numbers, numbers + word.numberCount);
        if (word.kind == UnitFlagKind::Action) {
            params.push_back("SOUND_ID_SOOTHSAY");
            params.push_back("SPECEFFECT_SOOTHSAY");
        }
        return {FlagEntry(name, params)};
    }
    }
    // Reached only by a kind with no case above. Its empty list changes no control, so the test
    // below fails with "no control shows the word".
    return {};
}

// Sets a control to what it showed for the word, as the user would.
void setControl(UnitFlagPage& p, int id, const QString& value) {
    const ui::ControlTemplate* c = p.controlTemplate(id);
    if (c->kind == ui::ControlKind::Check || c->kind == ui::ControlKind::Radio) {
        // Clicks only if the state differs: an empty value on a checked box, or "on" on an
        // unchecked one. A real click is used because it also runs what the page does then, such
        // as asking for an action's sound and effect.
        if (p.button(id)->isChecked() != !value.isEmpty())
            p.button(id)->click();
    } else if (c->kind == ui::ControlKind::Edit) {
        p.lineEdit(id)->setText(value);
    } else {
        // Rows are only added to the selection, never taken out, so the list must start with none
        // selected.
        for (const QString& row : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            p.listBox(id)->item(row.toInt())->setSelected(true);
    }
}

// No table maps words to controls here. For each word the test compares the sheet without and with
// its entry, takes the controls that differ as the word's own, then sets just those by hand on an
// empty unit and expects the same entry back.
TEST_F(UnitFlagSheetTest, EveryFlagWordIsShownByItsControlAndAppliedFromIt) {
    // Every special action plays these until the user picks others; the transport sounds
    // are the unit's media, not parameters.
    auto prepareUnit = [&] {
        // Everything is reset for each word, so nothing set by the word before can show up in the
        // next snapshot.
        unit().abilities = UnitFlags();
        for (const UnitFlagWord& word : unitFlagVocabulary())
            if (word.kind == UnitFlagKind::Action)
                unit().abilities.*
                    word.action = {sound("SOUND_ID_SOOTHSAY"), effect("SPECEFFECT_SOOTHSAY")};
        unit().abilities.transportSounds = {sound("SOUND_ID_TRANSPORT_LOAD"),
                                            sound("SOUND_ID_TRANSPORT_UNLOAD")};
    };
    int dialogs = 0;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        auto& effects = dynamic_cast<CSpecialEffectDialog&>(dialog);
        // The dialog must open with the sound the unit was given in prepareUnit, not with an empty
        // choice.
        EXPECT_EQ(effects.sound(), sound("SOUND_ID_SOOTHSAY"));
        ++dialogs;
        effects.press(ui::kOkButton);
        return ui::kOkButton;
    });
    // This count and the 21 dialogs at the end are fixed on purpose: a word added to the
    // vocabulary makes the test fail until the numbers are looked at again.
    ASSERT_EQ(unitFlagVocabulary().size(), 121u);
    // Gathered over all words, not per word: a control found twice means that two words share it.
    std::set<std::pair<int, int>> controlsUsed;
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        SCOPED_TRACE(std::string(word.word));
        const Entries entries = wordEntries(word, rules());
        prepareUnit();
        show({});
        // Taken anew for each word, after the same preparation as the second snapshot, so the flag
        // entries are the only difference between the two.
        const Shown without = shownControls(sheet());
        show(entries);
        const Shown with = shownControls(sheet());
        std::vector<std::pair<std::pair<int, int>, QString>> changed;
        for (const auto& [control, value] : with)
            if (without.at(control) != value)
                changed.emplace_back(control, value);
        ASSERT_FALSE(changed.empty()) << "no control shows the word";
        // The map is ordered by page first, so the first change gives the lowest page; the loop
        // then requires all others to be on it too.
        const int tab = changed.front().first.first;
        for (const auto& [control, value] : changed) {
            EXPECT_EQ(control.first, tab) << "one word, one page";
            EXPECT_TRUE(controlsUsed.insert(control).second)
                << "control " << control.second << " shows another word too";
        }

        // The other direction starts again from an empty unit, so the entries compared below can
        // come only from the controls.
        prepareUnit();
        show({});
        UnitFlagPage& p = front(static_cast<Tab>(tab));
        for (const auto& [control, value] : changed)
            setControl(p, control.second, value);
        apply(p);
        EXPECT_EQ(unit().flags, entries);
        EXPECT_TRUE(messages().shown.empty()) << messages().shown.front();
        // Cleared after the check, so a message from one word is not counted against the next.
        messages().shown.clear();
    }
    EXPECT_EQ(dialogs, 21) << "each special action asks for its sound and effect";
}

// Each round starts with class 5 set. The texts cover a blank line, spaces around a number, a word
// before it and lines with no digits: "3\n\n10\n" gives 3 and 10, and "12" is one class, not 1 and
// 2.
TEST_F(UnitFlagSheetTest, CanSeeTakesEachLinesWholeNumber) {
    const struct {
        const char* text;
        std::vector<int> classes;
    } cases[] = {
        {"1\n2", {1, 2}},         {"12", {12}}, {"3\n\n10\n", {3, 10}}, {"no digits\nat all", {}},
        {" 4 \nclass 7", {4, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        show({FlagEntry("VISIBILITY_CAN_SEE_5"), FlagEntry("LAND_ATTACK")});
        UnitFlagPage& general = front(Tab::General);
        // A class read from the end of the flag word is shown on a line of its own, with a line
        // break after the last one too.
        EXPECT_EQ(general.controlText(CUnitGeneralPage::kCanSee), "5\n");
        type(general, CUnitGeneralPage::kCanSee, c.text);
        apply(general);
        EXPECT_EQ(unit().abilities.visibilityCanSee, c.classes);
        Entries expected{FlagEntry("LAND_ATTACK")};
        // Each class goes in just before LAND_ATTACK, so they keep their order: 1 and 2 give
        // CAN_SEE_1, CAN_SEE_2, LAND_ATTACK. With no classes only LAND_ATTACK is left, so the old
        // 5 has to vanish.
        for (int seen : c.classes)
            expected.insert(expected.end() - 1,
                            FlagEntry("VISIBILITY_CAN_SEE_" + std::to_string(seen)));
        EXPECT_EQ(unit().flags, expected);
    }
}

TEST_F(UnitFlagSheetTest, TheSizeRadiosShowTheSizeAndNoneForAUnitWithout) {
    UnitRecord& sized = rules().units.at(1);
    UnitRecord& plain = rules().units.at(2);
    sized.flags = {FlagEntry("SIZE_SMALL"), FlagEntry("SIZE_MED")}; // the last one wins
    plain.flags = {FlagEntry("LAND_ATTACK")};
    page->pressVisual();
    // In the order small, medium, large; index 1 is the one expected for the sized unit.
    const int radios[] = {1325, 1326, 1327};
    // The sized unit comes round again after the plain one, so the radios must both clear for a
    // unit without a size and come back afterwards.
    for (UnitRecord* shown : {&sized, &plain, &sized}) {
        page->goToRecord(*page, *shown);
        UnitFlagPage& transport = front(Tab::Transport);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(transport.button(radios[i])->isChecked(), shown == &sized && i == 1);
    }
    // Applying with no radio chosen must not invent a size: it stays -1 and no size entry is
    // written.
    page->goToRecord(*page, plain);
    apply(front(Tab::Transport));
    EXPECT_EQ(plain.abilities.size, -1);
    EXPECT_EQ(plain.flags, Entries{FlagEntry("LAND_ATTACK")});

    page->goToRecord(*page, sized);
    UnitFlagPage& transport = front(Tab::Transport);
    // The unit had two size entries; after Apply a single one stands for the chosen radio.
    transport.button(1327)->click();
    apply(transport);
    EXPECT_EQ(sized.flags, Entries{FlagEntry("SIZE_LARGE")});
}

TEST_F(UnitFlagSheetTest, CapacityZeroDisablesTheTransportBoxesAndDropsUnsharedSounds) {
    TableEntry* load = sound("SOUND_ID_TRANSPORT_LOAD");
    TableEntry* unload = sound("SOUND_ID_TRANSPORT_UNLOAD");
    unit().abilities.transportSounds = {load, unload};
    show({FlagEntry("TRANSPORT_CAPACITY", {"2"}),
          FlagEntry("SOUND_ID_TRANSPORT_LOAD", {"SOUND_ID_TRANSPORT_UNLOAD"})});
    UnitFlagPage& transport = front(Tab::Transport);
    using T = CUnitTransportPage;
    EXPECT_EQ(transport.controlText(T::kLoadId), "SOUND_ID_TRANSPORT_LOAD");
    EXPECT_EQ(transport.controlText(T::kUnloadFile), "act_transport_unload.wav");
    // The identifier box is disabled even while the capacity is 2; only the file boxes follow the
    // capacity.
    EXPECT_FALSE(transport.isControlEnabled(T::kLoadId));
    // An empty box counts as zero. The last value is "0" again, and this is what the Apply below
    // stores.
    for (const char* capacity : {"0", "3", "", "0"}) {
        SCOPED_TRACE(capacity);
        type(transport, T::kCapacity, capacity);
        const bool open = std::string(capacity) == "3";
        EXPECT_EQ(transport.isControlEnabled(T::kLoadFile), open);
        EXPECT_EQ(transport.isControlEnabled(T::kUnloadFile), open);
    }
    EXPECT_EQ(load->live, 1) << "a keystroke decides no live flag";
    EXPECT_EQ(unload->live, 1);
    apply(transport);
    // At capacity zero the sound entry goes together with TRANSPORT_CAPACITY.
    EXPECT_EQ(unit().flags, Entries{});
    EXPECT_EQ(load->live, 0) << "used by no other unit";
    EXPECT_EQ(unload->live, 0);

    // The sounds are not typed again: a capacity above zero is enough to bring the same two
    // entries back to life.
    type(transport, T::kCapacity, "1");
    apply(transport);
    EXPECT_EQ(load->live, 1);
    EXPECT_EQ(unload->live, 1);
}

// Load and unload point to one entry, yet each has its own file box. If both were written, the
// untouched box could put "old.wav" back over the new name; trying each box in turn catches this
// whichever is written last.
TEST_F(UnitFlagSheetTest, OneSharedTransportSoundTakesOnlyTheFileBoxTheUserChanged) {
    TableEntry* shared = sound("SOUND_ID_TRANSPORT_LOAD");
    using T = CUnitTransportPage;
    for (int changedBox : {T::kLoadFile, T::kUnloadFile}) {
        SCOPED_TRACE(changedBox);
        // Put back for each round, as the round before has stored "new.wav" in this same entry.
        shared->setValue("old.wav");
        unit().abilities.transportSounds = {shared, shared};
        show({FlagEntry("TRANSPORT_CAPACITY", {"1"}),
              FlagEntry("SOUND_ID_TRANSPORT_LOAD", {"SOUND_ID_TRANSPORT_LOAD"})});
        UnitFlagPage& transport = front(Tab::Transport);
        type(transport, changedBox, "new.wav");
        apply(transport);
        EXPECT_EQ(shared->value(), "new.wav");
    }
}

TEST_F(UnitFlagSheetTest, TransportNewGivesTheUnitASoundOfItsOwnWithAFreeIdentifier) {
    TableEntry* load = sound("SOUND_ID_TRANSPORT_LOAD");
    // The other unit uses the load sound in both places but not the unload sound, so only the load
    // side has New enabled.
    rules().units.at(1).abilities.transportSounds = {load, load}; // shared: New offered
    unit().abilities.transportSounds = {load, sound("SOUND_ID_TRANSPORT_UNLOAD")};
    show({FlagEntry("TRANSPORT_CAPACITY", {"1"}),
          FlagEntry("SOUND_ID_TRANSPORT_LOAD", {"SOUND_ID_TRANSPORT_UNLOAD"})});
    // Takes the identifier New would pick first for this unit, so it has to move on to
    // SOUND_LOAD_SETTLER_2.
    rules().names.sounds.entries.emplace_back("SOUND_LOAD_SETTLER", "taken.wav");
    // Read after the extra entry is put in, so the rise by one checked below is due to New alone.
    const int count = rules().names.sounds.count;
    UnitFlagPage& transport = front(Tab::Transport);
    using T = CUnitTransportPage;
    ASSERT_TRUE(transport.isControlEnabled(T::kLoadNew));
    EXPECT_FALSE(transport.isControlEnabled(T::kUnloadNew)) << "used by this unit only";
    transport.button(T::kLoadNew)->click();
    EXPECT_EQ(transport.controlText(T::kLoadId), "SOUND_LOAD_SETTLER_2");
    EXPECT_EQ(rules().names.sounds.count, count + 1);
    // New by itself counts as a change, before anything is typed into the file box.
    EXPECT_TRUE(transport.isControlEnabled(UnitFlagPage::kApply));
    apply(transport);
    ASSERT_NE(unit().abilities.transportSounds[0], nullptr);
    EXPECT_EQ(unit().abilities.transportSounds[0]->id(), "SOUND_LOAD_SETTLER_2");
    // The new identifier is the word of the last entry, and the unload sound is still its
    // parameter.
    EXPECT_EQ(unit().flags.back(),
              FlagEntry("SOUND_LOAD_SETTLER_2", {"SOUND_ID_TRANSPORT_UNLOAD"}));
}

TEST_F(UnitFlagSheetTest, ATransportNewFillsOnlyItsOwnBoxes) {
    using T = CUnitTransportPage;
    TableEntry* load = sound("SOUND_ID_TRANSPORT_LOAD");
    TableEntry* unload = sound("SOUND_ID_TRANSPORT_UNLOAD");
    // Another unit plays both: both New buttons are offered.
    rules().units.at(1).abilities.transportSounds = {load, unload};
    struct Case {
        int firstNew, typedBox, typedId, secondNew;
    };
    // Mirrored cases, load first and then unload, so a New that fills both sides is caught in
    // either direction.
    for (const Case& c : {Case{T::kLoadNew, T::kLoadFile, T::kLoadId, T::kUnloadNew},
                          Case{T::kUnloadNew, T::kUnloadFile, T::kUnloadId, T::kLoadNew}}) {
        SCOPED_TRACE(c.typedBox);
        // Needed in each round: the Apply before left the unit with sounds of its own, and with
        // those New would not be offered on both sides.
        unit().abilities.transportSounds = {load, unload};
        show({FlagEntry("TRANSPORT_CAPACITY", {"1"}),
              FlagEntry("SOUND_ID_TRANSPORT_LOAD", {"SOUND_ID_TRANSPORT_UNLOAD"})});
        UnitFlagPage& transport = front(Tab::Transport);
        transport.button(c.firstNew)->click();
        type(transport, c.typedBox, "typed.wav");
        const QString typedId = transport.controlText(c.typedId);
        // A fatal check, since a click on a disabled button does nothing and the comparisons after
        // it would pass without testing anything.
        ASSERT_TRUE(transport.isControlEnabled(c.secondNew));
        transport.button(c.secondNew)->click();
        EXPECT_EQ(transport.controlText(c.typedBox), "typed.wav");
        EXPECT_EQ(transport.controlText(c.typedId), typedId);
        apply(transport);
        // Index 0 is the load sound and 1 the unload sound.
        const TableEntry* typedInto =
            unit().abilities.transportSounds[c.typedBox == T::kLoadFile ? 0 : 1];
        ASSERT_NE(typedInto, nullptr);
        EXPECT_EQ(typedInto->id(), typedId.toStdString());
        EXPECT_EQ(typedInto->value(), "typed.wav");
    }
}

TEST_F(UnitFlagSheetTest, MissingTransportAndActionEntriesAreShownEmpty) {
    // Null pointers stand for entries that are missing; both the page and the dialog have to show
    // them as empty text.
    unit().abilities.transportSounds = {nullptr, nullptr};
    unit().abilities.canReformSet = 0;
    unit().abilities.canReform = {nullptr, nullptr};
    show({FlagEntry("TRANSPORT_CAPACITY", {"1"}), FlagEntry("X", {"Y"})});
    UnitFlagPage& transport = front(Tab::Transport);
    EXPECT_EQ(transport.controlText(CUnitTransportPage::kLoadId), "");
    // The capacity is 1, so it is the missing entry that disables the box: there is nothing the
    // file name could be written into.
    EXPECT_FALSE(transport.isControlEnabled(CUnitTransportPage::kLoadFile));
    bool asked = false;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        auto& effects = dynamic_cast<CSpecialEffectDialog&>(dialog);
        EXPECT_EQ(effects.form().controlText(CSpecialEffectDialog::kSoundId), "");
        EXPECT_FALSE(effects.form().isControlEnabled(CSpecialEffectDialog::kSoundFile));
        asked = true;
        // OK is pressed with nothing chosen, so the action is set while its sound and effect are
        // still missing.
        effects.press(ui::kOkButton);
        return ui::kOkButton;
    });
    UnitFlagPage& city = front(Tab::City);
    city.button(1380)->click();
    EXPECT_TRUE(asked);
    apply(city);
    // Missing entries are written by name, as SOUND_ID_NONE and SPECEFFECT_NONE, so each word
    // keeps its full number of parameters. The pair of transport sounds stands where X was.
    EXPECT_EQ(unit().flags,
              (Entries{FlagEntry("TRANSPORT_CAPACITY", {"1"}),
                       FlagEntry("SOUND_ID_NONE", {"SOUND_ID_NONE"}),
                       FlagEntry("CAN_REFORM", {"SOUND_ID_NONE", "SPECEFFECT_NONE"})}));
}

} // namespace
} // namespace velmora
