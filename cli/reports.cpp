/*
 * Prints the problems of a rule set and the places that name an identifier, keeping the order in
 * which they are handed over. The text forms escape identifiers and messages so that each entry
 * stays on one line, whereas the JSON form passes the values to JsonWriter unescaped.
 */
#include "cli/reports.h"

#include "cli/console.h"
#include "core/json_writer.h"

namespace velmora::cli {
namespace {

// Holds the place of an empty part, so that the parts after it do not move forward: a problem
// without an identifier has "-" between its kind and its field.
std::string orDash(const std::string& text) {
    return text.empty() ? "-" : text;
}

} // namespace

void printProblems(const std::vector<Problem>& problems, std::ostream& out) {
    for (const Problem& problem : problems)
        out << severityName(problem.severity) << ' ' << problem.code << ' '
            << kindName(problem.kind) << ' ' << escapeLine(orDash(problem.identifier)) << ' '
            << orDash(fieldName(problem.field)) << ": " << escapeLine(problem.text) << '\n';
}

// Empty identifiers and fields are passed on as they are, without a dash, since the keys already
// tell the parts apart.
void printProblemsJson(const std::vector<Problem>& problems, std::ostream& out) {
    JsonWriter json(out, 1);
    json.beginArray();
    for (const Problem& problem : problems) {
        json.beginObject();
        json.field("severity", severityName(problem.severity));
        json.field("code", problem.code);
        json.field("kind", kindName(problem.kind));
        json.field("identifier", problem.identifier);
        json.field("field", fieldName(problem.field));
        json.field("text", problem.text);
        json.endObject();
    }
    json.endArray();
}

// An identifier that nothing names prints no line at all.
void printPlaces(const ReferenceIndex& index, std::string_view identifier, std::ostream& out) {
    for (const Reference* place : index.namedBy(identifier))
        out << kindName(place->kind) << ' ' << escapeLine(place->record->identifier()) << ' '
            << fieldName(place->field) << '\n';
}

} // namespace velmora::cli
