// The sound, special-effect and sprite tables (the first byte picks which): a count line and
// pairs of identifier and value, then the written form must be a fixed point.

#include "fuzz/fuzz_support.h"
#include "tables/string_table.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int kind = data[0] % 3;
    GamePaths paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    StringTable strings(paths, messages);
    const std::string path = paths.ruleFilePath(StringTable::filePosition(kind));
    fuzz::putFile(path, fuzz::asText(data + 1, size - 1));
    if (!strings.readTable(kind))
        return 0;
    const IdTable& table = *strings.table(kind);
    if (table.count != static_cast<int>(table.entries.size()))
        fuzz::finding("the kept count is not the number of entries read");

    // writeTable writes over the file the table was read from.
    if (!strings.writeTable(kind))
        fuzz::finding("the table could not be written");
    const std::string first = fuzz::getFile(path);
    StringTable again(paths, messages);
    if (!again.readTable(kind))
        fuzz::finding("the written table does not read back");
    if (!again.writeTable(kind))
        fuzz::finding("the table could not be written");
    if (fuzz::getFile(path) != first)
        fuzz::finding("writing what was read back changed the table");
    return 0;
}
