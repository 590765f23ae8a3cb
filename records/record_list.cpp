#include "records/record_list.h"

#include <unordered_map>
#include <unordered_set>

namespace velmora {

int RecordList::linkNames(StringTable& strings) {
    // Each identifier of the list with the first entry that has it, in the order findString
    // searches (imports in order, lines in order), so that binding a whole list is not
    // quadratic. The index holds the list's identifiers, not every string: the string files
    // are read through once and usually hold far more entries than the list has records.
    std::unordered_map<std::string_view, TableEntry*> firstEntry;
    firstEntry.reserve(records.size());
    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (record)
            firstEntry.emplace(record->id, nullptr);
    }
    std::size_t unbound = firstEntry.size();
    std::unordered_set<const StringFile*> indexed;
    for (StringFile* file : strings.importList) {
        if (unbound == 0)
            break;
        if (!indexed.insert(file).second)
            continue; // a file imported twice has nothing new to offer
        for (TableEntry& entry : file->entries) {
            auto wanted = firstEntry.find(entry.id);
            if (wanted == firstEntry.end() || wanted->second != nullptr)
                continue;
            wanted->second = &entry;
            if (--unbound == 0)
                break;
        }
    }

    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (!record)
            continue;
        if (TableEntry* entry = firstEntry.find(record->id)->second) {
            record->nameEntry = entry;
            continue;
        }
        messages_->show("Warning: " + record->id + " was not found in the strings files");
        // A record without a string keeps its identifier through a new entry, which goes
        // to scen_str.txt when a scenario is written.
        record->nameEntry = &newNames.emplace_back(record->id, " ");
    }
    return 1;
}

int RecordList::indexOf(const RuleRecord* record) const {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].get() == record)
            return static_cast<int>(i);
    }
    return -1;
}

RuleRecord* RecordList::findRecordByName(std::string_view text, bool byId) {
    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (!record)
            continue;
        const std::string& compared = byId ? record->identifier() : record->displayName();
        if (compared == text)
            return record.get();
    }
    return nullptr;
}

} // namespace velmora
