#pragma once
// Every name table of a rule set: the string files listed by the string import list, the
// sound, special-effect and sprite tables, and the scenario description.

#include "core/game_paths.h"
#include "core/messages.h"
#include "tables/scenario_info.h"
#include "tables/table_entry.h"

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmora {

// A string file's entries sit in blocks of many, not in a node each; appending never moves
// them, and a file's entries are only ever replaced all at once.
using StringEntries = std::deque<TableEntry>;

struct StringFile {
    std::string name;      // as written in the import list
    StringEntries entries; // file order; elements never move
};

// A string file read apart from its table (see StringTable::parseStringFile).
struct ParsedStringFile {
    bool opened = false;
    StringEntries entries;
};

// The three ID tables, selected by kind number.
enum class TableKind : int { Sounds = 0, Effects = 1, Sprites = 2 };

struct IdTable {
    int count = 0;                 // the number at the top of its file
    std::list<TableEntry> entries; // list order; elements never move
};

class StringTable {
public:
    StringTable(GamePaths& paths, Messages& messages);

    GamePaths& paths() { return *paths_; }
    Messages& messages() { return *messages_; }

    // --- string files and the import list
    int readImportList();
    int readStringFile(StringFile& file);
    // readStringFile in two halves: the parse reads the file at path and touches nothing
    // shared, so it may run on any thread; the take replaces the file's entries by what
    // was read (a file that did not open keeps its entries). Always 1.
    static ParsedStringFile parseStringFile(const std::string& path);
    int takeStringFile(StringFile& file, ParsedStringFile parsed);
    TableEntry* findString(std::string_view identifier);
    int writeImportList(); // 0 when the file could not be written
    int writeStringFile(StringFile& file);
    // The new-name lists of advances, units, governments, improvements, wonders and
    // terrain, in that order. One line goes in per identifier: of several entries with
    // it, the first one a record holds (held), else the last. The file's old lines for
    // those identifiers go, so that an old name cannot shadow the new one.
    int appendScenarioStrings(const std::vector<const std::list<TableEntry>*>& newNameLists,
                              const std::unordered_set<const TableEntry*>& held = {});

    // scen_str.txt of the string-file folder, read after the imported files when the
    // import list does not name it; emptied when there is none. Only linkNames looks at
    // it, for identifiers no imported file has. Always 1.
    int readScenarioStrings();

    std::list<StringFile> stringFiles;   // first appearance order; kept across reloads
    std::vector<StringFile*> importList; // one per "import" line, duplicates allowed
    StringEntries scenarioStrings;       // file order

    // --- sound, special-effect and sprite tables
    int readTable(int kind);
    int writeTable(int kind);
    TableEntry* findTableEntry(std::string_view identifier, int kind);
    IdTable* table(int kind);                    // null for a kind other than 0, 1, 2
    static const char* noneIdentifier(int kind); // "SOUND_ID_NONE", ...
    static int filePosition(int kind);           // gamefile.txt position

    IdTable sounds;
    IdTable effects;
    IdTable sprites;

    // --- the pack or scenario description
    ScenarioInfo scenario;

    // Replaces a file's or table's entries with newly read ones. The old entries are kept
    // alive until the table goes: records of a list whose file was not reached (a load
    // that stopped half way) may still point at them.
    void retireEntries(std::list<TableEntry>& entries);
    void retireEntries(StringEntries& entries);

private:
    std::list<TableEntry> retired_;
    std::list<StringEntries> retiredFiles_;
    GamePaths* paths_;
    Messages* messages_;
};

// Of the entries in newNameLists, in their order, the one entry per identifier that holds
// its name now: the first one a record holds (held), else the last (reloads keep every
// load's new names, so one identifier may have several).
std::vector<const TableEntry*>
currentNewNames(const std::vector<const std::list<TableEntry>*>& newNameLists,
                const std::unordered_set<const TableEntry*>& held);

} // namespace velmora
