#include "records/record_list.h"

#include "platform/number_format.h"

#include <algorithm>
#include <climits>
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
            auto wanted = firstEntry.find(entry.id());
            if (wanted == firstEntry.end() || wanted->second != nullptr)
                continue;
            wanted->second = &entry;
            if (--unbound == 0)
                break;
        }
    }

    // What no imported file has may be in scen_str.txt, where a write put the names of
    // records that had none; as its lines are not searched otherwise, the name is taken
    // into a new entry, which the next write puts there again.
    std::unordered_map<std::string_view, const TableEntry*> written;
    if (unbound != 0) {
        for (const TableEntry& entry : strings.scenarioStrings) {
            auto wanted = firstEntry.find(entry.id());
            if (wanted != firstEntry.end() && wanted->second == nullptr)
                written.emplace(entry.id(), &entry);
        }
    }

    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (!record)
            continue;
        if (TableEntry* entry = firstEntry.find(record->id)->second) {
            record->nameEntry = entry;
            continue;
        }
        if (auto found = written.find(record->id); found != written.end()) {
            record->nameEntry = &newNames.emplace_back(record->id, found->second->value());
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

std::unique_ptr<RuleRecord> RecordList::makeRecord() const {
    return std::make_unique<RuleRecord>();
}

void RecordList::copyRecord(RuleRecord& to, const RuleRecord& from) const {
    to.copyBaseFrom(from);
}

std::string RecordList::newRecordIdentifier(std::string_view idPrefix) const {
    std::unordered_set<std::string_view> used;
    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (record)
            used.insert(record->identifier());
    }
    std::string id;
    for (int n = recordCount;; ++n) {
        id = std::string(idPrefix) + formatInt(n);
        if (!used.count(id) || n == INT_MAX)
            return id;
    }
}

RuleRecord& RecordList::appendCopy(const RuleRecord& original, const NewRecordNames& names) {
    TableEntry& name = newNames.emplace_back();
    IconEntry& icon = *icons.emplace_back(std::make_unique<IconEntry>());
    ++iconCount;

    std::unique_ptr<RuleRecord> record = makeRecord();
    record->nameEntry = &name;
    record->iconEntry = &icon;
    copyRecord(*record, original);
    const std::string id = newRecordIdentifier(names.idPrefix);
    ++recordCount;
    name.setId(id);
    name.setValue(names.name);
    record->id = id;
    icon.setId(freeIconIdentifier(makeIconId(*record, names.iconPrefix), &icon));
    record->iconId = icon.id();
    return *records.emplace_back(std::move(record));
}

int RecordList::removeRecord(const RuleRecord& record) {
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const auto& held) { return held.get() == &record; });
    if (found == records.end())
        return 0;
    const TableEntry* name = record.nameEntry;
    newNames.remove_if([&](const TableEntry& entry) { return &entry == name; });

    const IconEntry* icon = record.iconEntry;
    const bool iconShared = std::any_of(records.begin(), records.end(), [&](const auto& other) {
        return other && other.get() != &record && other->iconEntry == icon;
    });
    auto ownIcon = std::find_if(icons.begin(), icons.end(),
                                [&](const auto& entry) { return entry.get() == icon; });
    if (!iconShared && ownIcon != icons.end()) {
        icons.erase(ownIcon);
        --iconCount;
    }
    records.erase(found);
    --recordCount;
    return 1;
}

RuleRecord* RecordList::findRecordByName(std::string_view text, bool byId) {
    for (const std::unique_ptr<RuleRecord>& record : records) {
        if (!record)
            continue;
        const std::string_view compared = byId ? record->identifier() : record->displayName();
        if (compared == text)
            return record.get();
    }
    return nullptr;
}

} // namespace velmora
