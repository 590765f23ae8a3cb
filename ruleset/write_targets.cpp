#include "ruleset/write_targets.h"

#include "platform/host_path.h"
#include "ruleset/rule_set.h"

#include <algorithm>
#include <string_view>

namespace velmora {

namespace {

bool isStringFileSlot(int position) {
    return position == gamefile::kStringImportList;
}

// The folder a written slot's file goes into, below the folder the rule set is written into.
std::string slotFolder(const GamePaths& paths, int position) {
    return paths.line(isStringFileSlot(position) ? 4 : 3) + "\\" + paths.line(13);
}

// A file's place as the host reaches it: components separated by "/", empty and "."
// components dropped, ASCII letters folded to upper case.
std::string hostKey(const std::string& path) {
    std::string key;
    const std::string host = toHostSeparators(path);
    for (std::size_t start = 0; start <= host.size();) {
        std::size_t end = host.find('/', start);
        if (end == std::string::npos)
            end = host.size();
        const std::string_view component = std::string_view(host).substr(start, end - start);
        if (!component.empty() && component != ".") {
            key += '/';
            for (const char c : component)
                key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        start = end + 1;
    }
    return key;
}

bool isWritten(std::string_view name) {
    return !name.empty() && GamePaths::isConfinedName(name);
}

// The folder part of a path, without the last separator; empty for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t split = path.find_last_of("\\/");
    return split == std::string::npos ? std::string() : path.substr(0, split);
}

} // namespace

std::vector<SharedFileSlot> sharedFileSlots(const GamePaths& paths) {
    std::vector<SharedFileSlot> shared;
    std::vector<std::pair<std::string, int>> seen;
    for (const int position : kWrittenFileSlots) {
        const std::string& name = paths.fileName(position);
        if (!isWritten(name))
            continue;
        std::string key = hostKey(slotFolder(paths, position) + "\\" + name);
        bool found = false;
        for (const auto& [earlier, first] : seen) {
            if (earlier == key) {
                shared.push_back({first, position});
                found = true;
                break;
            }
        }
        if (!found)
            seen.emplace_back(std::move(key), position);
    }
    return shared;
}

std::optional<std::string> firstLinkedWriteFolder(RuleSet& rules, const std::string& scenarioFolder,
                                                  bool intoScenario) {
    const GamePaths& paths = rules.paths();
    // Most files share a folder: each is walked on disk once, in the order first named.
    std::vector<std::string> folders{scenarioFolder};
    auto addFolder = [&](std::string folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    const std::string base = intoScenario ? scenarioFolder + "\\" : std::string();
    const std::string ruleFolder = base + paths.line(3) + "\\" + paths.line(13);
    const std::string stringFolder = base + paths.line(4) + "\\" + paths.line(13);
    // In the order the writer makes them, then each file's own folder in the order written.
    for (const std::string& folder :
         {base + paths.line(3), base + paths.line(4), ruleFolder, stringFolder})
        addFolder(folder);
    auto addFileFolder = [&](const std::string& folder, const std::string& name) {
        if (isWritten(name))
            addFolder(folderOf(folder + "\\" + name));
    };
    addFileFolder(stringFolder, paths.fileName(gamefile::kStringImportList));
    for (const StringFile* file : rules.names.importList)
        addFileFolder(stringFolder, file->name);
    for (const int position : kWrittenFileSlots) {
        if (!isStringFileSlot(position))
            addFileFolder(ruleFolder, paths.fileName(position));
    }
    for (const std::string& folder : folders) {
        if (std::optional<std::string> linked = firstLinkOnPath(folder))
            return linked;
    }
    return std::nullopt;
}

} // namespace velmora
