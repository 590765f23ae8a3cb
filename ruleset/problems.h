#pragma once
// Every problem of a loaded rule set at once, so a modder can work through them: what the
// game will fail on or lose (errors) and what it will run with (warnings), each naming the
// record or entry, the field, and a stable code scripts can match.
//
// Problems come in a stable order: by kind (the eight record kinds in list order, then the
// tables: string, icon, sound, effect, sprite, movie; then files), then by the position of
// the record or entry, then by field. What loading said about the rule set is part of the
// list: a message that names a problem found here anyway (a record without a string, a
// missing icon, an unresolved prerequisite, ...) is not repeated, and the stop of a load
// that a missing entry caused is told with that entry's problem.
//
// For the editor's Problems window:
//     ReferenceIndex index(rules);   // rebuilt after each Apply, New, Delete, reload
//     for (const Problem& p : findProblems(rules, index, gatheredLoadMessages))
//         // show severityName(p.severity), p.code, p.text; filter by them
//         // a double click: when isRecordKind(p.kind) and p.index >= 0, show record
//         // p.index of recordList(rules, p.kind) on its page and focus the control of
//         // p.field (fieldName gives its name)

#include "ruleset/reference_index.h"
#include "ruleset/rule_set.h"

#include <string>
#include <vector>

namespace velmora {

enum class Severity { Error, Warning };
const char* severityName(Severity severity); // "error", "warning"

struct Problem {
    Severity severity;
    std::string code;       // "unresolved-prerequisite", "advance-cycle", ...
    RefKind kind;           // of the record or entry; File for what loading said of a file
    int index;              // its position in its list or table; -1 when there is none
    std::string identifier; // the record's or entry's identifier, or the file's name
    RefField field;         // the field at fault; None when not one field
    int slot;               // the position within the field, as in Reference
    std::string text;       // what is wrong, for the user
};

// Every problem of rules; loadMessages are the messages the last load and validation
// showed, in order (GatheringMessages::gathered()).
std::vector<Problem> findProblems(RuleSet& rules, const ReferenceIndex& index,
                                  const std::vector<std::string>& loadMessages);
// The same with an index built for the purpose.
std::vector<Problem> findProblems(RuleSet& rules, const std::vector<std::string>& loadMessages);

bool hasError(const std::vector<Problem>& problems);

} // namespace velmora
