// The string import list and the string files it names: names from the list are confined
// to the string-file folder, duplicates share one file, and the list writes back as read.

#include "fuzz/fuzz_support.h"
#include "tables/string_table.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GamePaths paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    StringTable strings(paths, messages);
    const std::string listPath = paths.stringFilePath(paths.fileName(gamefile::kStringImportList));
    fuzz::putFile(listPath, fuzz::asText(data, size));
    if (!strings.readImportList())
        return 0;
    for (StringFile* file : strings.importList) {
        if (file == nullptr)
            fuzz::finding("an import line without its file");
        // Names that escape the folder are refused and read as missing files; the rest
        // read what the sample installation has, or nothing.
        strings.readStringFile(*file);
    }

    // The written list must read back to the same sequence of names (names holding a
    // quote cannot: the list writes every name inside quotes as it stands).
    std::vector<std::string> names;
    for (const StringFile* file : strings.importList) {
        if (file->name.find('"') != std::string::npos)
            return 0;
        names.push_back(file->name);
    }
    strings.writeImportList();
    StringTable again(paths, messages);
    if (!again.readImportList())
        fuzz::finding("the written import list does not read back");
    std::vector<std::string> reread;
    for (const StringFile* file : again.importList)
        reread.push_back(file->name);
    if (reread != names)
        fuzz::finding("the written import list names other files");
    return 0;
}
