// scen_str.txt appended to: the input is the file as an earlier write (or a hand) left it.
// The new names of some of its identifiers and of one more are appended; what stays of the
// old file must read as the old file did without those identifiers' lines, and when the
// old file ends cleanly, the appended names must be what reading finds.

#include "fuzz/fuzz_support.h"
#include "tables/string_table.h"

#include <list>
#include <string>
#include <unordered_set>
#include <vector>

using namespace velmora;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entriesIn(StringTable& strings, const std::string& name) {
    StringFile file{name, {}};
    strings.readStringFile(file);
    Entries entries;
    for (const TableEntry& entry : file.entries)
        entries.emplace_back(entry.id(), entry.value());
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GamePaths paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    StringTable strings(paths, messages);
    const std::string_view old = fuzz::asText(data, size);
    fuzz::putFile(paths.stringFilePath("scen_str.txt"), old);
    const Entries before = entriesIn(strings, "scen_str.txt");

    std::list<TableEntry> newNames;
    std::unordered_set<std::string> appended;
    for (const auto& [id, value] : before) {
        if (appended.size() == 3)
            break;
        if (appended.insert(id).second)
            newNames.emplace_back(id, "new value");
    }
    if (appended.insert("FUZZ_NEW").second)
        newNames.emplace_back("FUZZ_NEW", "new value");
    if (!strings.appendScenarioStrings({&newNames}))
        fuzz::finding("scen_str.txt could not be written");

    std::string tail;
    for (const TableEntry& entry : newNames) {
        StringFile line{"tail.txt", {}};
        line.entries.push_back(entry);
        strings.writeStringFile(line);
        tail += fuzz::getFile(paths.stringFilePath("tail.txt"));
    }
    tail += "\r\n#  File maintained by Velmora\r\n";
    const std::string written = fuzz::getFile(paths.stringFilePath("scen_str.txt"));
    if (written.size() < tail.size() ||
        written.compare(written.size() - tail.size(), tail.size(), tail) != 0)
        fuzz::finding("the new names are not what the file ends with");

    fuzz::putFile(paths.stringFilePath("kept.txt"),
                  written.substr(0, written.size() - tail.size()));
    Entries expected;
    for (const auto& entry : before) {
        if (!appended.count(entry.first))
            expected.push_back(entry);
    }
    if (entriesIn(strings, "kept.txt") != expected)
        fuzz::finding("what stays of the old file does not read as it did");

    // Unless the old file ends inside a quote (which takes the lines after it in), the
    // appended lines are read, and each one is what its identifier finds first.
    const Entries after = entriesIn(strings, "scen_str.txt");
    if (after.size() == expected.size() + newNames.size()) {
        for (const TableEntry& entry : newNames) {
            for (const auto& [id, value] : after) {
                if (id == entry.id()) {
                    if (value != "new value")
                        fuzz::finding("an old line shadows a new name");
                    break;
                }
            }
        }
    }
    return 0;
}
