/*
 * Keeps a set of record pointers in insertion order, without duplicates. Short lists are searched
 * linearly; from kIndexedFrom records on, an open-addressing hash index answers the membership
 * test that each add makes first. The vector is the authority and the index is derived from it, so
 * every change must leave both in step.
 */
#include "records/dependent_list.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

namespace {

// The first slot to try for a record in a table of mask + 1 slots.
std::size_t slotOf(const RuleRecord* record, std::size_t mask) {
    const auto address = reinterpret_cast<std::uintptr_t>(record);
    // The mask picks a valid slot only when the table size is a power of two, which the doubling
    // in rebuildIndex relies on kIndexedFrom to give.
    return static_cast<std::size_t>((address >> 3) * UINT64_C(0x9E3779B97F4A7C15) >> 17) & mask;
}

} // namespace

DependentList::DependentList(std::initializer_list<RuleRecord*> records) {
    for (RuleRecord* record : records)
        add(record);
}

bool DependentList::contains(const RuleRecord* record) const {
    if (index_.empty())
        return std::find(records_.begin(), records_.end(), record) != records_.end();
    const std::size_t mask = index_.size() - 1;
    // Ends because the index is kept at most half full, so a null slot is always met.
    for (std::size_t slot = slotOf(record, mask);; slot = (slot + 1) & mask) {
        if (index_[slot] == record)
            return true;
        if (index_[slot] == nullptr)
            return false;
    }
}

bool DependentList::add(RuleRecord* record) {
    if (contains(record))
        return false;
    records_.push_back(record);
    if (records_.size() < kIndexedFrom)
        return true;
    // Also true for the still empty index when the list first reaches kIndexedFrom. With 512
    // slots, the 257th record gives 514 > 512, and the rebuild goes to 2048, as 1024 is below 4 *
    // 257.
    if (2 * records_.size() > index_.size())
        rebuildIndex();
    else
        insertIntoIndex(record);
    return true;
}

bool DependentList::remove(const RuleRecord* record) {
    auto found = std::find(records_.begin(), records_.end(), record);
    if (found == records_.end())
        return false;
    // Later records move forward, keeping their order. Merely nulling the record's index slot
    // would cut the probe runs passing through it and hide other records.
    records_.erase(found);
    // Removing is rare (an edit) and already a pass over the list: the index is made anew.
    rebuildIndex();
    return true;
}

// Swapping with temporaries gives the memory back, which vector's clear would not.
void DependentList::clear() {
    std::vector<RuleRecord*>().swap(records_);
    std::vector<const RuleRecord*>().swap(index_);
}

void DependentList::rebuildIndex() {
    index_.clear();
    // An empty index is what tells contains to scan the list.
    if (records_.size() < kIndexedFrom) {
        index_.shrink_to_fit();
        return;
    }
    std::size_t slots = 2 * kIndexedFrom;
    while (slots < 4 * records_.size())
        slots *= 2;
    index_.assign(slots, nullptr);
    for (const RuleRecord* record : records_)
        insertIntoIndex(record);
}

void DependentList::insertIntoIndex(const RuleRecord* record) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = slotOf(record, mask);
    while (index_[slot] != nullptr)
        slot = (slot + 1) & mask;
    index_[slot] = record;
}

} // namespace velmora
