#pragma once
// "Warning:\nSome flags were not recognized", once per action. A page's visual flag window
// (the Unit Flags sheet, the Improvement and Wonder Flags windows) parses the record's
// flags whenever it is filled, and one action may fill it several times (the other
// window's Apply refills it, and so does the page's showing the record afterwards). The
// flags text that took the entries, or the window itself, told the user already: filling
// from those very entries of that record again tells nothing more, until the window is
// filled from another record or from other entries.

#include "core/messages.h"
#include "records/flag_entry.h"

#include <functional>
#include <vector>

namespace velmora {

struct RuleRecord;

class FlagsNotice {
public:
    // Runs parse (a kind's parseFlags over the record's flags, given where its messages
    // go) and shows what it says and the warning when it reports an entry, unless the
    // record's entries as they are now were told already: then nothing is shown. Returns
    // what parse returned.
    int parse(const RuleRecord& record, Messages& messages,
              const std::function<int(Messages&)>& parse);
    // The record's entries as they are now were told to the user: the flags text took
    // them, or the window stored them.
    void note(const RuleRecord& record);

private:
    bool told(const RuleRecord& record) const;

    const RuleRecord* record_ = nullptr; // compared only, never dereferenced
    std::vector<FlagEntry> flags_;
};

} // namespace velmora
