// Units.txt with its ability flags, looked up in the sample installation's tables and
// governments, then the media binding.

#include "fuzz/fuzz_support.h"
#include "records/unit.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RuleSet& sample = fuzz::sampleRules();
    fuzz::QuietMessages messages;
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kUnits,
        [&] { return UnitList(messages, sample.advances); },
        [&](UnitList& units, std::string_view path) {
            return units.readUnitFile(path, sample.names, sample.governments);
        },
        &UnitList::writeUnitFile);
    return 0;
}
