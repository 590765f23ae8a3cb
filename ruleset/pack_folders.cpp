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

bool isPlainFolderName(std::string_view name) {
    if (name.empty() || name.back() == ' ' || name.back() == '.')
        return false; // also ".", ".." and blanks only
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return true;
}

std::vector<FolderChoice> findPacks(const GamePaths& paths) {
    std::vector<FolderChoice> packs;
    for (const DirEntry& entry : enumerateDirectory(paths.scenarioRoot() + "\\*.*")) {
        // Not plain: "." and "..", and names the user could not type to write there again.
        if (!entry.isDirectory || !isPlainFolderName(entry.name))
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
        if (!isPlainFolderName(entry.name))
            continue;
        FolderChoice choice;
        if (!firstLine(entry.path + "\\Scenario.txt", choice.text))
            continue;
        choice.folder = entry.name;
        scenarios.push_back(std::move(choice));
    }
    return scenarios;
}

} // namespace velmora
