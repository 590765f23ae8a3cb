#include "tables/string_table.h"

#include "core/token_reader.h"
#include "platform/host_path.h"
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

constexpr std::string_view kScenarioStrings = "scen_str.txt";

// The old bytes of scen_str.txt without the lines that give an entry to one of ids. Each
// logical line (continued while a quote is open, as reading joins them) is kept or left
// out whole, and what is kept stays byte for byte. Reading stops at a Ctrl-Z and inside a
// quote the file leaves open, so what follows either is kept unlooked at.
std::string withoutEntriesOf(std::string_view old,
                             const std::unordered_set<std::string_view>& ids) {
    if (ids.empty())
        return std::string(old);
    const std::string_view examined = old.substr(0, old.find('\x1a'));
    // The text as reading sees it. Only a "\r" before a "\n" goes, so its line ends are
    // those of the bytes, one for one.
    std::string text(examined);
    toTextMode(text);
    TokenReader reader;
    reader.openText(text);
    std::string kept;
    kept.reserve(old.size());
    std::size_t textPos = 0;
    std::size_t bytePos = 0;
    TokenList line;
    while (reader.readLogicalLine(line)) {
        const std::size_t textEnd = reader.textOffset();
        std::size_t byteEnd = bytePos;
        if (textEnd >= text.size()) {
            byteEnd = examined.size();
        } else {
            for (; textPos < textEnd; ++textPos) {
                if (text[textPos] == '\n')
                    byteEnd = examined.find('\n', byteEnd) + 1;
            }
        }
        if (line.count < 2 || !ids.count(line[0]))
            kept.append(examined.substr(bytePos, byteEnd - bytePos));
        textPos = textEnd;
        bytePos = byteEnd;
    }
    kept.append(old.substr(bytePos));
    return kept;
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

std::vector<const TableEntry*>
currentNewNames(const std::vector<const std::list<TableEntry>*>& newNameLists,
                const std::unordered_set<const TableEntry*>& held) {
    struct Chosen {
        const TableEntry* entry;
        bool held;
    };
    std::unordered_map<std::string_view, Chosen> chosen;
    for (const std::list<TableEntry>* list : newNameLists) {
        if (list == nullptr)
            continue;
        for (const TableEntry& entry : *list) {
            const bool isHeld = held.count(&entry) != 0;
            auto [at, added] = chosen.try_emplace(entry.id(), Chosen{&entry, isHeld});
            if (!added && !at->second.held)
                at->second = {&entry, isHeld};
        }
    }
    std::vector<const TableEntry*> entries;
    entries.reserve(chosen.size());
    for (const std::list<TableEntry>* list : newNameLists) {
        if (list == nullptr)
            continue;
        for (const TableEntry& entry : *list)
            if (chosen.at(entry.id()).entry == &entry)
                entries.push_back(&entry);
    }
    return entries;
}

int StringTable::appendScenarioStrings(
    const std::vector<const std::list<TableEntry>*>& newNameLists,
    const std::unordered_set<const TableEntry*>& held) {
    const std::vector<const TableEntry*> entries = currentNewNames(newNameLists, held);

    TextFile file;
    std::string old;
    if (!file.openForRewriting(paths_->stringFilePath(kScenarioStrings), old))
        return 0;
    std::unordered_set<std::string_view> appended;
    for (const TableEntry* entry : entries)
        appended.insert(entry->id());
    std::string text = withoutEntriesOf(old, appended);
    old = std::string();
    // A last line without its line end would run on into the first appended one.
    if (!text.empty() && text.back() != '\n')
        text += kLineEnd;
    for (const TableEntry* entry : entries)
        appendStringLine(text, *entry);
    text += kFileTrailer;
    file.writeBytes(text);
    return file.close() ? 1 : 0;
}

int StringTable::readScenarioStrings() {
    scenarioStrings.clear();
    for (const StringFile* file : importList) {
        if (equalsIgnoringAsciiCase(file->name, kScenarioStrings))
            return 1; // read as an imported file, and found there
    }
    ParsedStringFile parsed = parseStringFile(paths_->stringFilePath(kScenarioStrings));
    scenarioStrings = std::move(parsed.entries);
    return 1;
}

} // namespace velmora
