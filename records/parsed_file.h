#pragma once
// A record or icon file read into records of their own, apart from any list: reading
// touches nothing shared, so files can be read side by side, and what was read is taken
// into its list later, in the order a load fixes, where the messages are shown.

#include "records/rule_record.h"
#include "tables/icon_entry.h"

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

struct ParsedRecords {
    bool opened = false;            // false: the file did not open, the list stays as it was
    std::optional<int> recordCount; // the count line, when it held a number
    // In file order; when broken, the record being read when the text broke is the last.
    std::vector<std::unique_ptr<RuleRecord>> records;
    int complete = 0;    // records read whole
    bool broken = false; // the text breaks the grammar (also: no count line)
};

struct ParsedIcons {
    bool opened = false;
    std::optional<int> iconCount;
    std::vector<std::unique_ptr<IconEntry>> icons; // the unfinished entry included
    int complete = 0;
    bool broken = false;
};

} // namespace velmora
