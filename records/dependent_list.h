#pragma once
// The records that need an advance, each at most once, in the order they were entered.
// Whether a record is among them is answered by a hash set once the list is long, so an
// advance that thousands of records need takes each of them with one look-up instead of a
// pass over all before it. The list reads like the vector it is.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace velmora {

struct RuleRecord;

class DependentList {
public:
    using value_type = RuleRecord*;
    using const_iterator = std::vector<RuleRecord*>::const_iterator;
    using iterator = const_iterator;

    DependentList() = default;
    DependentList(std::initializer_list<RuleRecord*> records);

    // True when entered, false when the record was there already.
    bool add(RuleRecord* record);
    // True when removed (later entries move forward), false when it was not there.
    bool remove(const RuleRecord* record);
    bool contains(const RuleRecord* record) const;
    // Empties the list and lets go of its room.
    void clear();

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    RuleRecord* operator[](std::size_t i) const { return records_[i]; }
    RuleRecord* front() const { return records_.front(); }
    RuleRecord* back() const { return records_.back(); }
    const std::vector<RuleRecord*>& records() const { return records_; }
    operator const std::vector<RuleRecord*>&() const { return records_; }

    friend bool operator==(const DependentList& a, const std::vector<RuleRecord*>& b) {
        return a.records_ == b;
    }
    friend bool operator==(const DependentList& a, const DependentList& b) {
        return a.records_ == b.records_;
    }

private:
    // Up to this many entries a pass over them is as quick as a look-up.
    static constexpr std::size_t kIndexedFrom = 16;

    void rebuildIndex();
    void insertIntoIndex(const RuleRecord* record);

    std::vector<RuleRecord*> records_;
    // Open addressing over the entries' addresses, at most half full; empty while the
    // list is short.
    std::vector<const RuleRecord*> index_;
};

} // namespace velmora
