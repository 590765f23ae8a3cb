/*
 * Turns the windows now in front into one next action and leaves carrying it out to the caller.
 * random() picks by weighted draws, write() by what is still undone on the way to a written pack,
 * windDown() by a cycle of ways to close. The windows are looked at afresh in each call, so the
 * caller performs the choice, collects the windows again and asks once more. All three read
 * front[0] unchecked and need a list that is not empty.
 */
#include "editor/tools/monkey/choices.h"

#include "editor/scenario_description_dialog.h"
#include "editor/tools/monkey/random_text.h"
#include "editor/velmora_sheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabBar>

namespace velmora::monkey {
namespace {

// Compared with a box's whole text: if the editor's wording changes, write() answers Yes to
// quitting and windDown() No. player.cpp has its own copy to keep equal.
constexpr char kQuitQuestion[] = "Quit without writing your changes?";

Choice act(const FrontWindow& window, const char* verb, QString target = QStringLiteral("-"),
           QString argument = {}) {
    if (target.isEmpty())
        target = QStringLiteral("-");
    return {window.window,
            {window.label, QString::fromLatin1(verb), std::move(target), std::move(argument)}};
}

// The button of a message box with the given label, if it has one.
std::optional<Choice> answer(const FrontWindow& box, const char* label) {
    for (const ControlTarget& button : controlsFor(*box.window, ControlUse::Click))
        if (button.name == QLatin1String(label))
            return act(box, "click", button.name);
    return std::nullopt;
}

// The labels stand in order of preference, not in the order of the box's buttons: {"No", "OK"} on
// a box with only OK gives OK. Esc is the fallback, so a step always comes back.
Choice answerFirst(const FrontWindow& box, std::initializer_list<const char*> labels) {
    for (const char* label : labels)
        if (std::optional<Choice> choice = answer(box, label))
            return *choice;
    return act(box, "key", {}, QStringLiteral("Esc"));
}

QString boxText(const FrontWindow& box) {
    return static_cast<QMessageBox*>(box.window)->text();
}

bool isBox(const FrontWindow& window) {
    return qobject_cast<QMessageBox*>(window.window) != nullptr;
}

} // namespace

Choice Chooser::random(const std::vector<FrontWindow>& front) {
    if (isBox(front[0]))
        if (std::optional<Choice> choice = onBox(front[0]))
            return *choice;
    if (std::optional<Choice> choice = stayOnPage(front[0]))
        return *choice;
    // onControl() comes back empty when the kind it drew has no control in that window, so window
    // and kind are drawn again. After 20 misses a key is sent, which needs no control.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The modal window counts twice: most of what a user does is there.
        const int pick = below(static_cast<int>(front.size()) + 1);
        // With three windows pick runs from 0 to 3 and the index comes out as 0, 0, 1, 2.
        const FrontWindow& window = front[static_cast<std::size_t>(std::max(0, pick - 1))];
        if (std::optional<Choice> choice = onControl(window))
            return *choice;
    }
    return act(front[0], "key", {}, randomKey(false));
}

std::optional<Choice> Chooser::onBox(const FrontWindow& box) {
    if (chance(0.15))
        return act(box, "key", {},
                   QStringList{QStringLiteral("Return"), QStringLiteral("Esc"),
                               QStringLiteral("Space"), QStringLiteral("Tab")}[below(4)]);
    const std::vector<ControlTarget> buttons = controlsFor(*box.window, ControlUse::Click);
    if (buttons.empty())
        return std::nullopt;
    return act(box, "click",
               buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))].name);
}

// Empty means carry on with other actions: not the sheet, no page asked for, the page already in
// front, or no tab of that name. Tabs and pages have to be in the same order, as one index serves
// both.
std::optional<Choice> Chooser::stayOnPage(const FrontWindow& window) {
    auto* sheet = dynamic_cast<CVelmoraSheet*>(window.window);
    if (!sheet || page_.isEmpty())
        return std::nullopt;
    QTabBar* tabs = sheet->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).compare(page_, Qt::CaseInsensitive) == 0)
            return sheet->activeIndex() == i
                       ? std::nullopt
                       : std::optional<Choice>(
                             act(window, "tab", QStringLiteral("tabs"), QString::number(i)));
    return std::nullopt;
}

