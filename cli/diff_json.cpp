/*
 * Writes the differences as a single JSON array in the order given, with subject and change turned
 * into their names. An empty list still opens and closes the array, so readers get valid JSON.
 */
#include "cli/diff_json.h"

#include "core/json_writer.h"

namespace velmora::cli {

void writeDifferencesJson(std::ostream& out, const std::vector<RuleSetDifference>& differences) {
    JsonWriter json(out, 1);
    json.beginArray();
    for (const RuleSetDifference& d : differences) {
        json.beginObject();
        json.field("subject", subjectName(d.subject));
        json.field("identifier", d.identifier);
        json.field("change", changeName(d.change));
        json.field("field", d.field);
        json.field("old", d.oldValue);
        json.field("new", d.newValue);
        json.endObject();
    }
    json.endArray();
}

} // namespace velmora::cli
