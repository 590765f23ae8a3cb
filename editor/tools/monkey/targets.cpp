/*
 * Names the windows and controls that can be acted on and turns an action's verb, target name and
 * argument into Qt input. The listing in controlsFor and the lookup in findControl both go through
 * namedControls, so a name means the same control in both while the window's set of controls is
 * unchanged. perform looks its target up afresh for each action that needs one and hands it to a
 * helper for the verb. ShowOrder watches the application's show events and supplies the order by
 * which frontWindows numbers windows with equal labels.
 */
#include "editor/tools/monkey/targets.h"

#include "editor/velmora_sheet.h"
#include "ui/controls.h"
#include "ui/template_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>

namespace velmora::monkey {
namespace {

// The first matching type decides, so the order of the checks matters for a window that is of
// several of them. A dialog with template 120 becomes "d120"; a property sheet takes the template
// of its first page, or "m0" without pages.
QString baseLabel(QWidget* window) {
    if (qobject_cast<QMessageBox*>(window))
        return QStringLiteral("box");
    if (dynamic_cast<CVelmoraSheet*>(window))
        return QStringLiteral("sheet");
    if (auto* dialog = dynamic_cast<ui::TemplateDialog*>(window))
        return QStringLiteral("d%1").arg(dialog->dialogTemplate().id);
    if (auto* sheet = dynamic_cast<ui::PropertySheet*>(window))
        return QStringLiteral("m%1").arg(
            sheet->pageCount() > 0 ? sheet->page(0)->dialogTemplate().id : 0);
    return QString::fromLatin1(window->metaObject()->className());
}

// The walk follows parents across window borders and starts at the window itself, so a window also
// belongs to itself.
bool belongsTo(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

// Accepts names such as "c12" but not "c" or "c12x"; other widgets, such as the inner parts Qt
// builds into its controls, stay unlisted.
bool namedControl(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^(c\\d+|tabs|about)$"));
    return pattern.match(name).hasMatch();
}

// Looks at type and content; whether the control is visible and enabled is left to the callers.
bool fits(QWidget* widget, ControlUse use) {
    switch (use) {
    case ControlUse::Click:
        return qobject_cast<QAbstractButton*>(widget) != nullptr;
    case ControlUse::Type:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return !edit->isReadOnly();
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
            return !text->isReadOnly();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return combo->isEditable();
        return false;
    case ControlUse::Spin:
        return qobject_cast<ui::SpinArrows*>(widget) != nullptr;
    case ControlUse::Row: {
        auto* list = qobject_cast<QListWidget*>(widget);
        return list && list->count() > 0;
    }
    case ControlUse::Pick: {
        auto* combo = qobject_cast<QComboBox*>(widget);
        return combo && combo->count() > 0;
    }
    case ControlUse::Slide:
        return qobject_cast<QSlider*>(widget) != nullptr;
    case ControlUse::Focus:
        return widget->focusPolicy() != Qt::NoFocus && !qobject_cast<QTabBar*>(widget);
    }
    return false;
}

// Every named control of the window, with "@k" for the k-th of a name after the first.
std::vector<ControlTarget> namedControls(QWidget& window) {
    std::vector<ControlTarget> controls;
    // Message box buttons are named by their text. Two buttons with equal text would share a name,
    // and findControl would take the first.
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        for (QAbstractButton* button : box->buttons())
            controls.push_back({buttonLabel(button->text()), button});
        return controls;
    }
    std::map<QString, int> seen;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // findChildren also descends into dialogs parented to this window. Their controls must be
        // kept out, or they would be listed here and shift the "@k" numbers.
        if (widget->window() != &window || !namedControl(widget->objectName()))
            continue;
        // Hidden and disabled controls are counted too, since filtering comes later, so hiding one
        // does not rename the others. Three controls called "c5" become "c5", "c5@1" and "c5@2".
        const int k = seen[widget->objectName()]++;
        controls.push_back({k == 0 ? widget->objectName()
                                   : QStringLiteral("%1@%2").arg(widget->objectName()).arg(k),
                            widget});
    }
    return controls;
}

// Handlers may post further events, so a few passes are made; the number is fixed so that this
// cannot go on without end.
void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A point the button takes as a hit: the indicator of a check box or radio button.
QPoint hitPoint(QAbstractButton* button) {
    // The centre of a wide check box may lie beyond its label, where a click has no effect. A box
    // 200 wide and 20 high is hit at (8, 10), one 10 wide at x = 5.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        return {std::min(8, button->width() / 2), button->height() / 2};
    return button->rect().center();
}

// Each event goes straight to the box and is handled before the next is made, so the text keeps
// going there even if a tab character moves the focus.
void typeCharacters(QWidget* box, const QString& text, const std::function<void()>& beat) {
    for (const QChar c : text) {
        beat();
        // The character itself travels as the event's text, so one without a key code here, such
        // as "#" or an accented letter, still arrives. Qt's codes for letters are those of the
        // capitals: "a" is sent as Key_A with the text "a".
        int key = Qt::Key_unknown;
        if (c == QLatin1Char('\t'))
            key = Qt::Key_Tab;
        else if (c == QLatin1Char('\n'))
            key = Qt::Key_Return;
        else if (c.unicode() < 0x80 && c.isLetterOrNumber())
            key = c.toUpper().unicode();
        else if (c == QLatin1Char(' '))
            key = Qt::Key_Space;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

bool type(QWidget* target, const QString& text, bool replace, const std::function<void()>& beat) {
    QWidget* box = target;
    if (auto* combo = qobject_cast<QComboBox*>(target))
        box = combo->lineEdit();
    // A combo box that is not editable has no line edit.
    if (!box)
        return false;
    // The mouse reason matters: focus by tab or shortcut makes a QLineEdit select its whole text,
    // and appended characters would then replace it.
    box->setFocus(Qt::MouseFocusReason);
    if (replace) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    }
    typeCharacters(box, text, beat);
    return true;
}

bool key(QWidget& window, const QString& sequence) {
    // The portable form reads the same in every locale. Just the first chord of a sequence is
    // pressed.
    const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
    if (keys.isEmpty())
        return false;
    QWidget* to = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(to, keys[0].key(), keys[0].keyboardModifiers());
    return true;
}

// Goes through the popup as a user would, so the combo box reports a user's choice, which setting
// its index directly would not do. Once the index is in range the action counts as performed.
bool pick(QComboBox* combo, int index) {
    if (index < 0 || index >= combo->count())
        return false;
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    settle();
    if (combo->view()->isVisible()) {
        combo->view()->setCurrentIndex(combo->model()->index(index, combo->modelColumn()));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    }
    // A popup still open after Return would stay in the way of the next action.
    if (combo->view()->isVisible())
        combo->hidePopup();
    return true;
}

bool row(QListWidget* list, int index, bool twice) {
    // Gives null for an index outside the list, which covers negative ones too.
    QListWidgetItem* item = list->item(index);
    if (!item)
        return false;
    // Must come before the rectangle is taken: that is in viewport coordinates, and a row scrolled
    // out of sight lies outside the viewport.
    list->scrollToItem(item);
    const QPoint point = list->visualItemRect(item).center();
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    return true;
}

bool spin(ui::SpinArrows* arrows, const QString& way) {
    // Any word other than "up" means down.
    QToolButton* arrow = way == QLatin1String("up") ? arrows->upArrow() : arrows->downArrow();
    if (!arrow->isEnabled())
        return false;
    QTest::mouseClick(arrow, Qt::LeftButton);
    return true;
}

bool tab(QWidget* target, const QString& argument) {
    auto* tabs = qobject_cast<QTabBar*>(target);
    bool number = false;
    const int index = argument.toInt(&number);
    if (!tabs || !number || index < 0 || index >= tabs->count())
        return false;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    return true;
}

} // namespace

// Needs the QApplication to exist. Windows shown before this object is made are not recorded and
// rank as -1.
ShowOrder::ShowOrder() {
    qApp->installEventFilter(this);
}

// The rank is a position in the list, so it holds only until the next window is shown.
int ShowOrder::rank(const QWidget* window) const {
    for (std::size_t i = shown_.size(); i-- > 0;)
        if (shown_[i] == window)
            return static_cast<int>(i);
    return -1;
}

bool ShowOrder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            // A window shown again moves to the end, and entries of destroyed windows, whose
            // pointers have become null, are dropped. After A, B and A again the list is B, A.
            std::erase_if(shown_,
                          [widget](const QPointer<QWidget>& w) { return !w || w == widget; });
            shown_.emplace_back(widget);
        }
    }
    // The event is only observed and goes on to its receiver.
    return false;
}

