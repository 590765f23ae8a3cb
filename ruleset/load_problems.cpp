// What loading said, as problems. Each message loading and validation show is matched by
// its text: the ones a check of the rule set reports anew (and would report no longer once
// fixed) are dropped, the rest keep their text under a code of their own.

#include "ruleset/problem_list.h"

#include <array>
#include <string_view>

namespace velmora::problem_detail {
namespace {

enum class Meaning {
    Checked, // a check of the rule set reports it
    Binding, // a missing entry that stops the load, which a check reports
    Stopped, // "Error reading " + the file at which the load stopped
    OfFile,  // about a file, named in the message
    OfRecord,
    Other,
};

struct MessageForm {
    std::string_view prefix;
    std::string_view suffix;
    Meaning meaning;
    Severity severity = Severity::Warning;
    std::string_view code = {};
};

constexpr std::array<MessageForm, 16> kForms = {{
    {"Warning: ", " was not found in the strings files", Meaning::Checked},
    {"Prerequisite of ", " not found", Meaning::Checked},
    {"", " is a prerequisite of itself!", Meaning::Checked},
    {"Could not find sound ", "", Meaning::Checked},
    {"Could not find special effect ", "", Meaning::Checked},
    {"Could not find icon ", "", Meaning::Binding, Severity::Error, "missing-icon"},
    {"Could not find sprite ", "", Meaning::Binding, Severity::Error, "missing-sprite"},
    {"Could not find movie ", "", Meaning::Binding, Severity::Error, "missing-movie"},
    {"Error reading ", "", Meaning::Stopped, Severity::Error, "load-stopped"},
    {"Warning:\nNumber at the top of ", " is wrong!", Meaning::OfFile, Severity::Warning,
     "wrong-count"},
    {"Refused file name outside its folder: ", "", Meaning::OfFile, Severity::Warning,
     "refused-file-name"},
    {"Warning: unknown flags in ", "", Meaning::OfRecord, Severity::Warning, "unknown-flags"},
    {"Warning: Unknown flags in ", "", Meaning::OfRecord, Severity::Warning, "unknown-flags"},
    {"Error: ", " must exist in sounds.txt", Meaning::OfFile, Severity::Error,
     "missing-none-entry"},
    {"Error: ", " must exist in speceffectID.txt", Meaning::OfFile, Severity::Error,
     "missing-none-entry"},
    {"Error in ", " description file", Meaning::Other, Severity::Error, "description-failed"},
}};

struct Matched {
    const MessageForm* form;
    std::string subject; // what the message names: an identifier or a file name
};

Matched match(const std::string& message) {
    for (const MessageForm& form : kForms) {
        const std::string_view text = message;
        if (text.size() >= form.prefix.size() + form.suffix.size() &&
            text.starts_with(form.prefix) && text.ends_with(form.suffix))
            return {&form,
                    std::string(text.substr(form.prefix.size(), text.size() - form.prefix.size() -
                                                                    form.suffix.size()))};
    }
    return {nullptr, {}};
}

// The unit, improvement or wonder whose identifier the message names.
bool findFlagRecord(RuleSet& rules, const std::string& id, RefKind& kind, int& index) {
    for (RefKind candidate : {RefKind::Unit, RefKind::Improvement, RefKind::Wonder}) {
        RecordList& list = recordList(rules, candidate);
        if (const RuleRecord* record = list.findRecordByName(id, true)) {
            kind = candidate;
            index = list.indexOf(record);
            return true;
        }
    }
    return false;
}

// The problem that reports the missing entry a binding message named.
PendingProblem* bindingProblem(ProblemList& problems, const std::string& missing) {
    for (PendingProblem& pending : problems.pending())
        if (!pending.named.empty() && pending.named == missing &&
            pending.problem.severity == Severity::Error)
            return &pending;
    return nullptr;
}

void addMessage(RuleSet& rules, const std::string& message, const Matched& matched,
                ProblemList& problems) {
    if (!matched.form) {
        problems.add(Severity::Warning, "load-message", RefKind::File, -1, "", RefField::None, 0,
                     message);
        return;
    }
    const MessageForm& form = *matched.form;
    RefKind kind = RefKind::File;
    int index = -1;
    RefField field = RefField::None;
    std::string identifier = form.meaning == Meaning::Other ? "" : matched.subject;
    if (form.meaning == Meaning::OfRecord && findFlagRecord(rules, matched.subject, kind, index))
        field = RefField::Flags;
    problems.add(form.severity, std::string(form.code), kind, index, std::move(identifier), field,
                 0, message);
}

} // namespace

void addLoadMessages(RuleSet& rules, const std::vector<std::string>& messages,
                     ProblemList& problems) {
    PendingProblem* stoppedBy = nullptr; // the problem of the binding message just before
    for (const std::string& message : messages) {
        const Matched matched = match(message);
        const Meaning meaning = matched.form ? matched.form->meaning : Meaning::Other;
        if (meaning == Meaning::Stopped && stoppedBy) {
            stoppedBy->problem.text += "; loading stopped at " + matched.subject;
            stoppedBy = nullptr;
            continue;
        }
        stoppedBy = nullptr;
        if (meaning == Meaning::Checked)
            continue;
        if (meaning == Meaning::Binding) {
            stoppedBy = bindingProblem(problems, matched.subject);
            if (stoppedBy)
                continue;
        }
        addMessage(rules, message, matched, problems);
        if (matched.form && matched.form->code == "missing-none-entry")
            stoppedBy = &problems.pending().back();
    }
}

} // namespace velmora::problem_detail
