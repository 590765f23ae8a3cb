// The concept and tile-improvement lists (the first byte picks which): records with a
// default icon and free words.

#include "fuzz/fuzz_support.h"
#include "records/record_list.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool concepts = (data[0] & 1) != 0;
    GamePaths paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    StringTable strings(paths, messages);
    RecordList list(messages);
    const std::string path =
        paths.ruleFilePath(concepts ? gamefile::kConceptList : gamefile::kTileImprovementList);
    fuzz::putFile(path, fuzz::asText(data + 1, size - 1));
    if (!list.readNameList(path, strings, concepts ? "CONCEPT" : "TILEIMP"))
        return 0;
    if (list.recordCount != list.size())
        fuzz::finding("the kept count is not the number of records read");
    // Binding runs on whatever was read: names the strings lack get new entries.
    list.linkNames(strings);
    for (const auto& record : list.records) {
        if (record->nameEntry == nullptr)
            fuzz::finding("a record was left without a name entry");
    }
    list.linkIcons();
    return 0;
}
