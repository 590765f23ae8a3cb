// govern.txt. Its advances are kept as identifiers here; resolving them is the loader's step.

#include "fuzz/fuzz_support.h"
#include "records/government.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMessages messages;
    AdvanceList advances(messages);
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kGovernments,
        [&] { return GovernmentList(messages, advances); }, &GovernmentList::readGovernmentFile,
        &GovernmentList::writeGovernmentFile);
    return 0;
}
