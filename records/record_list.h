#pragma once
// The base of every record list: its records in file order, its new-name list, its icon
// entries, and the lookups and bindings every kind shares.

#include "core/messages.h"
#include "records/rule_record.h"
#include "tables/icon_entry.h"
#include "tables/string_table.h"
#include "tables/table_entry.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class RecordList {
public:
    explicit RecordList(Messages& messages) : messages_(&messages) {}
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    // Binds every record to its display string; records without one get a new name
    // entry (and a warning). Always 1.
    virtual int linkNames(StringTable& strings);
    virtual ~RecordList() = default;

    Messages& messages() { return *messages_; }

    // Records are owned here and never move while they exist.
    std::vector<std::unique_ptr<RuleRecord>> records;
    std::list<TableEntry> newNames;
    int recordCount = 0;
    int iconCount = 0;
    std::vector<std::unique_ptr<IconEntry>> icons;

    int size() const { return static_cast<int>(records.size()); }
    int indexOf(const RuleRecord* record) const; // -1 when not in the list

    // Icon table.
    int readIconFile(std::string_view path);
    int writeIconFile(std::string_view path);
    int linkIcons(); // 1, or 0 after "Could not find icon " + identifier
    IconEntry* findIcon(std::string_view identifier);
    int iconUsedOnce(std::string_view iconIdentifier) const;
    void writeLibraryTexts(std::string_view folder, GamePaths& paths);
    // As above, for writers that report failures: 0 when some text could not be written,
    // with firstFailure set to the first such file's name (without folders).
    int writeLibraryTexts(std::string_view folder, GamePaths& paths, std::string& firstFailure);

    RuleRecord* findRecordByName(std::string_view text, bool byId);

    // The concept and tile-improvement lists: plain records with an icon and free words.
    int readNameList(std::string_view path, StringTable& strings, std::string_view kindWord);

protected:
    Messages* messages_;
};

// A record list whose records are all of type R.
template <class R> class TypedRecordList : public RecordList {
public:
    using RecordList::RecordList;

    R& at(int i) { return static_cast<R&>(*records[static_cast<std::size_t>(i)]); }
    const R& at(int i) const {
        return static_cast<const R&>(*records[static_cast<std::size_t>(i)]);
    }
    R& append() {
        records.push_back(std::make_unique<R>());
        return static_cast<R&>(*records.back());
    }
    R* find(std::string_view text, bool byId) {
        return static_cast<R*>(findRecordByName(text, byId));
    }
};

} // namespace velmora
