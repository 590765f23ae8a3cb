/*
 * Reads and writes a name line, a description line and, for a pack, a number line. count holds
 * that number and marks the kind: reading sets it to -1 when there is none. Writing goes by its
 * argument instead, so count must be set before a pack is written.
 */
#include "tables/scenario_info.h"

#include "platform/file_system.h"
#include "platform/number_format.h"
#include "platform/text_file.h"

namespace velmora {

// When this gives 0, count keeps its earlier value.
int ScenarioInfo::readDescription(std::string_view path) {
    TextFile file;
    if (!file.openForReading(path))
        return 0;
    std::string line;
    if (!file.readLine(line))
        return 0;
    name = line;
    if (!file.readLine(line))
        return 0; // the name read stays
    description = line;
    // A third line that is not a number, or none at all, makes this a scenario's
    // description.
    int number = 0;
    if (file.readLine(line) && scanInt(line, number))
        count = number;
    else
        count = -1;
    file.close();
    return 1;
}

bool ScenarioInfo::writeDescription(bool isPack) const {
    TextFile file;
    if (!file.create(isPack ? "packlist.txt" : "Scenario.txt"))
        return false;
    std::string text;
    appendDiskText(text, name);
    text += kLineEnd;
    appendDiskText(text, description);
    text += kLineEnd;
    if (isPack) {
        appendInt(text, count);
        text += kLineEnd;
    }
    file.writeBytes(text);
    return file.close();
}

int ScenarioInfo::countScenarios() {
    // No match gives 0, which isPack() still takes as a pack.
    count = static_cast<int>(enumerateDirectory("scen????").size());
    return count;
}

} // namespace velmora
