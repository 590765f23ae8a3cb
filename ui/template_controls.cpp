// How a template widget makes each kind of control, and which of the control's own signals
// it reports under the control's id.

#include "ui/controls.h"
#include "ui/template_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

namespace velmora::ui {

// A friend of TemplateWidget: radio buttons join the group being built, and changes are
// reported only when they are not filling.
struct ControlMakers {
    using Maker = QWidget* (*)(TemplateWidget&, const ControlTemplate&, QWidget*);

    // The label and the text share no behaviour with the form, so the form goes unused. Alignment
    // is always centred vertically; the "right" flag only swaps the horizontal side.
    static QWidget* staticText(TemplateWidget&, const ControlTemplate& control, QWidget* parent) {
        auto* label = new QLabel(QString::fromStdString(control.text), parent);
        label->setAlignment((control.has("right") ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        // QLabel would otherwise guess the format and could render a text that looks like markup
        // as rich text. Plain text also keeps "&" working as a mnemonic once the constructor gives
        // the label a buddy.
        label->setTextFormat(Qt::PlainText);
        return label;
    }

    // The template's text is a resource name here, not something to show. The constructor tells
    // icons from captions by their pixmap, so a loaded icon is never given a buddy.
    static QWidget* icon(TemplateWidget&, const ControlTemplate& control, QWidget* parent) {
        auto* label = new QLabel(parent);
        label->setPixmap(
            QPixmap(QStringLiteral(":/icons/%1.png").arg(QString::fromStdString(control.text))));
        // The maker does not know the control's size; the pixmap stretches to the geometry the
        // constructor sets afterwards.
        label->setScaledContents(true);
        return label;
    }

    // Two unrelated widget classes share this kind: a multi-line edit is reached through
    // textEdit(), a single-line one through lineEdit(), and the other lookup returns null.
    static QWidget* edit(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        const int id = control.id;
        if (control.has("multiline")) {
            auto* edit = new MultiLineEdit(control.has("wantreturn"), parent);
            edit->setReadOnly(control.has("readonly"));
            if (control.has("nowrap")) {
                edit->setLineWrapMode(QPlainTextEdit::NoWrap);
                edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            } else {
                edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            }
            // textChanged also fires when the program sets the text, so it goes through
            // reportChange, which drops it while a FillGuard exists. The id is copied into the
            // lambda, and the form as context ends the connection when it is destroyed.
            QObject::connect(edit, &QPlainTextEdit::textChanged, &form,
                             [&form, id] { form.reportChange(id); });
            return edit;
        }
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(control.has("readonly"));
        QObject::connect(edit, &QLineEdit::textChanged, &form,
                         [&form, id] { form.reportChange(id); });
        return edit;
    }

    static QWidget* button(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        auto* button = new QPushButton(QString::fromStdString(control.text), parent);
        button->setDefault(control.has("default"));
        reportClicks(form, button, control.id);
        return button;
    }

    // A toggle is reported as clicked, not as changed; TemplateDialog counts that click as an edit
    // when it has an owner.
    static QWidget* check(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        auto* box = new QCheckBox(QString::fromStdString(control.text), parent);
        reportClicks(form, box, control.id);
        return box;
    }

    // Radio buttons depend on template order: each joins the group opened last, even when other
    // kinds of control stand between them.
    static QWidget* radio(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        auto* radio = new QRadioButton(QString::fromStdString(control.text), parent);
        // With radios 10 (first), 11, 12 (first) and 13, the groups are {10, 11} under key 10 and
        // {12, 13} under key 12. The very first radio opens a group even without the flag, so
        // currentRadios_ is never null below.
        if (control.has("first") || !form.currentRadios_) {
            form.currentRadios_ = new QButtonGroup(&form);
            form.radioGroups_[control.id] = form.currentRadios_;
        }
        // The size before adding is the button's id in the group, so checkedId() gives a position
        // counted from 0, or -1 when none is checked, and not the template's id.
        form.currentRadios_->addButton(radio, form.currentRadios_->buttons().size());
        reportClicks(form, radio, control.id);
        return radio;
    }

    // A group box reports nothing. It serves as the parent of later controls whose template line
    // gives its name.
    static QWidget* group(TemplateWidget&, const ControlTemplate& control, QWidget* parent) {
        return new QGroupBox(QString::fromStdString(control.text), parent);
    }

    // Makes both Combo and DropList; only a Combo has an edit field to type in.
    static QWidget* combo(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        const int id = control.id;
        auto* combo = new NotifyingComboBox(parent);
        combo->setEditable(control.kind == ControlKind::Combo);
        // Typed text is what the box holds: completing "Me" to a longer item, or "sea" to
        // "Sea", would store a choice the user never made.
        if (combo->isEditable())
            combo->setCompleter(nullptr);
        // Without this, pressing Enter in an editable box would add the typed text to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(16);
        // A drop-down list would otherwise open as tall as all its items (hundreds of
        // records, past the screen) in styles that show it as a menu.
        combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        for (const std::string& item : control.items)
            combo->addItem(QString::fromStdString(item));
        if (control.has("sorted"))
            combo->model()->sort(0);
        // Adding an item to an empty combo box makes it current, so the choice is cleared after
        // the items are in. The signals are connected later, so none of this is reported.
        combo->setCurrentIndex(-1);
        // This comes from the edit field, so a DropList never sends it; its choices arrive only
        // through activated.
        QObject::connect(combo, &QComboBox::editTextChanged, &form,
                         [&form, id] { form.reportChange(id); });
        // Qt sends activated for a user's choice and not for setCurrentIndex, so no filling check
        // is needed. It also comes when the same item is chosen again.
        QObject::connect(combo, &QComboBox::activated, &form,
                         [&form, id] { Q_EMIT form.selected(id); });
        QObject::connect(combo, &NotifyingComboBox::popupShown, &form,
                         [&form, id] { Q_EMIT form.dropDown(id); });
        QObject::connect(combo, &NotifyingComboBox::popupHidden, &form,
                         [&form, id] { Q_EMIT form.closeUp(id); });
        return combo;
    }

    static QWidget* list(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        const int id = control.id;
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(control.has("sorted"));
        QObject::connect(list, &QListWidget::itemDoubleClicked, &form,
                         [&form, id] { Q_EMIT form.doubleClicked(id); });
        if (control.has("multiple")) {
            // A click or Space toggles one line; the selection is the set of lines chosen.
            list->setSelectionMode(QAbstractItemView::MultiSelection);
            // Unlike itemClicked below, this signal also follows selections made by code, so
            // filling has to be checked here.
            QObject::connect(list, &QListWidget::itemSelectionChanged, &form, [&form, id] {
                if (!form.filling())
                    Q_EMIT form.selected(id);
            });
        } else {
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            QObject::connect(list, &QListWidget::itemClicked, &form,
                             [&form, id] { Q_EMIT form.selected(id); });
        }
        return list;
    }

    // A spin with a buddy becomes an UpDown with a range; one without is bare arrows that only
    // report presses. The buddy is not set here because its edit may not have been made yet;
    // attachBuddies does it at the end.
    static QWidget* spin(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        const int id = control.id;
        SpinArrows* spin = control.buddy >= 0 ? new UpDown(control.minimum, control.maximum, parent)
                                              : new SpinArrows(parent);
        QObject::connect(spin, &SpinArrows::pressed, &form,
                         [&form, id](bool up) { Q_EMIT form.spun(id, up); });
        return spin;
    }

    static QWidget* slider(TemplateWidget& form, const ControlTemplate& control, QWidget* parent) {
        const int id = control.id;
        auto* slider = new NotifyingSlider(parent);
        // The range goes in before any connection, so setting it up reports nothing.
        slider->setRange(control.minimum, control.maximum);
        // A click on the track moves a fifth of the way, as the platform's sliders do.
        slider->setPageStep(std::max(1, (control.maximum - control.minimum) / 5));
        if (control.tickFrequency > 0) {
            slider->setTickPosition(QSlider::TicksBelow);
            slider->setTickInterval(control.tickFrequency);
        }
        QObject::connect(slider, &NotifyingSlider::userMoved, &form,
                         [&form, id] { form.reportChange(id); });
        return slider;
    }

    // The template's minimum and maximum are not read; the bar keeps Qt's default range of 0 to
    // 100 until code sets another.
    static QWidget* progress(TemplateWidget&, const ControlTemplate&, QWidget* parent) {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }

    // clicked follows a user's press or a call of click(), as TemplateDialog::press makes, but not
    // setChecked. Filling check boxes and radios therefore needs no guard against it.
    static void reportClicks(TemplateWidget& form, QAbstractButton* button, int id) {
        QObject::connect(button, &QAbstractButton::clicked, &form,
                         [&form, id] { Q_EMIT form.clicked(id); });
    }
};

namespace {

struct KindMaker {
    ControlKind kind;
    ControlMakers::Maker make;
};

// Ties each kind to its maker. A kind missing from this table still builds, but only as an empty
// widget, so a new ControlKind needs a row here.
constexpr KindMaker kMakers[] = {
    {ControlKind::Static, &ControlMakers::staticText},
    {ControlKind::Icon, &ControlMakers::icon},
    {ControlKind::Edit, &ControlMakers::edit},
    {ControlKind::Button, &ControlMakers::button},
    {ControlKind::Check, &ControlMakers::check},
    {ControlKind::Radio, &ControlMakers::radio},
    {ControlKind::Group, &ControlMakers::group},
    {ControlKind::Combo, &ControlMakers::combo},
    {ControlKind::DropList, &ControlMakers::combo},
    {ControlKind::List, &ControlMakers::list},
    {ControlKind::Spin, &ControlMakers::spin},
    {ControlKind::Slider, &ControlMakers::slider},
    {ControlKind::Progress, &ControlMakers::progress},
};

} // namespace

// The maker sets only content and signals; geometry, id and enabled state are the constructor's
// work. The result is never null, even for an unlisted kind, so widgets_ keeps one entry per
// template line.
QWidget* TemplateWidget::createControl(const ControlTemplate& control, QWidget* parent) {
    auto maker = std::find_if(std::begin(kMakers), std::end(kMakers),
                              [&](const KindMaker& m) { return m.kind == control.kind; });
    if (maker == std::end(kMakers))
        return new QWidget(parent);
    return maker->make(*this, control, parent);
}

} // namespace velmora::ui
