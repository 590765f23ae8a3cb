/*
 * Reports a record's flag messages once: parse remembers the record and its flags, and repeats run
 * silently until either differs.
 */
#include "editor/flags_notice.h"

#include "core/recording_messages.h"
#include "records/rule_record.h"
#include "records/unit_flags_text.h"

namespace velmora {

int FlagsNotice::parse(const RuleRecord& record, Messages& messages,
                       const std::function<int(Messages&)>& parse) {
    if (told(record)) {
        RecordingMessages unshown;
        return parse(unshown);
    }
    const int parsed = warnUnrecognizedFlags(parse(messages), messages);
    // Noted after parsing, so any flags the parse changes are the ones remembered.
    note(record);
    return parsed;
}

void FlagsNotice::note(const RuleRecord& record) {
    record_ = &record;
    flags_ = record.flags;
}

bool FlagsNotice::told(const RuleRecord& record) const {
    // Identity is the address: an equal copy is told again.
    return &record == record_ && record.flags == flags_;
}

} // namespace velmora
