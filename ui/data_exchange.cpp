/*
 * Carries each field across by its control's id and judges which typed texts may go into the
 * game's files. The exchange methods ask skip() first, directly or through an overload, then load
 * or save. A refused text or number goes to fail(), which sets failed_, so the later calls of that
 * saving pass return at once. Changed texts go through encodeForFile; when it refuses,
 * unwritableTextMessage scans the text again with firstRefused to name the character. Both apply
 * the same rules in separate code, so a rule changed in one must be changed in the other.
 */
#include "ui/data_exchange.h"

#include "platform/number_format.h"
#include "platform/typed_number.h"
#include "ui/windows1252.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <algorithm>
#include <cstdio>
#include <string>

namespace velmora::ui {
namespace {

// The first character of a text that cannot be written under a rule, and where it is.
struct RefusedCharacter {
    enum Reason { None, NotInCodePage, Quote, LineBreak } reason = None;
    char32_t code = 0;
    int line = 1;   // counted from 1, in a text of several lines
    int column = 0; // in characters, counted from 1
    QString before; // the characters before it on its line
};

RefusedCharacter firstRefused(const QString& text, TextRule rule) {
    RefusedCharacter at;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        ++at.column;
        const bool lineBreak = code == '\n' || code == '\r';
        std::string bytes;
        // The rule is tested before the encoding, so a break or a quote is reported as such. Under
        // Free a line break goes on to encode1252 like any other character.
        if (lineBreak && rule != TextRule::Free)
            at.reason = RefusedCharacter::LineBreak;
        else if (code == '"' && rule == TextRule::Value)
            at.reason = RefusedCharacter::Quote;
        else if (!encode1252(text.mid(i, length), bytes))
            at.reason = RefusedCharacter::NotInCodePage;
        if (at.reason != RefusedCharacter::None) {
            at.code = code;
            at.before = text.mid(lineStart, i - lineStart);
            return at;
        }
        // Reached with a line break only under Free, since the other rules have returned by now.
        if (code == '\n') {
            ++at.line;
            at.column = 0;
            lineStart = i + 1;
        }
        // Steps over the low half of a pair, which would otherwise be judged again as a character
        // of its own.
        i += length - 1;
    }
    return at;
}

// Text the message quotes, as the Windows-1252 bytes message boxes show.
std::string messageBytes(const QString& text) {
    std::string bytes;
    encode1252(text, bytes);
    return bytes;
}

} // namespace

std::string unwritableTextMessage(const QString& fieldLabel, const QString& text, TextRule rule) {
    std::string message = "Cannot write this text to the game's files: " + messageBytes(fieldLabel);
    const RefusedCharacter at = firstRefused(text, rule);
    if (at.reason == RefusedCharacter::None)
        return message;
    message += "\n";
    // Under the other rules the first line break is itself refused, so the line would be 1 at most
    // and only the column is given.
    if (text.contains(QLatin1Char('\n')) && rule == TextRule::Free)
        message += "Line " + std::to_string(at.line) + ", character " + std::to_string(at.column);
    else
        message += "Character " + std::to_string(at.column);
    // A few characters before it find it in a long text; they are all writable.
    constexpr qsizetype kShownBefore = 12;
    // With 15 characters before it, the last 12 are quoted after "..."; with exactly 12, all are
    // quoted and no dots are added.
    if (!at.before.isEmpty()) {
        const bool cut = at.before.size() > kShownBefore;
        message += ", after \"" + std::string(cut ? "..." : "") +
                   messageBytes(at.before.right(kShownBefore)) + "\",";
    }
    switch (at.reason) {
    case RefusedCharacter::NotInCodePage: {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(at.code));
        message += " is " + std::string(code) +
                   ", which Windows-1252, the character set of the game's files, does not have.";
        break;
    }
    case RefusedCharacter::Quote:
        message += " is a double quote, which a value in the game's files cannot hold.";
        break;
    case RefusedCharacter::LineBreak:
        message += " is a line break; this text must stay on one line.";
        break;
    case RefusedCharacter::None:
        break;
    }
    return message;
}

bool encodeForFile(const QString& text, TextRule rule, std::string& out) {
    // The same refusals as firstRefused, which only the message needs.
    if (rule != TextRule::Free &&
        (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))))
        return false;
    if (rule == TextRule::Value && text.contains(QLatin1Char('"')))
        return false;
    if (rule != TextRule::Value)
        return encode1252(text, out);
    // Reading takes every value of a rule file without the blanks and tabs around it, so
    // a value kept with them would be written once and read back as another.
    qsizetype first = 0;
    // " 12\t" gives first 1 and end 3, so "12" is stored. In a text of blanks alone, first reaches
    // end and an empty value is stored.
    qsizetype end = text.size();
    while (first < end && (text[first] == QLatin1Char(' ') || text[first] == QLatin1Char('\t')))
        ++first;
    while (end > first && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
        --end;
    return encode1252(text.mid(first, end - first), out);
}

