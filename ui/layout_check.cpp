#include "ui/layout_check.h"

#include "platform/number_format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <map>
#include <tuple>

namespace velmora::ui {
namespace {

// Takes the first identification the control has: its number, its name, or else its quoted text,
// so an unnamed label can still be found in the template.
std::string describe(const TemplateWidget& widget, std::size_t index) {
    const ControlTemplate& control = widget.dialogTemplate().controls[index];
    std::string name = "dialog " + formatInt(widget.dialogTemplate().id) + " control ";
    if (control.id >= 0)
        name += formatInt(control.id);
    else if (!control.name.empty())
        name += control.name;
    else
        name += "\"" + control.text + "\"";
    return name;
}

// The room a line edit leaves on either side of its text inside the frame.
constexpr int kLineEditMargin = 2;

// A button's text as shown: "&&" is one "&", a single "&" marks the mnemonic.
QString plain(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the ampersand and appending what follows covers both cases: "&Apply" gives
        // "Apply" and "A && B" gives "A & B". An ampersand at the very end is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown.append(text[i]);
    }
    return shown;
}

// The width of the longest line of a text (buttons may have two).
int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width a control needs to show its whole text, or 0 when it shows none.
int neededWidth(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->pixmap().isNull() ? widestLine(metrics, label->text()) : 0;
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyle* style = button->style();
        return widestLine(metrics, plain(button->text())) +
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return widget->sizeHint().width();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return metrics.horizontalAdvance(plain(group->title())) + 2 * metrics.averageCharWidth();
    // A disabled box cannot be scrolled: its whole text must show. The margins are those
    // the box draws its text within.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget); edit && !edit->isEnabled()) {
        if (edit->text().isEmpty())
            return 0;
        const QMargins margins = edit->textMargins();
        const int frame =
            edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                : 0;
        return metrics.horizontalAdvance(edit->text()) + 2 * frame + 2 * kLineEditMargin +
               margins.left() + margins.right();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
        if (widest == 0)
            return 0;
        return widest + combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
               2 * metrics.averageCharWidth();
    }
    return 0;
}

bool showsTextLine(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QPushButton*>(widget) ||
           qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

// The height of a button's or box's text lines.
int neededHeight(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    // One break makes two lines, so "Add\nall" needs twice the font height; a widget that is no
    // button counts as one line.
    const qsizetype lines = button ? button->text().count(QLatin1Char('\n')) + 1 : 1;
    return static_cast<int>(lines) * QFontMetrics(widget->font()).height();
}

// The free space a horizontal slider's tick marks need between them and the next control,
// so that they read as the slider's own and no other control stands on them.
int tickGap(const QSlider& slider) {
    return slider.style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, nullptr, &slider);
}

// Whether other, which does not overlap slider, stands in its columns nearer than tickGap
// to the side its tick marks are drawn on.
bool standsOnTicks(const QSlider& slider, const QWidget& other) {
    const QRect s = slider.geometry();
    const QRect o = other.geometry();
    if (slider.orientation() != Qt::Horizontal || o.right() < s.left() || o.left() > s.right())
        return false;
    const int gap = tickGap(slider);
    if ((slider.tickPosition() & QSlider::TicksBelow) && o.top() > s.bottom() &&
        o.top() <= s.bottom() + gap)
        return true;
    return (slider.tickPosition() & QSlider::TicksAbove) && o.bottom() < s.top() &&
           o.bottom() >= s.top() - gap;
}

} // namespace

std::vector<std::string> layoutProblems(const TemplateWidget& widget) {
    std::vector<std::string> problems;
    const auto& controls = widget.dialogTemplate().controls;
    std::map<const QWidget*, std::vector<std::size_t>> byParent;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QWidget* control = widget.widgetAt(i);
        const QWidget* parent = control->parentWidget();
        byParent[parent].push_back(i);
        if (!QRect(QPoint(0, 0), parent->size()).contains(control->geometry()))
            problems.push_back(describe(widget, i) + " reaches outside its parent");
        if (int needed = neededWidth(control); needed > control->width())
            problems.push_back(describe(widget, i) + " is too narrow for its text (" +
                               formatInt(control->width()) + " pixels for " + formatInt(needed) +
                               ")");
        if (showsTextLine(control) && !qobject_cast<const QLabel*>(control) &&
            neededHeight(control) > control->height())
            problems.push_back(describe(widget, i) + " is too low for its text");
        if (auto* slider = qobject_cast<const QSlider*>(control);
            slider && slider->tickPosition() != QSlider::NoTicks &&
            slider->sizeHint().height() > slider->height())
            problems.push_back(describe(widget, i) + " is too low for its ticks");
    }
    for (const auto& [parent, members] : byParent) {
        for (std::size_t a = 0; a < members.size(); ++a) {
            for (std::size_t b = a + 1; b < members.size(); ++b) {
                const QWidget* first = widget.widgetAt(members[a]);
                const QWidget* second = widget.widgetAt(members[b]);
                if (first->geometry().intersects(second->geometry())) {
                    problems.push_back(describe(widget, members[a]) + " overlaps " +
                                       describe(widget, members[b]));
                    continue;
                }
                for (const auto& [slider, other, index, otherIndex] :
                     {std::tuple{first, second, members[a], members[b]},
                      std::tuple{second, first, members[b], members[a]}}) {
                    if (auto* s = qobject_cast<const QSlider*>(slider);
                        s && standsOnTicks(*s, *other))
                        problems.push_back(describe(widget, otherIndex) +
                                           " stands on the ticks of " + describe(widget, index));
                }
            }
        }
    }
    return problems;
}

} // namespace velmora::ui
