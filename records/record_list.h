#pragma once
// The base of every record list: its records in file order, its new-name list, its icon
// entries, and the lookups and bindings every kind shares.

#include "core/messages.h"
#include "records/parsed_file.h"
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

// How New names a record: the identifier prefix ("ADVANCE_NEW_", the number follows), the
// display name ("New Advance") and the kind's default icon prefix ("ICON_ADVANCE").
struct NewRecordNames {
    std::string_view idPrefix;
    std::string_view name;
    std::string_view iconPrefix;
};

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

    // New: appends a copy of original (a record of this list) with a name entry and an
    // icon entry of its own; recordCount and iconCount rise by one. The identifier is
    // newRecordIdentifier's, the icon identifier the kind's default made free. What the
    // kind owns beyond these (sprite, sounds, movie) is the caller's.
    RuleRecord& appendCopy(const RuleRecord& original, const NewRecordNames& names);
    // idPrefix + recordCount, or the next number no record of the list uses: after a
    // Delete, recordCount can repeat a newer record's number.
    std::string newRecordIdentifier(std::string_view idPrefix) const;
    // Delete's part in the list: record, its own name entry and its own icon entry (by
    // identity: a later New may have repeated the identifiers) go, and the counts fall.
    // An icon entry another record still shows stays. 0 when record is not in the list.
    int removeRecord(const RuleRecord& record);

    // Icon table.
    int readIconFile(std::string_view path);
    // readIconFile in two halves: the parse touches nothing shared; the take binds no
    // record to the old entries any more and checks the count, naming path's file.
    static ParsedIcons parseIconFile(std::string_view path);
    int takeIconFile(ParsedIcons parsed, std::string_view path);
    int writeIconFile(std::string_view path);
    int linkIcons(); // 1, or 0 after "Could not find icon " + identifier
    IconEntry* findIcon(std::string_view identifier);
    int iconUsedOnce(std::string_view iconIdentifier) const;
    // Icon New: record gets a copy of its icon entry (all its file references), with the
    // identifier makeIconId gives for prefix made free; iconCount rises by one. The other
    // records keep the old entry. Null when record has no icon entry.
    IconEntry* newIcon(RuleRecord& record, std::string_view prefix);
    // proposed, else the first of proposed + "_2", "_3", ... that no icon entry other than
    // except has: two entries with one identifier would both bind to the first on reading.
    std::string freeIconIdentifier(const std::string& proposed, const IconEntry* except) const;
    void writeLibraryTexts(std::string_view folder, GamePaths& paths);
    // As above, for writers that report failures: 0 when some text could not be written,
    // with firstFailure set to the first such file's name (without folders).
    int writeLibraryTexts(std::string_view folder, GamePaths& paths, std::string& firstFailure);

    RuleRecord* findRecordByName(std::string_view text, bool byId);

    // The concept and tile-improvement lists: plain records with an icon and free words.
    int readNameList(std::string_view path, StringTable& strings, std::string_view kindWord);
    // readNameList in two halves, as for the record files.
    static ParsedRecords parseNameList(std::string_view path, std::string_view kindWord);
    int takeNameList(ParsedRecords parsed, std::string_view path);

    // An empty record of the list's kind (not in the list).
    virtual std::unique_ptr<RuleRecord> makeRecord() const;

protected:
    // The kind's copyFrom.
    virtual void copyRecord(RuleRecord& to, const RuleRecord& from) const;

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

    std::unique_ptr<RuleRecord> makeRecord() const override { return std::make_unique<R>(); }

protected:
    void copyRecord(RuleRecord& to, const RuleRecord& from) const override {
        static_cast<R&>(to).copyFrom(static_cast<const R&>(from));
    }
};

} // namespace velmora
