// Improve.txt with its flags, looked up in the sample installation's governments.

#include "fuzz/fuzz_support.h"
#include "records/improvement.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RuleSet& sample = fuzz::sampleRules();
    fuzz::QuietMessages messages;
    // The first lambda builds a new list on each call, over the sample's advances.
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kImprovements,
        [&] { return ImprovementList(messages, sample.advances); },
        [&](ImprovementList& improvements, std::string_view path) {
            // Reading needs the sample's names and governments besides the path, so a lambda
            // passes them in; the writer goes in as a plain member pointer.
            return improvements.readImproveFile(path, sample.names, sample.governments);
        },
        &ImprovementList::writeImproveFile);
    return 0;
}
