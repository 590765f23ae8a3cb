// Improve.txt with its flags, looked up in the sample installation's governments.

#include "fuzz/fuzz_support.h"
#include "records/improvement.h"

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
    ImprovementList improvements(messages, sample.advances);
    const std::string path = paths.ruleFilePath(gamefile::kImprovements);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!improvements.readImproveFile(path, sample.names, sample.governments))
        return 0;

    ImprovementList again(messages, sample.advances);
    fuzz::expectStableRewrite([&](const char* file) { return improvements.writeImproveFile(file); },
                              [&](const char* file) {
                                  return again.readImproveFile(file, sample.names,
                                                               sample.governments);
                              },
                              [&](const char* file) { return again.writeImproveFile(file); });
    return 0;
}
