// govern.txt, resolved against the sample installation's advances.

#include "fuzz/fuzz_support.h"
#include "records/government.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    fuzz::sampleRules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GamePaths& paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    AdvanceList advances(messages);
    GovernmentList governments(messages, advances);
    const std::string path = paths.ruleFilePath(gamefile::kGovernments);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!governments.readGovernmentFile(path))
        return 0;

    GovernmentList again(messages, advances);
    fuzz::expectStableRewrite(
        [&](const char* file) { return governments.writeGovernmentFile(file); },
        [&](const char* file) { return again.readGovernmentFile(file); },
        [&](const char* file) { return again.writeGovernmentFile(file); });
    return 0;
}
