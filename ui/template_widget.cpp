#include "ui/template_widget.h"

#include "ui/controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace velmora::ui {
namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TemplateWidget::TemplateWidget(const DialogTemplate& dialog, QWidget* parent)
    : QWidget(parent), template_(&dialog) {
    // The base units of the dialog font, as the platform the templates come from measures
    // them: the average width of the letters and the height of a line.
    QFontMetrics metrics(font());
    int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
    templateSize_ = toPixels(0, 0, dialog.width, dialog.height).size();
    setMinimumSize(templateSize_);
    resize(templateSize_);

    for (const ControlTemplate& control : dialog.controls) {
        QWidget* parentWidget = this;
        QRect area = toPixels(control.x, control.y, control.width, control.height);
        if (!control.parent.empty()) {
            parentWidget = groups_.at(control.parent);
            area.translate(-parentWidget->mapTo(this, QPoint(0, 0)));
        }
        QWidget* widget = createControl(control, parentWidget);
        widget->setGeometry(area);
        if (control.has("disabled"))
            widget->setEnabled(false);
        if (control.id >= 0) {
            widget->setObjectName(QStringLiteral("c%1").arg(control.id));
            controls_[control.id] = widget;
        }
        if (!control.name.empty())
            groups_[control.name] = widget;
        widgets_.push_back(widget);
    }
    for (const auto& [id, group] : radioGroups_) {
        updateRadioTabStop(group);
        connect(group, &QButtonGroup::idToggled, this,
                [this, group = group] { updateRadioTabStop(group); });
    }
    for (const ControlTemplate& control : dialog.controls) {
        if (control.enterButton < 0 || control.id < 0)
            continue;
        QObject* box = controls_.at(control.id);
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            box = combo->lineEdit();
        box->installEventFilter(this);
        enterButtons_[box] = control.enterButton;
    }
    // A label names the control after it: its mnemonic and screen readers reach that one.
    for (std::size_t i = 0; i + 1 < widgets_.size(); ++i)
        if (auto* label = qobject_cast<QLabel*>(widgets_[i]); label && label->pixmap().isNull())
            label->setBuddy(widgets_[i + 1]);
}

TemplateWidget::~TemplateWidget() {
    // A window closing on destruction hides its controls, and a combo box reports the
    // hiding of its list: by then this is no longer a TemplateWidget to report to.
    for (QWidget* widget : widgets_)
        QObject::disconnect(widget, nullptr, this, nullptr);
}

bool TemplateWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto entry = enterButtons_.find(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && entry != enterButtons_.end()) {
            if (QAbstractButton* target = button(entry->second); target && target->isEnabled())
                target->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRect TemplateWidget::toPixels(int x, int y, int width, int height) const {
    auto px = [this](int du) { return (du * baseX_ + 2) / 4; };
    auto py = [this](int du) { return (du * baseY_ + 4) / 8; };
    return QRect(px(x), py(y), px(x + width) - px(x), py(y + height) - py(y));
}

QWidget* TemplateWidget::createControl(const ControlTemplate& control, QWidget* parent) {
    const int id = control.id;
    const QString text = utf8(control.text);
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        label->setAlignment((control.has("right") ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setPixmap(QPixmap(QStringLiteral(":/icons/%1.png").arg(text)));
        label->setScaledContents(true);
        return label;
    }
    case ControlKind::Edit: {
        if (control.has("multiline")) {
            auto* edit = new MultiLineEdit(control.has("wantreturn"), parent);
            edit->setReadOnly(control.has("readonly"));
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, id] { reportChange(id); });
            return edit;
        }
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(control.has("readonly"));
        connect(edit, &QLineEdit::textChanged, this, [this, id] { reportChange(id); });
        return edit;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(control.has("default"));
        connect(button, &QPushButton::clicked, this, [this, id] { Q_EMIT clicked(id); });
        return button;
    }
    case ControlKind::Check: {
        auto* box = new QCheckBox(text, parent);
        connect(box, &QCheckBox::clicked, this, [this, id] { Q_EMIT clicked(id); });
        return box;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text, parent);
        if (control.has("first") || !currentRadios_) {
            currentRadios_ = new QButtonGroup(this);
            radioGroups_[id] = currentRadios_;
        }
        currentRadios_->addButton(radio, currentRadios_->buttons().size());
        connect(radio, &QRadioButton::clicked, this, [this, id] { Q_EMIT clicked(id); });
        return radio;
    }
    case ControlKind::Group:
        return new QGroupBox(text, parent);
    case ControlKind::Combo:
    case ControlKind::DropList: {
        auto* combo = new NotifyingComboBox(parent);
        combo->setEditable(control.kind == ControlKind::Combo);
        // Typed text is what the box holds: completing "Me" to a longer item, or "sea" to
        // "Sea", would store a choice the user never made.
        if (combo->isEditable())
            combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(16);
        // A drop-down list would otherwise open as tall as all its items (hundreds of
        // records, past the screen) in styles that show it as a menu.
        combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        for (const std::string& item : control.items)
            combo->addItem(utf8(item));
        if (control.has("sorted"))
            combo->model()->sort(0);
        combo->setCurrentIndex(-1);
        connect(combo, &QComboBox::editTextChanged, this, [this, id] { reportChange(id); });
        connect(combo, &QComboBox::activated, this, [this, id] { Q_EMIT selected(id); });
        connect(combo, &NotifyingComboBox::popupShown, this, [this, id] { Q_EMIT dropDown(id); });
        connect(combo, &NotifyingComboBox::popupHidden, this, [this, id] { Q_EMIT closeUp(id); });
        return combo;
    }
    case ControlKind::List: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(control.has("sorted"));
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id] { Q_EMIT doubleClicked(id); });
        connect(list, &QListWidget::itemClicked, this, [this, id] { Q_EMIT selected(id); });
        return list;
    }
    case ControlKind::Spin: {
        auto* spin = new SpinArrows(parent);
        connect(spin, &SpinArrows::pressed, this, [this, id](bool up) { Q_EMIT spun(id, up); });
        return spin;
    }
    case ControlKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        connect(slider, &QSlider::valueChanged, this, [this, id] { reportChange(id); });
        return slider;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    }
    return new QWidget(parent);
}

void TemplateWidget::updateRadioTabStop(QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : buttons.front();
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TemplateWidget::focusFirstControl() {
    for (QWidget* w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() &&
            !w->focusProxy()) {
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

QButtonGroup* TemplateWidget::radioGroup(int firstId) const {
    auto it = radioGroups_.find(firstId);
    return it == radioGroups_.end() ? nullptr : it->second;
}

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
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0); // the start of a long identifier is what tells
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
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

void TemplateWidget::enableControl(int id, bool enabled) {
    if (QWidget* widget = control(id))
        widget->setEnabled(enabled);
}

bool TemplateWidget::isControlEnabled(int id) const {
    QWidget* widget = control(id);
    return widget && widget->isEnabled();
}

QString TemplateWidget::fieldLabel(int id) const {
    const ControlTemplate* control = controlTemplate(id);
    if (!control)
        return QString::number(id);
    QString label = utf8(control->label.empty() ? control->text : control->label);
    label.remove(QLatin1Char('&'));
    return label;
}

} // namespace velmora::ui
