// Wonder.txt with its flags.

#include "fuzz/fuzz_support.h"
#include "records/wonder.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RuleSet& sample = fuzz::sampleRules();
    // The lists made in the lambda below are built on this local object and on sample.advances, so
    // both must stay alive until the round trip has finished.
    fuzz::QuietMessages messages;
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kWonders,
        [&] { return WonderList(messages, sample.advances); },
        [&](WonderList& wonders, std::string_view path) {
            return wonders.readWonderFile(path, sample.names);
        },
        &WonderList::writeWonderFile);
    return 0;
}
