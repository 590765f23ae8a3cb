/*
 * Gives out single parameters of a flag entry as whole number, float or text. The three getters
 * check the index first, and a bad index returns 0 with value left as it was.
 */
#include "records/flag_entry.h"

#include "platform/number_format.h"

namespace velmora {

namespace {
bool inRange(const FlagEntry& flag, int i) {
    return i >= 0 && i < flag.paramCount();
}
} // namespace

int FlagEntry::paramInt(int i, int& value) const {
    if (!inRange(*this, i))
        return 0;
    return scanInt(params[static_cast<std::size_t>(i)], value) ? 1 : 0;
}

int FlagEntry::paramFloat(int i, float& value) const {
    if (!inRange(*this, i))
        return 0;
    return scanFloat(params[static_cast<std::size_t>(i)], value) ? 1 : 0;
}

int FlagEntry::paramText(int i, std::string& value) const {
    if (!inRange(*this, i))
        return 0;
    value = params[static_cast<std::size_t>(i)];
    return 1;
}

} // namespace velmora
