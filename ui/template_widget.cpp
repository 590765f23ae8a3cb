/*
 * Turns a dialog template into child widgets at pixel positions and keeps maps from id and group
 * name to them, which the lookups and text helpers read. The constructor makes the controls in
 * template order, then does the work that needs all of them to exist: buddies, radio tab stops and
 * label mnemonics. From then on one event filter on the controls with ids turns focus moves into
 * signals and Enter into a button press. Text and slider changes pass through reportChange, which
 * stays silent while the filling count is above zero. Resizing moves only the recorded followers,
 * starting from their areas at template size.
 */
#include "ui/template_widget.h"

#include "ui/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace velmora::ui {

TemplateWidget::TemplateWidget(const DialogTemplate& dialog, QWidget* parent)
    : QWidget(parent), template_(&dialog) {
    // The base units of the dialog font, as the platform the templates come from measures
    // them: the average width of the letters and the height of a line.
    QFontMetrics metrics(font());
    int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Averages the 52 letters and rounds to the nearest pixel: a width of 338 gives 338 / 26 = 13,
    // then (13 + 1) / 2 = 7.
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
    templateSize_ = toPixels(0, 0, dialog.width, dialog.height).size();
    setMinimumSize(templateSize_);
    resize(templateSize_);

    for (const ControlTemplate& control : dialog.controls) {
        QWidget* parentWidget = this;
        QRect area = toPixels(control.x, control.y, control.width, control.height);
        // A group box must come before its children in the template: at() throws for a name not
        // yet recorded.
        if (!control.parent.empty()) {
            parentWidget = groups_.at(control.parent);
            // Template positions count from the dialog's corner, but setGeometry counts from the
            // parent's. With a group box at (20, 30), a control at (26, 50) lands at (6, 20)
            // inside it. This relies on the box having been placed already.
            area.translate(-parentWidget->mapTo(this, QPoint(0, 0)));
        }
        QWidget* widget = createControl(control, parentWidget);
        widget->setGeometry(area);
        // The area kept is already relative to the parent, so resizeEvent can apply it directly.
        if (control.follow != ControlTemplate::Follow::None)
            followers_.push_back({widget, area, control.follow});
        if (control.has("disabled"))
            widget->setEnabled(false);
        // A control with a negative id is left out of the maps and the event filter; only widgets_
        // and, if it has a name, groups_ lead to it. If an id occurs twice, control() finds the
        // later widget, while events of both carry the id.
        if (control.id >= 0) {
            widget->setObjectName(QStringLiteral("c%1").arg(control.id));
            controls_[control.id] = widget;
            ids_[widget] = control.id;
            widget->installEventFilter(this);
        }
        if (!control.name.empty())
            groups_[control.name] = widget;
        widgets_.push_back(widget);
    }
    attachBuddies();
    // idToggled also fires when code checks a button, so the tab stop stays right after filling.
    // The group is captured with an initializer because a structured binding cannot be captured by
    // name before C++20.
    for (const auto& [id, group] : radioGroups_) {
        updateRadioTabStop(group);
        connect(group, &QButtonGroup::idToggled, this,
                [this, group = group] { updateRadioTabStop(group); });
    }
    // A label names the control after it: its mnemonic and screen readers reach that one.
    for (std::size_t i = 0; i + 1 < widgets_.size(); ++i)
        if (auto* label = qobject_cast<QLabel*>(widgets_[i]); label && label->pixmap().isNull())
            label->setBuddy(widgets_[i + 1]);
}

TemplateWidget::~TemplateWidget() {
    // A window closing on destruction hides its controls, and a combo box reports the
    // hiding of its list: by then this is no longer a TemplateWidget to report to.
    for (QWidget* widget : widgets_) {
        // The makers' lambdas go too, because the form is their context object. This has to happen
        // here: QWidget's destructor deletes the children only after this class's maps are gone.
        QObject::disconnect(widget, nullptr, this, nullptr);
        widget->removeEventFilter(this);
    }
}

void TemplateWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Growth is measured from the template size and never negative. For a 300 by 200 template
    // shown at 340 by 230, a Size follower becomes 40 wider and 30 taller, and any other follower
    // shifts by (40, 30). Starting from the stored area keeps repeated resizes from adding up.
    const int dx = std::max(0, width() - templateSize_.width());
    const int dy = std::max(0, height() - templateSize_.height());
    for (const Follower& follower : followers_)
        follower.widget->setGeometry(follower.follow == ControlTemplate::Follow::Size
                                         ? follower.area.adjusted(0, 0, dx, dy)
                                         : follower.area.translated(dx, dy));
}

// Runs once all controls exist, so arrows may stand before or after their edit in the template.
// Arrows without an id cannot be looked up and are skipped.
void TemplateWidget::attachBuddies() {
    for (const ControlTemplate& control : template_->controls)
        if (UpDown* arrows = upDown(control.id); arrows && control.buddy >= 0)
            arrows->setBuddy(lineEdit(control.buddy));
}

