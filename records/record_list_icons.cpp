// The icon table of a record list, the concept and tile-improvement lists, and the Great
// Library texts the icon entries name.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/record_list.h"
#include "tables/free_name.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace velmora {

namespace {

// The last component of a path text, as the count warnings name icon files.
std::string_view withoutFolders(std::string_view path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void warnWrongCount(Messages& messages, std::string_view name) {
    messages.show("Warning:\nNumber at the top of " + std::string(name) + " is wrong!");
}

// In memory a Great Library text ends its lines with "\r\n" already, and goes to disk as
// it is; only a line break typed without its "\r" gets one, as the game's text mode would
// write it.
void writeLibraryText(TextFile& file, std::string_view text) {
    std::string disk;
    std::size_t copied = 0;
    for (std::size_t newline = text.find('\n'); newline != std::string_view::npos;
         newline = text.find('\n', newline + 1)) {
        if (newline > 0 && text[newline - 1] == '\r')
            continue;
        disk.append(text.substr(copied, newline - copied));
        disk += kLineEnd;
        copied = newline + 1;
    }
    if (copied == 0) {
        file.writeBytes(text);
        return;
    }
    disk.append(text.substr(copied));
    file.writeBytes(disk);
}

} // namespace

int RecordList::readIconFile(std::string_view path) {
    return takeIconFile(parseIconFile(path), path);
}

ParsedIcons RecordList::parseIconFile(std::string_view path) {
    ParsedIcons parsed;
    TokenReader reader;
    if (!reader.open(path))
        return parsed;
    parsed.opened = true;
    reader.readTokens(true);

    int cursor = -1;
    int count = 0;
    if (!reader.nextIntSkipLines(cursor, count)) {
        parsed.broken = true;
        return parsed;
    }
    parsed.iconCount = count;
    // A right count line leaves the list without growth or slack. Every entry takes a token
    // at least, so a wrong or hostile count never reserves more than the tokens already cost.
    parsed.icons.reserve(static_cast<std::size_t>(std::clamp(count, 0, reader.tokens.count)));
    std::string identifier;
    std::array<std::string, IconEntry::SlotCount> names;
    while (reader.nextSkipLines(cursor, identifier)) {
        bool whole = true;
        for (std::string& name : names) {
            whole = whole && reader.nextOrNull(cursor, name);
            if (!whole)
                name.clear(); // the names a broken last line did not get stay empty
        }
        parsed.icons.emplace_back(std::make_unique<IconEntry>(identifier, names));
        if (!whole) {
            parsed.broken = true;
            break;
        }
        ++parsed.complete;
    }
    parsed.icons.shrink_to_fit(); // after a wrong count or a broken line
    return parsed;
}

int RecordList::takeIconFile(ParsedIcons parsed, std::string_view path) {
    if (!parsed.opened)
        return 1;
    // Records bound to the old entries must not keep pointers to deleted ones; writers
    // fall back to the kept icon identifier until they are bound again.
    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (record)
            record->iconEntry = nullptr;
    }
    icons = std::move(parsed.icons);
    if (parsed.iconCount)
        iconCount = *parsed.iconCount;
    if (parsed.broken)
        return 0;
    if (parsed.complete != iconCount) {
        warnWrongCount(*messages_, withoutFolders(path));
        iconCount = parsed.complete;
    }
    return 1;
}

int RecordList::writeIconFile(std::string_view path) {
    TextFile file;
    if (!file.create(path))
        return 0;
    std::string text;
    appendInt(text, static_cast<int>(icons.size())); // as for the record files
    text += kLineEnd;
    for (const std::unique_ptr<IconEntry>& entry : icons) {
        appendBare(text, entry->id());
        for (int s = 0; s < IconEntry::SlotCount; ++s) {
            text += " \t ";
            appendQuoted(text, entry->fileName(static_cast<IconEntry::Slot>(s)));
        }
        text += kLineEnd;
        file.writeGatheredBytes(text);
    }
    text += kFileTrailer;
    file.writeBytes(text);
    return file.close() ? 1 : 0;
}

int RecordList::linkIcons() {
    std::unordered_map<std::string_view, IconEntry*> firstEntry;
    firstEntry.reserve(icons.size());
    for (const std::unique_ptr<IconEntry>& entry : icons)
        firstEntry.emplace(entry->id(), entry.get());

    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (!record)
            continue;
        auto found = firstEntry.find(record->iconId);
        record->iconEntry = found == firstEntry.end() ? nullptr : found->second;
        if (!record->iconEntry) {
            messages_->show("Could not find icon " + record->iconId);
            return 0;
        }
    }
    return 1;
}

