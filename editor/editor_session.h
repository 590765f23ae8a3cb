#pragma once
// What the sheet, its pages and the dialogs share for one run of the editor: the rule set,
// where messages go, and whether the rule set holds changes that only writing keeps.

#include "core/messages.h"
#include "ruleset/rule_set.h"

namespace velmora {

struct EditorSession {
    EditorSession(RuleSet& rules, Messages& messageSink) : ruleSet(rules), messages(messageSink) {}

    RuleSet& ruleSet;
    Messages& messages;
    // Set by every change that reaches the rule set: an Apply, a New, a Delete, an edited
    // Great Library text or file name.
    bool changed = false;
};

} // namespace velmora