// guard_ is a member, so it spans the whole pass, from construction to destruction, in both
// directions. Keep the object no longer than the pass.
DataExchange::DataExchange(TemplateWidget& widget, bool saving, Messages& messages)
    : widget_(widget), guard_(widget), saving_(saving), messages_(messages) {}

// The message comes before the focus change, and a line edit is selected whole so that typing
// replaces the refused text. An id without a control still records the failure and shows the
// message.
void DataExchange::fail(int id, const std::string& message) {
    failed_ = true;
    failedControl_ = id;
    messages_.show(message);
    if (QWidget* control = widget_.control(id)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}

void DataExchange::text(int id, std::string& member, TextRule rule) {
    if (skip())
        return;
    if (!saving_) {
        widget_.setControlText(id, decode1252(member));
        return;
    }
    QString shown = widget_.controlText(id);
    // Comparing with the decoded member also lets a text through that would be refused if typed,
    // as long as the user left it alone.
    if (shown == decode1252(member))
        return; // untouched: the bytes stay exactly as read
    // Encoded into a local string, so a refusal leaves the member as it was.
    std::string bytes;
    if (!encodeForFile(shown, rule, bytes)) {
        fail(id, unwritableTextMessage(widget_.fieldLabel(id), shown, rule));
        return;
    }
    member = std::move(bytes);
}

void DataExchange::integer(int id, int& member) {
    if (skip())
        return;
    if (!saving_) {
        widget_.setControlText(id, QString::fromStdString(formatInt(member)));
        return;
    }
    int value = 0;
    switch (parseTypedInt(widget_.controlText(id).toStdString(), value)) {
    case TypedNumber::Ok:
        member = value;
        return;
    case TypedNumber::NotANumber:
        fail(id, "Please enter an integer.");
        return;
    case TypedNumber::OutOfRange:
        fail(id, "Please enter an integer between -2147483648 and 2147483647.");
        return;
    }
}

void DataExchange::floating(int id, float& member) {
    if (skip())
        return;
    if (!saving_) {
        widget_.setControlText(id, QString::fromStdString(formatG(member)));
        return;
    }
    QString shown = widget_.controlText(id);
    // A member of 0.123456789 shows as 0.123457; storing that text would lose digits, so the
    // member changes only when the text differs.
    if (shown == QString::fromStdString(formatG(member)))
        return; // untouched: keep every digit the file had
    float value = 0;
    if (parseTypedFloat(shown.toStdString(), value) != TypedNumber::Ok) {
        fail(id, "Please enter a number.");
        return;
    }
    member = value;
}

void DataExchange::check(int id, bool& member) {
    if (skip())
        return;
    QAbstractButton* box = widget_.button(id);
    if (!box)
        return;
    if (saving_)
        member = box->isChecked();
    else
        box->setChecked(member);
}

void DataExchange::check(int id, int& member) {
    bool value = member != 0;
    check(id, value);
    // Saving turns a value such as 5 into 1. Without the test of failed_, that would happen even
    // to members a stopped pass must leave alone.
    if (saving_ && !failed_)
        member = value ? 1 : 0;
}

void DataExchange::radio(int firstId, int& member) {
    if (skip())
        return;
    QButtonGroup* group = widget_.radioGroup(firstId);
    if (!group)
        return;
    if (saving_) {
        member = group->checkedId();
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // meanwhile. Otherwise a member of -1 could not clear the group.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == member);
    group->setExclusive(true);
}

void DataExchange::slider(int id, int& member) {
    if (skip())
        return;
    if (QSlider* slider = widget_.slider(id)) {
        // A value beyond the range shows at its end; unless the user moves the slider
        // away from there, the value stays as it was read.
        const int shown = std::clamp(member, slider->minimum(), slider->maximum());
        // With a range of 0 to 100, a member of 250 shows at 100. Saving at 100 keeps 250; saving
        // at 90 stores 90.
        if (saving_ && slider->value() != shown)
            member = slider->value();
        else if (!saving_)
            slider->setValue(member);
    }
}

void DataExchange::comboIndex(int id, int& member) {
    if (skip())
        return;
    if (QComboBox* combo = widget_.comboBox(id)) {
        if (saving_)
            member = combo->currentIndex();
        else
            combo->setCurrentIndex(member);
    }
}

void DataExchange::listIndex(int id, int& member) {
    if (skip())
        return;
    if (QListWidget* list = widget_.listBox(id)) {
        // This is the current row, -1 for none, and not the selection, which listSelection
        // handles.
        if (saving_)
            member = list->currentRow();
        else
            list->setCurrentRow(member);
    }
}

void DataExchange::listSelection(int id, std::vector<int>& member) {
    if (skip())
        return;
    QListWidget* list = widget_.listBox(id);
    if (!list)
        return;
    if (saving_) {
        member.clear();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected())
                member.push_back(row);
        return;
    }
    // setSelected adds to the selection in such a list, so the old one has to be cleared first.
    list->clearSelection();
    for (int row : member)
        if (QListWidgetItem* item = list->item(row))
            item->setSelected(true);
}

} // namespace velmora::ui
