#include "tables/string_table.h"

#include "core/token_reader.h"
#include "platform/text_file.h"

#include <unordered_map>

namespace velmora {

namespace {

// The line form shared by the string files and scen_str.txt. The value is quoted by the
// format; the identifier is a bare word, so one that would not read back as itself (empty,
// or holding a blank, a tab or "#") is quoted too.
void appendStringLine(std::string& out, const TableEntry& entry) {
    appendBare(out, entry.id());
    out += "\t\t";
    appendQuoted(out, entry.value());
    out += kLineEnd;
}

} // namespace

StringTable::StringTable(GamePaths& paths, Messages& messages)
    : paths_(&paths), messages_(&messages) {}

int StringTable::readImportList() {
    std::string path;
    const std::string& listName = paths_->fileName(gamefile::kStringImportList);
    if (!paths_->admittedStringFilePath(listName, *messages_, path))
        return 1; // as a missing list: nothing changes
    TokenReader reader;
    if (!reader.open(path))
        return 1;

    importList.clear();
    reader.readTokens(false);

    std::unordered_map<std::string_view, StringFile*> byName;
    for (StringFile& file : stringFiles)
        byName.emplace(file.name, &file);

    int cursor = -1;
    std::string word;
    while (reader.next(cursor, word)) {
        if (word != "import")
            return 0;
        std::string name;
        if (!reader.next(cursor, name))
            name.clear(); // an "import" at the very end names the empty file
        auto found = byName.find(name);
        StringFile* file = nullptr;
        if (found != byName.end()) {
            file = found->second;
        } else {
            file = &stringFiles.emplace_back();
            file->name = std::move(name);
            byName.emplace(file->name, file);
        }
        importList.push_back(file);
    }
    return 1;
}

int StringTable::readStringFile(StringFile& file) {
    std::string path;
    if (!paths_->admittedStringFilePath(file.name, *messages_, path))
        return 1; // refused names read as missing files
    return takeStringFile(file, parseStringFile(path));
}

ParsedStringFile StringTable::parseStringFile(const std::string& path) {
    ParsedStringFile parsed;
    TokenReader reader;
    if (!reader.open(path))
        return parsed;
    parsed.opened = true;
    TokenList line;
    while (reader.readLogicalLine(line)) {
        if (line.count >= 2)
            parsed.entries.emplace_back(line[0], line[1]);
    }
    return parsed;
}

int StringTable::takeStringFile(StringFile& file, ParsedStringFile parsed) {
    if (!parsed.opened)
        return 1;
    retireEntries(file.entries);
    file.entries = std::move(parsed.entries);
    return 1;
}

TableEntry* StringTable::findString(std::string_view identifier) {
    for (StringFile* file : importList) {
        for (TableEntry& entry : file->entries) {
            if (entry.id() == identifier)
                return &entry;
        }
    }
    return nullptr;
}

void StringTable::retireEntries(std::list<TableEntry>& entries) {
    retired_.splice(retired_.end(), entries);
}

void StringTable::retireEntries(StringEntries& entries) {
    // Moving a deque hands over its blocks: the entries stay where records point.
    retiredFiles_.push_back(std::move(entries));
    entries.clear();
}

int StringTable::writeImportList() {
    std::string path;
    const std::string& listName = paths_->fileName(gamefile::kStringImportList);
    if (!paths_->admittedStringFilePath(listName, *messages_, path))
        return 1; // skipped, which is not a failure to write
    TextFile file;
    if (!file.create(path))
        return 0;
    std::string text;
    // Refused names stay listed: the list is the game's, only the file is not touched.
    for (const StringFile* entry : importList) {
        text += "import \t ";
        appendQuoted(text, entry->name);
        text += kLineEnd;
    }
    text += kFileTrailer;
    file.writeBytes(text);
    return file.close() ? 1 : 0;
}

int StringTable::writeStringFile(StringFile& stringFile) {
    std::string path;
    if (!paths_->admittedStringFilePath(stringFile.name, *messages_, path))
        return 1; // skipped, which is not a failure to write
    TextFile file;
    if (!file.create(path))
        return 0;
    std::string text;
    for (const TableEntry& entry : stringFile.entries) {
        appendStringLine(text, entry);
        file.writeGatheredBytes(text);
    }
    file.writeBytes(text);
    return file.close() ? 1 : 0;
}

int StringTable::appendScenarioStrings(
    const std::vector<const std::list<TableEntry>*>& newNameLists) {
    TextFile file;
    if (!file.openForAppending(paths_->stringFilePath("scen_str.txt")))
        return 0;
    std::string text;
    for (const std::list<TableEntry>* list : newNameLists) {
        if (list == nullptr)
            continue;
        for (const TableEntry& entry : *list)
            appendStringLine(text, entry);
    }
    text += kFileTrailer;
    file.writeBytes(text);
    return file.close() ? 1 : 0;
}

} // namespace velmora
