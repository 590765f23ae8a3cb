// Wonder.txt with its flags.

#include "fuzz/fuzz_support.h"
#include "records/wonder.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    fuzz::sampleRules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GamePaths& paths = fuzz::installationPaths();
    RuleSet& sample = fuzz::sampleRules();
    fuzz::QuietMessages messages;
    WonderList wonders(messages, sample.advances);
    const std::string path = paths.ruleFilePath(gamefile::kWonders);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!wonders.readWonderFile(path, sample.names))
        return 0;

    WonderList again(messages, sample.advances);
    fuzz::expectStableRewrite(
        [&](const char* file) { return wonders.writeWonderFile(file); },
        [&](const char* file) { return again.readWonderFile(file, sample.names); },
        [&](const char* file) { return again.writeWonderFile(file); });
    return 0;
}
