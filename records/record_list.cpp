#include "records/record_list.h"

#include <unordered_map>
#include <unordered_set>

namespace velmora {

int RecordList::linkNames(StringTable& strings) {
    // The first entry of each identifier, in the order findString searches (imports in
    // order, lines in order), so that binding a whole list is not quadratic.
    std::unordered_map<std::string_view, TableEntry*> firstEntry;
    std::unordered_set<const StringFile*> indexed;
    for (StringFile* file : strings.importList) {
        if (!indexed.insert(file).second)
            continue; // a file imported twice has nothing new to offer
        for (TableEntry& entry : file->entries)
            firstEntry.emplace(entry.id, &entry);
    }

    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (!record)
            continue;
        auto found = firstEntry.find(record->id);
        if (found != firstEntry.end()) {
            record->nameEntry = found->second;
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
