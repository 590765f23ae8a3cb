// The sound, special-effect and sprite tables: identifier and value per entry, each table
// with a reserved entry meaning "none".

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "tables/string_table.h"

namespace velmora {

namespace {

std::string_view withoutFolders(std::string_view path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

IdTable* StringTable::table(int kind) {
    switch (kind) {
    case static_cast<int>(TableKind::Sounds):
        return &sounds;
    case static_cast<int>(TableKind::Effects):
        return &effects;
    case static_cast<int>(TableKind::Sprites):
        return &sprites;
    default:
        return nullptr;
    }
}

const char* StringTable::noneIdentifier(int kind) {
    switch (kind) {
    case static_cast<int>(TableKind::Sounds):
        return "SOUND_ID_NONE";
    case static_cast<int>(TableKind::Effects):
        return "SPECEFFECT_NONE";
    case static_cast<int>(TableKind::Sprites):
        return "SPRITE_NONE";
    default:
        return "";
    }
}

// An unknown kind gives -1, so readTable and writeTable check table() before they use the
// position.
int StringTable::filePosition(int kind) {
    switch (kind) {
    case static_cast<int>(TableKind::Sounds):
        return gamefile::kSoundTable;
    case static_cast<int>(TableKind::Effects):
        return gamefile::kEffectTable;
    case static_cast<int>(TableKind::Sprites):
        return gamefile::kSpriteTable;
    default:
        return -1;
    }
}

// 0 means an unknown kind or a file that breaks off: no number at the top, or an identifier
// without a value. Pairs taken before the break stay in the table.
int StringTable::readTable(int kind) {
    IdTable* target = table(kind);
    if (!target)
        return 0;
    std::string path;
    if (!paths_->admittedRuleFilePath(filePosition(kind), *messages_, path))
        return 1; // as a missing file: the table keeps its entries
    TokenReader reader;
    if (!reader.open(path))
        return 1;
    // Retired only once the file is open, so a file that does not open costs no entries. The
    // splice leaves the list empty for the new pairs and keeps pointers to the old entries valid.
    retireEntries(target->entries);
    reader.readTokens(false);

    int cursor = -1;
    if (!reader.nextInt(cursor, target->count))
        return 0;
    int read = 0;
    std::string identifier;
    std::string value;
    while (reader.next(cursor, identifier)) {
        if (!reader.next(cursor, value))
            return 0;
        target->entries.emplace_back(identifier, value);
        ++read;
    }
    // With 5 at the top and 3 pairs below, the warning is shown and count becomes 3: the pairs
    // themselves decide.
    if (read != target->count) {
        messages_->show("Warning:\nNumber at the top of " +
                        std::string(withoutFolders(paths_->fileName(filePosition(kind)))) +
                        " is wrong!");
        target->count = read;
    }
    return 1;
}

int StringTable::writeTable(int kind) {
    IdTable* source = table(kind);
    if (!source)
        return 0;
    std::string path;
    if (!paths_->admittedRuleFilePath(filePosition(kind), *messages_, path))
        return 1; // a refused name is skipped, not a failure
    TextFile file;
    if (!file.create(path))
        return 0;

    // A none-entry is written even when its live is 0. The number stands above the entries, so
    // they are counted first, by the same test that the writing loop uses; source->count is
    // neither used nor changed.
    const std::string_view none = noneIdentifier(kind);
    auto written = [&](const TableEntry& entry) { return entry.live != 0 || entry.id() == none; };
    int count = 0;
    for (const TableEntry& entry : source->entries) {
        if (written(entry))
            ++count;
    }

    // kFileTrailer starts with a line break, which ends the "# " line here, and closes with
    // another, so the number gets a line of its own.
    std::string text = "# ";
    appendDiskText(text, paths_->fileName(filePosition(kind)));
    text += kFileTrailer;
    appendInt(text, count);
    text += kLineEnd;
    for (const TableEntry& entry : source->entries) {
        if (!written(entry))
            continue;
        appendBare(text, entry.id());
        // Sound values are always quoted; effect and sprite values only where a bare word would
        // not read back as itself.
        if (kind == static_cast<int>(TableKind::Sounds)) {
            text += " \t ";
            appendQuoted(text, entry.value());
            text += kLineEnd;
        } else {
            text += " \t ";
            appendBare(text, entry.value());
            text += kLineEnd;
        }
    }
    file.writeBytes(text);
    return file.close() ? 1 : 0;
}

// The first of duplicates wins; the pointer stays valid across a later readTable, which retires
// entries instead of freeing them.
TableEntry* StringTable::findTableEntry(std::string_view identifier, int kind) {
    IdTable* source = table(kind);
    if (!source)
        return nullptr;
    for (TableEntry& entry : source->entries) {
        if (entry.id() == identifier)
            return &entry;
    }
    return nullptr;
}

} // namespace velmora
