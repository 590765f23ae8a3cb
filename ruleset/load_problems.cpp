// What loading said, as problems. Each message loading and validation show is matched by
// its text: the ones a check of the rule set reports anew (and would report no longer once
// fixed) are dropped, the rest keep their text under a code of their own. The stop of a
// start or load is known by its reason (rules.loadStop), whatever its message says.

#include "ruleset/problem_list.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velmora::problem_detail {
namespace {

enum class Meaning {
    Checked, // a check of the rule set reports it
    Binding, // a missing entry that stops the load, which a check reports
    Stopped, // the start or load stopped; its row is found by the reason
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
    LoadFailure failure = LoadFailure::None; // the stop a Stopped row reports
};

// Sized by its rows: a row left over would match every message.
constexpr auto kForms = std::to_array<MessageForm>({
    {"Warning: ", " was not found in the strings files", Meaning::Checked},
    {"Prerequisite of ", " not found", Meaning::Checked},
    {"", " is a prerequisite of itself!", Meaning::Checked},
    {"Could not find sound ", "", Meaning::Checked},
    {"Could not find special effect ", "", Meaning::Checked},
    {"Could not find icon ", "", Meaning::Binding, Severity::Error, "missing-icon"},
    {"Could not find sprite ", "", Meaning::Binding, Severity::Error, "missing-sprite"},
    {"Could not find movie ", "", Meaning::Binding, Severity::Error, "missing-movie"},
    {"Warning:\nNumber at the top of ", " is wrong!", Meaning::OfFile, Severity::Warning,
     "wrong-count"},
    {"Refused file name outside its folder: ", "", Meaning::OfFile, Severity::Warning,
     "refused-file-name"},
    {"File too large to read: ", "", Meaning::OfFile, Severity::Warning, "file-too-large"},
    {"Warning: unknown flags in ", "", Meaning::OfRecord, Severity::Warning, "unknown-flags"},
    {"Warning: Unknown flags in ", "", Meaning::OfRecord, Severity::Warning, "unknown-flags"},
    {"Error: ", " must exist in sounds.txt", Meaning::OfFile, Severity::Error,
     "missing-none-entry"},
    {"Error: ", " must exist in speceffectID.txt", Meaning::OfFile, Severity::Error,
     "missing-none-entry"},
    // Each failed start or load is one error, however far it came.
    {"", "", Meaning::Stopped, Severity::Error, "load-stopped", LoadFailure::PathsUnreadable},
    {"", "", Meaning::Stopped, Severity::Error, "load-stopped", LoadFailure::ProgramFolderMissing},
    {"", "", Meaning::Stopped, Severity::Error, "load-stopped", LoadFailure::FileListUnreadable},
    {"", "", Meaning::Stopped, Severity::Error, "load-stopped", LoadFailure::RuleFileUnreadable},
    {"", "", Meaning::Stopped, Severity::Error, "load-stopped", LoadFailure::DescriptionUnreadable},
});

const MessageForm& stopForm(LoadFailure failure) {
    return *std::find_if(kForms.begin(), kForms.end(),
                         [&](const MessageForm& form) { return form.failure == failure; });
}

struct Matched {
    const MessageForm* form;
    std::string subject; // what the message names: an identifier or a file name
};

Matched match(const std::string& message) {
    for (const MessageForm& form : kForms) {
        if (form.meaning == Meaning::Stopped)
            continue;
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
    const LoadStop& stop = rules.loadStop;
    bool stopTold = !stop.stopped();
    auto addStop = [&] {
        const MessageForm& form = stopForm(stop.failure);
        problems.add(form.severity, std::string(form.code), RefKind::File, -1, stop.file,
                     RefField::None, 0, stop.message);
        stopTold = true;
    };
    PendingProblem* stoppedBy = nullptr; // the problem of the binding message just before
    for (const std::string& message : messages) {
        if (!stopTold && message == stop.message) {
            if (stoppedBy) {
                stoppedBy->problem.text += "; loading stopped at " + stop.file;
                stopTold = true;
            } else {
                addStop();
            }
            stoppedBy = nullptr;
            continue;
        }
        const Matched matched = match(message);
        const Meaning meaning = matched.form ? matched.form->meaning : Meaning::Other;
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
    if (!stopTold) // its message was not among those given
        addStop();
}

} // namespace velmora::problem_detail
