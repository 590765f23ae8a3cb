// Units.txt with its ability flags, looked up in the sample installation's tables and
// governments, then the media binding.

#include "fuzz/fuzz_support.h"
#include "records/unit.h"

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
    UnitList units(messages, sample.advances);
    const std::string path = paths.ruleFilePath(gamefile::kUnits);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!units.readUnitFile(path, sample.names, sample.governments))
        return 0;

    UnitList again(messages, sample.advances);
    fuzz::expectStableRewrite([&](const char* file) { return units.writeUnitFile(file); },
                              [&](const char* file) {
                                  return again.readUnitFile(file, sample.names, sample.governments);
                              },
                              [&](const char* file) { return again.writeUnitFile(file); });
    return 0;
}