QString Chooser::randomKey(bool onSheet) {
    // The last three entries are cut off below when a page is kept: 18 keys become 15, indexes 0
    // to 14, and F1 goes with the two Ctrl keys. New keys belong before them.
    static const QStringList keys = {QStringLiteral("Tab"),
                                     QStringLiteral("Shift+Tab"),
                                     QStringLiteral("Return"),
                                     QStringLiteral("Esc"),
                                     QStringLiteral("Up"),
                                     QStringLiteral("Down"),
                                     QStringLiteral("Left"),
                                     QStringLiteral("Right"),
                                     QStringLiteral("PgUp"),
                                     QStringLiteral("PgDown"),
                                     QStringLiteral("Home"),
                                     QStringLiteral("End"),
                                     QStringLiteral("Space"),
                                     QStringLiteral("Del"),
                                     QStringLiteral("Backspace"),
                                     QStringLiteral("Ctrl+Tab"),
                                     QStringLiteral("Ctrl+Shift+Tab"),
                                     QStringLiteral("F1")};
    // Ctrl+Tab and Ctrl+Shift+Tab turn the main sheet's pages, which --page forbids.
    const int count = static_cast<int>(keys.size()) - (onSheet && !page_.isEmpty() ? 3 : 0);
    QString key = keys[below(count)];
    if (onSheet && !page_.isEmpty() && key.startsWith(QLatin1String("Ctrl")))
        key = QStringLiteral("Tab");
    return key;
}

// One draw from 0 to 99 picks the kind of action: 30 in 100 click, 25 type, 15 press a key, 27 go
// through the table, 2 turn a tab and 1 closes the window.
std::optional<Choice> Chooser::onControl(const FrontWindow& window) {
    const bool onSheet = dynamic_cast<CVelmoraSheet*>(window.window) != nullptr;
    auto pickOf = [this](const std::vector<ControlTarget>& controls) {
        return controls[static_cast<std::size_t>(below(static_cast<int>(controls.size())))];
    };
    const int roll = below(100);
    if (roll < 30) {
        std::vector<ControlTarget> buttons = controlsFor(*window.window, ControlUse::Click);
        if (buttons.empty())
            return std::nullopt;
        return act(window, "click", pickOf(buttons).name);
    }
    if (roll < 55) {
        std::vector<ControlTarget> boxes = controlsFor(*window.window, ControlUse::Type);
        if (boxes.empty())
            return std::nullopt;
        const ControlTarget box = pickOf(boxes);
        QString old;
        if (auto* edit = qobject_cast<QLineEdit*>(box.widget))
            old = edit->text();
        return act(window, chance(0.8) ? "type" : "append", box.name, randomText(random_, old));
    }
    if (roll < 70)
        return act(window, "key", {}, randomKey(onSheet));
    // Each number is the first roll past its row, counting on from 70. A roll of 85 passes 78 and
    // 84 and stops at 87, a drow, so the rows have to stay in rising order.
    const struct {
        int below;
        ControlUse use;
        const char* verb;
    } kinds[] = {{78, ControlUse::Spin, "spin"},   {84, ControlUse::Row, "row"},
                 {87, ControlUse::Row, "drow"},    {92, ControlUse::Pick, "pick"},
                 {94, ControlUse::Slide, "slide"}, {97, ControlUse::Focus, "focus"}};
    for (const auto& kind : kinds) {
        if (roll >= kind.below)
            continue;
        std::vector<ControlTarget> controls = controlsFor(*window.window, kind.use);
        if (controls.empty())
            return std::nullopt;
        const ControlTarget control = pickOf(controls);
        // Stays empty for focus, and for a row control that is not a QListWidget. An empty list
        // gives row 0, since below(0) is 0.
        QString argument;
        if (kind.use == ControlUse::Spin)
            argument = chance(0.5) ? QStringLiteral("up") : QStringLiteral("down");
        else if (auto* list = qobject_cast<QListWidget*>(control.widget);
                 list && kind.use == ControlUse::Row)
            argument = QString::number(below(list->count()));
        else if (auto* combo = qobject_cast<QComboBox*>(control.widget);
                 combo && kind.use == ControlUse::Pick)
            argument = QString::number(below(combo->count()));
        else if (kind.use == ControlUse::Slide)
            argument =
                QStringList{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("PgUp"),
                            QStringLiteral("Home"), QStringLiteral("End")}[below(5)];
        return act(window, kind.verb, control.name, argument);
    }
    if (roll < 99) {
        if (onSheet && !page_.isEmpty())
            return std::nullopt;
        // findChild() also searches dialogs that are children of this one, so a tab bar found in
        // another window is turned down.
        auto* tabs = window.window->findChild<QTabBar*>(QStringLiteral("tabs"));
        if (!tabs || tabs->window() != window.window || !tabs->isVisible())
            return std::nullopt;
        return act(window, "tab", QStringLiteral("tabs"), QString::number(below(tabs->count())));
    }
    // The close box: rarely, as it ends the main sheet's run.
    return act(window, "close");
}