std::vector<FrontWindow> frontWindows(QDialog& modal, const ShowOrder& order) {
    std::vector<QWidget*> windows{&modal};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &modal && window->isVisible() && belongsTo(window, &modal) &&
            !qobject_cast<QMenu*>(window) && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            windows.push_back(window);
    // The modal dialog stays first whatever its rank. Qt promises no order for its top-level
    // windows, so sorting has to precede the numbering below, which makes two windows labelled
    // "d120" into "d120" and "d120#1".
    std::stable_sort(windows.begin() + 1, windows.end(),
                     [&order](QWidget* a, QWidget* b) { return order.rank(a) < order.rank(b); });
    std::vector<FrontWindow> front;
    std::map<QString, int> seen;
    for (QWidget* window : windows) {
        const QString base = baseLabel(window);
        const int k = seen[base]++;
        front.push_back({k == 0 ? base : QStringLiteral("%1#%2").arg(base).arg(k), window});
    }
    return front;
}

std::vector<ControlTarget> controlsFor(QWidget& window, ControlUse use) {
    std::vector<ControlTarget> usable;
    // isVisibleTo also rules out controls on a hidden page of the window.
    for (const ControlTarget& control : namedControls(window))
        if (control.widget->isVisibleTo(&window) && control.widget->isEnabled() &&
            fits(control.widget, use))
            usable.push_back(control);
    return usable;
}

