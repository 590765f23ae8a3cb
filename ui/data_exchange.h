#pragma once
// Data exchange between a template widget's controls and the members of a page or
// dialog, in one direction per pass: loading puts the members into the controls (as
// filling, not as edits), saving reads the controls into the members. A saving pass
// stops at the first control whose text cannot be taken: it tells the user why, puts the
// focus on that control and leaves it and every later member as they were, while the
// members saved before it keep their new values.

#include "core/messages.h"
#include "ui/template_widget.h"

#include <string>
#include <vector>

namespace velmora::ui {

// What a text member may hold once written back to the game's files.
enum class TextRule {
    Value, // a value of a rule file: one line, no double quote
    Line,  // a line of a description file: no line break
    Free,  // any text (multi-line texts, Great Library texts)
};

class DataExchange {
public:
    DataExchange(TemplateWidget& widget, bool saving, Messages& messages);
    DataExchange(const DataExchange&) = delete;
    DataExchange& operator=(const DataExchange&) = delete;

    bool saving() const { return saving_; }
    bool failed() const { return failed_; }
    int failedControl() const { return failedControl_; }

    // Texts are the files' bytes, shown decoded as Windows-1252. A text the user did not
    // change keeps its bytes; a changed one must encode, and must obey the rule.
    void text(int id, std::string& member, TextRule rule = TextRule::Value);
    void integer(int id, int& member);    // "%d"
    void floating(int id, float& member); // six significant digits
    void check(int id, bool& member);
    void check(int id, int& member);
    void radio(int firstId, int& member); // index in the radio group, -1 for none
    void slider(int id, int& member);     // a value beyond the range is kept until moved
    void comboIndex(int id, int& member);
    void listIndex(int id, int& member);
    // The selected lines of a list of several selections, ascending; loading selects the
    // lines named (those the list does not have are passed over) and no other.
    void listSelection(int id, std::vector<int>& member);

private:
    bool skip() const { return saving_ && failed_; }
    void fail(int id, const std::string& message);

    TemplateWidget& widget_;
    TemplateWidget::FillGuard guard_;
    bool saving_;
    Messages& messages_;
    bool failed_ = false;
    int failedControl_ = -1;
};

// The message shown for a text of the field fieldLabel that cannot be written back under
// rule: which character cannot (its place, the text before it, its code) and why. Every
// refusal of a typed text uses it.
std::string unwritableTextMessage(const QString& fieldLabel, const QString& text, TextRule rule);

// True when text may be stored under rule (and then its bytes are in out). A value of a
// rule file is stored without the blanks and tabs at its ends, as reading would give it.
bool encodeForFile(const QString& text, TextRule rule, std::string& out);

} // namespace velmora::ui