bool TemplateWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Enter in a box with a button of its own presses that button. The box sees the key
        // first: an editable combo box hands it to its edit field directly, past any filter.
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto it = ids_.find(watched);
        const ControlTemplate* box = it == ids_.end() ? nullptr : controlTemplate(it->second);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box && box->enterButton >= 0) {
            if (QAbstractButton* target = button(box->enterButton); target && target->isEnabled())
                target->click();
            // The key is swallowed even when the button is disabled or missing, so that Enter in
            // this box never falls through to the dialog's default button.
            return true;
        }
    }
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        // A list or menu that opens takes the focus into itself, and another window takes
        // it from this one: neither moves the focus between controls.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The popup test catches focus events that carry another reason while a list or menu is
        // still open.
        const bool moved = reason != Qt::PopupFocusReason &&
                           reason != Qt::ActiveWindowFocusReason &&
                           !QApplication::activePopupWidget();
        auto it = ids_.find(watched);
        if (it != ids_.end() && moved) {
            if (in)
                Q_EMIT focusIn(it->second);
            else
                Q_EMIT focusOut(it->second);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TemplateWidget::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter()) {
        event->accept();
        return;
    }
    // The base class ignores the key, which lets it travel on to the dialog.
    QWidget::keyPressEvent(event);
}

// Horizontal units are quarters of baseX_, vertical ones eighths of baseY_, rounded to the nearest
// pixel. Edges are rounded rather than sizes, so neighbours meet exactly: with baseX_ 7, 5 units
// at x = 5 span pixels 9 to 18 and 5 units at x = 10 span 18 to 26, widths of 9 and 8.
QRect TemplateWidget::toPixels(int x, int y, int width, int height) const {
    auto px = [this](int du) { return (du * baseX_ + 2) / 4; };
    auto py = [this](int du) { return (du * baseY_ + 4) / 8; };
    return QRect(px(x), py(y), px(x + width) - px(x), py(y + height) - py(y));
}

void TemplateWidget::updateRadioTabStop(QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    // Buttons that are not the stop keep ClickFocus, so the mouse can still focus them while Tab
    // passes them by.
    QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : buttons.front();
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TemplateWidget::focusFirstControl() {
    // The focus chain is a ring through the whole window, so the walk ends on coming back to this
    // widget or on leaving its children.
    for (QWidget* w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        // isHidden is asked instead of isVisible because TemplateDialog prepares a window before
        // showing it, when no control is visible yet.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() &&
            !w->focusProxy()) {
            // The Tab reason is what makes a line edit select its text.
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void TemplateWidget::reportChange(int id) {
    if (!filling())
        Q_EMIT changed(id);
}

QWidget* TemplateWidget::control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* TemplateWidget::group(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second;
}

// This and the typed lookups below return null both for an unknown id and for a control of another
// class. button() also finds check boxes and radio buttons; pushButton() does not.
QLineEdit* TemplateWidget::lineEdit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}
QPlainTextEdit* TemplateWidget::textEdit(int id) const {
    return qobject_cast<QPlainTextEdit*>(control(id));
}
QAbstractButton* TemplateWidget::button(int id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}
QPushButton* TemplateWidget::pushButton(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}
QComboBox* TemplateWidget::comboBox(int id) const {
    return qobject_cast<QComboBox*>(control(id));
}
QListWidget* TemplateWidget::listBox(int id) const {
    return qobject_cast<QListWidget*>(control(id));
}
QSlider* TemplateWidget::slider(int id) const {
    return qobject_cast<QSlider*>(control(id));
}
QProgressBar* TemplateWidget::progressBar(int id) const {
    return qobject_cast<QProgressBar*>(control(id));
}
SpinArrows* TemplateWidget::spin(int id) const {
    return qobject_cast<SpinArrows*>(control(id));
}
UpDown* TemplateWidget::upDown(int id) const {
    return qobject_cast<UpDown*>(control(id));
}

// Only the id of a group's first button is a key: for radios 10, 11 and 12 in one group,
// radioGroup(11) is null.
QButtonGroup* TemplateWidget::radioGroup(int firstId) const {
    auto it = radioGroups_.find(firstId);
    return it == radioGroups_.end() ? nullptr : it->second;
}

// Kinds without a text of their own, such as lists and sliders, and unknown ids give an empty
// string.
QString TemplateWidget::controlText(int id) const {
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    return {};
}

void TemplateWidget::setControlText(int id, const QString& text) {
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Setting an equal text again would still move the cursor and clear the undo history.
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0); // the start of a long identifier is what tells
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A drop-down list can only show one of its items: a text with no exact match gives index
        // -1 and clears the choice.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    }
}

// An unknown id is ignored, so TemplateDialog can switch Apply on and off even if its template has
// no such button.
void TemplateWidget::enableControl(int id, bool enabled) {
    if (QWidget* widget = control(id))
        widget->setEnabled(enabled);
}

// False also for an unknown id, and for a control whose group box is disabled.
bool TemplateWidget::isControlEnabled(int id) const {
    QWidget* widget = control(id);
    return widget && widget->isEnabled();
}

// An id the template lacks comes back as its number, so a message still has something to call the
// field. "&Name" becomes "Name".
QString TemplateWidget::fieldLabel(int id) const {
    const ControlTemplate* control = controlTemplate(id);
    if (!control)
        return QString::number(id);
    QString label = QString::fromStdString(control->label.empty() ? control->text : control->label);
    label.remove(QLatin1Char('&'));
    return label;
}

} // namespace velmora::ui
