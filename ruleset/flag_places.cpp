#include "ruleset/flag_places.h"

#include <cstddef>

namespace velmora {

std::vector<int> flagOwners(const RuleRecord&, const std::vector<const FlagEntry*>& flags) {
    return std::vector<int>(flags.size(), -1);
}

std::vector<int> flagOwners(const UnitRecord&, const std::vector<const FlagEntry*>& flags) {
    std::vector<int> owners(flags.size(), -1);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        int capacity = 0;
        // As the unit's flags are parsed: only a capacity that reads as a number takes the
        // next line, and that line is then no flag of its own.
        if (flags[i]->name == "TRANSPORT_CAPACITY" && flags[i]->paramInt(0, capacity) &&
            i + 1 < flags.size()) {
            owners[i + 1] = static_cast<int>(i);
            ++i;
        }
    }
    return owners;
}

namespace {

bool closesBlock(const FlagEntry& line) {
    if (line.name == "}")
        return true;
    for (const std::string& param : line.params)
        if (param == "}")
            return true;
    return false;
}

} // namespace

std::vector<int> flagOwners(const ImprovementRecord&, const std::vector<const FlagEntry*>& flags) {
    std::vector<int> owners(flags.size(), -1);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]->name != "IMPROVEMENT_FLAG_HAPPY_INC_SWITCH" || i + 1 >= flags.size())
            continue;
        const int owner = static_cast<int>(i);
        // A block that does not open with "{" takes just the line after the switch.
        if (flags[i + 1]->name != "{") {
            owners[++i] = owner;
            continue;
        }
        while (++i < flags.size()) {
            owners[i] = owner;
            if (closesBlock(*flags[i]))
                break;
        }
    }
    return owners;
}

} // namespace velmora
