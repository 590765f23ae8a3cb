#include "ruleset/pack_folders.h"

#include "platform/file_system.h"
#include "platform/text_file.h"

namespace velmora {

namespace {

// The first line of a description file, or false when the file cannot be opened. A file
// without lines is still listed, with an empty text.
bool firstLine(const std::string& path, std::string& text) {
    TextFile file;
    if (!file.openForReading(path))
        return false;
    if (!file.readLine(text))
        text.clear();
    file.close();
    return true;
}

} // namespace

std::vector<FolderChoice> findPacks(const GamePaths& paths) {
    std::vector<FolderChoice> packs;
    for (const DirEntry& entry : enumerateDirectory(paths.scenarioRoot() + "\\*.*")) {
        if (!entry.isDirectory || entry.name == "." || entry.name == "..")
            continue;
        FolderChoice choice;
        if (!firstLine(entry.path + "\\packlist.txt", choice.text))
            continue;
        choice.folder = entry.name;
        packs.push_back(std::move(choice));
    }
    return packs;
}

std::vector<FolderChoice> findScenarios(const GamePaths& paths) {
    std::vector<FolderChoice> scenarios;
    for (const DirEntry& entry : enumerateDirectory(paths.dataRoot + "scen????")) {
        FolderChoice choice;
        if (!firstLine(entry.path + "\\Scenario.txt", choice.text))
            continue;
        choice.folder = entry.name;
        scenarios.push_back(std::move(choice));
    }
    return scenarios;
}

} // namespace velmora