IconEntry* RecordList::findIcon(std::string_view identifier) {
    for (const std::unique_ptr<IconEntry>& entry : icons) {
        if (entry->id() == identifier)
            return entry.get();
    }
    return nullptr;
}

int RecordList::iconUsedOnce(std::string_view iconIdentifier) const {
    int users = 0;
    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (record && record->iconEntry && record->iconEntry->id() == iconIdentifier) {
            if (++users > 1)
                return 0;
        }
    }
    return 1;
}

std::string RecordList::freeIconIdentifier(const std::string& proposed,
                                           const IconEntry* except) const {
    return firstFreeIdentifier(proposed, [&](const std::string& id) {
        return std::any_of(icons.begin(), icons.end(), [&](const auto& entry) {
            return entry.get() != except && entry->id() == id;
        });
    });
}

IconEntry* RecordList::newIcon(RuleRecord& record, std::string_view prefix) {
    if (!record.iconEntry)
        return nullptr;
    const std::string id = freeIconIdentifier(makeIconId(record, prefix), nullptr);
    IconEntry& copy = *icons.emplace_back(std::make_unique<IconEntry>(*record.iconEntry));
    ++iconCount;
    copy.setId(id);
    record.iconEntry = &copy;
    record.iconId = id;
    return &copy;
}

void RecordList::writeLibraryTexts(std::string_view folder, GamePaths& paths) {
    std::string ignored;
    writeLibraryTexts(folder, paths, ignored);
}

int RecordList::writeLibraryTexts(std::string_view folder, GamePaths& paths,
                                  std::string& firstFailure) {
    int allWritten = 1;
    for (const std::unique_ptr<IconEntry>& entry : icons) {
        for (int s = 0; s < IconEntry::SlotCount; ++s) {
            const auto slot = static_cast<IconEntry::Slot>(s);
            if (entry->untouched(slot))
                continue;
            const std::string_view fileName = entry->fileName(slot);
            if (!paths.admitFileName(fileName, *messages_))
                continue; // refused names are skipped, not failures
            TextFile file;
            bool written = file.create(std::string(folder) + "\\" + std::string(fileName));
            if (written) {
                writeLibraryText(file, entry->libraryText(slot));
                written = file.close();
            }
            if (!written && allWritten) {
                allWritten = 0;
                firstFailure = std::string(withoutFolders(fileName));
            }
        }
    }
    return allWritten;
}

int RecordList::readNameList(std::string_view path, StringTable& /*strings*/,
                             std::string_view kindWord) {
    return takeNameList(parseNameList(path, kindWord), path);
}

ParsedRecords RecordList::parseNameList(std::string_view path, std::string_view kindWord) {
    ParsedRecords parsed;
    TokenReader reader;
    if (!reader.open(path))
        return parsed;
    parsed.opened = true;
    reader.readTokens(false);

    int cursor = -1;
    int count = 0;
    if (!reader.nextInt(cursor, count)) {
        parsed.broken = true;
        return parsed;
    }
    parsed.recordCount = count;
    const std::string iconKey = std::string(kindWord) + "_DEFAULT_ICON";
    std::string identifier;
    while (reader.next(cursor, identifier)) {
        RuleRecord& record = *parsed.records.emplace_back(std::make_unique<RuleRecord>());
        record.id = identifier;
        parsed.broken = true; // until the record's closing brace
        if (!reader.expect(cursor, "{") || !reader.expect(cursor, iconKey) ||
            !reader.next(cursor, record.iconId))
            return parsed;
        while (!reader.expect(cursor, "}")) {
            if (!reader.hasToken(cursor))
                return parsed;
            record.flags.emplace_back(std::string(reader.tokens[cursor]));
        }
        parsed.broken = false;
        record.loadedFromFile = 1;
        ++parsed.complete;
    }
    return parsed;
}

// The list is emptied even when the file is missing.
int RecordList::takeNameList(ParsedRecords parsed, std::string_view path) {
    records = std::move(parsed.records);
    if (!parsed.opened)
        return 1;
    if (parsed.recordCount)
        recordCount = *parsed.recordCount;
    if (parsed.broken)
        return 0;
    if (parsed.complete != recordCount) {
        // This warning names the path as it was built, backslashes and all.
        warnWrongCount(*messages_, path);
        recordCount = parsed.complete;
    }
    return 1;
}

} // namespace velmora