QWidget* findControl(QWidget& window, const QString& name) {
    // The first control of that name decides: if it is hidden or disabled the result is null, with
    // no search for another.
    for (const ControlTarget& control : namedControls(window))
        if (control.name == name)
            return control.widget->isVisibleTo(&window) && control.widget->isEnabled()
                       ? control.widget
                       : nullptr;
    return nullptr;
}

// Blanks become underscores so that the label is a single word: "&Apply All" gives "Apply_All".
QString buttonLabel(const QString& text) {
    return QString(text).remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool perform(QWidget& window, const Action& action, const std::function<void()>& beat) {
    const QString& verb = action.verb;
    // Keys and closing concern the window as a whole, so they are handled before a target is
    // looked up.
    if (verb == QLatin1String("key"))
        return key(window, action.argument);
    if (verb == QLatin1String("close")) {
        // Counts as performed even if the window refuses to close.
        window.close();
        return true;
    }
    QWidget* target = findControl(window, action.target);
    if (!target)
        return false;
    bool number = false;
    // Rows and combo box entries count from 0; an argument that is no number makes those verbs
    // return false.
    const int index = action.argument.toInt(&number);
    if (verb == QLatin1String("click")) {
        auto* button = qobject_cast<QAbstractButton*>(target);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, hitPoint(button));
        return true;
    }
    if (verb == QLatin1String("tab"))
        return tab(target, action.argument);
    if (verb == QLatin1String("type") || verb == QLatin1String("append"))
        return fits(target, ControlUse::Type) &&
               type(target, action.argument, verb == QLatin1String("type"), beat);
    if (verb == QLatin1String("spin"))
        return fits(target, ControlUse::Spin) &&
               spin(static_cast<ui::SpinArrows*>(target), action.argument);
    if (verb == QLatin1String("row") || verb == QLatin1String("drow"))
        return number && qobject_cast<QListWidget*>(target) &&
               row(static_cast<QListWidget*>(target), index, verb == QLatin1String("drow"));
    if (verb == QLatin1String("pick"))
        return number && qobject_cast<QComboBox*>(target) &&
               pick(static_cast<QComboBox*>(target), index);
    // The argument is a key such as "Right", not a position; the slider takes the window's place
    // in key, so the press goes to it.
    if (verb == QLatin1String("slide")) {
        if (!qobject_cast<QSlider*>(target))
            return false;
        target->setFocus(Qt::MouseFocusReason);
        return key(*target, action.argument);
    }
    if (verb == QLatin1String("focus")) {
        target->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return false;
}

} // namespace velmora::monkey