// Follows no stored script: each call does the first thing still undone, so a box in between only
// delays the plan. In the description dialog that is name, pack button, folder, then OK.
Choice Chooser::write(const std::vector<FrontWindow>& front, const QString& folder,
                      bool& typedName) {
    const FrontWindow& modal = front[0];
    if (isBox(modal)) {
        const QString text = boxText(modal);
        if (text == QLatin1String(kQuitQuestion))
            return answerFirst(modal, {"No", "OK"});
        return answerFirst(modal, {"Yes", "OK"});
    }
    // The count starts at 0, so OK is pressed at counts 0, 2, 4 and the clearing is tried at 1, 3,
    // 5.
    if (dynamic_cast<CVelmoraSheet*>(modal.window)) {
        // OK refused (a box holding what cannot be stored): drop the page's edits, then
        // close the child windows, before the next OK.
        if (triedOK_++ % 2 == 1) {
            // Every page has a Reset button: the one of the page in front is the one shown.
            for (const ControlTarget& button : controlsFor(*modal.window, ControlUse::Click))
                if (button.name == QLatin1String("c1037") ||
                    button.name.startsWith(QLatin1String("c1037@")))
                    return act(modal, "click", button.name);
            if (front.size() > 1)
                return act(front.back(), "click", QStringLiteral("c2"));
        }
        return act(modal, "click", QStringLiteral("c1"));
    }
    if (auto* description = dynamic_cast<CScenarioDescriptionDialog*>(modal.window)) {
        ui::TemplateWidget& form = description->form();
        // Set before the draw, so that the name is decided on once in a plan; about half of the
        // plans leave it as it is.
        if (!typedName) {
            typedName = true;
            if (chance(0.5))
                return act(modal, "type",
                           QStringLiteral("c%1").arg(CScenarioDescriptionDialog::kName),
                           randomText(random_, {}));
        }
        if (!form.button(CScenarioDescriptionDialog::kPack)->isChecked())
            return act(modal, "click",
                       QStringLiteral("c%1").arg(CScenarioDescriptionDialog::kPack));
        // The text is read back each time and OK waits until it equals folder, so a box that
        // alters the name repeats this step until the caller gives up.
        if (form.lineEdit(CScenarioDescriptionDialog::kPackFolder)->text() != folder)
            return act(modal, "type",
                       QStringLiteral("c%1").arg(CScenarioDescriptionDialog::kPackFolder), folder);
        return act(modal, "click", QStringLiteral("c1"));
    }
    return windDown(front, 0);
}

Choice Chooser::windDown(const std::vector<FrontWindow>& front, int attempt) {
    const FrontWindow& modal = front[0];
    if (isBox(modal)) {
        const QString text = boxText(modal);
        if (text == QLatin1String(kQuitQuestion))
            return answerFirst(modal, {"Yes", "OK"});
        // No comes first and Yes last, so Yes is given only where the box offers none of the
        // others.
        return answerFirst(modal, {"No", "OK", "Cancel", "Yes"});
    }
    // Attempts 0, 1, 2 give c2, Esc, close and then start over, so a dialog deaf to one way meets
    // the next. Without a c2, attempts 0 and 3 fall through to close.
    if (attempt % 3 == 0 && findControl(*modal.window, QStringLiteral("c2")))
        return act(modal, "click", QStringLiteral("c2"));
    if (attempt % 3 == 1)
        return act(modal, "key", {}, QStringLiteral("Esc"));
    return act(modal, "close");
}

} // namespace velmora::monkey
