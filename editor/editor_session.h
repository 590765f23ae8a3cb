#pragma once
// What the sheet, its pages and the dialogs share for one run of the editor: the rule set,
// where messages go, whether the rule set holds changes that only writing keeps, what the
// last load said, and where its records are used.

#include "core/gathered_messages.h"
#include "core/messages.h"
#include "ruleset/reference_index.h"
#include "ruleset/rule_set.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora {

// Whether the rule set holds changes that only writing keeps. Every assignment is a change
// of the rule set (true: an edit reached it; false: it was loaded anew), so that what is
// derived from the rule set (the reference index, the problem list) knows when it is out
// of date, and a window that shows it hears of the change.
class ChangeMark {
public:
    ChangeMark& operator=(bool changed) {
        changed_ = changed;
        ++revision_;
        if (listener)
            listener();
        return *this;
    }
    operator bool() const { return changed_; }
    unsigned revision() const { return revision_; }

    // Told of every change, while the change may still be under way: a listener defers
    // its work until the handler that changed the rule set has returned.
    std::function<void()> listener;

private:
    bool changed_ = false;
    unsigned revision_ = 0;
};

struct EditorSession {
    EditorSession(RuleSet& rules, Messages& messageSink) : ruleSet(rules), messages(messageSink) {}

    RuleSet& ruleSet;
    Messages& messages;
    // Set by every change that reaches the rule set: an Apply, a New, a Delete, an edited
    // Great Library text or file name; cleared by a reload.
    ChangeMark changed;

    // Where the rule set's messages are held back while a pack or scenario loads, to be
    // shown in one window afterwards; null when they are shown one at a time.
    GatheringMessages* loadGathering = nullptr;
    // What the last load and its validation said, for the problem list.
    std::vector<std::string> loadMessages;

    // Every place that names a record or entry, as the rule set is now: rebuilt on the
    // first use after a change.
    const ReferenceIndex& references() {
        if (!indexBuilt_ || indexRevision_ != changed.revision()) {
            index_.rebuild(ruleSet);
            indexRevision_ = changed.revision();
            indexBuilt_ = true;
        }
        return index_;
    }

private:
    ReferenceIndex index_;
    unsigned indexRevision_ = 0;
    bool indexBuilt_ = false;
};

} // namespace velmora
