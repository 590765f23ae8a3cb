// Advance.txt, then resolution of the prerequisites and total costs over what was read.

#include "fuzz/fuzz_support.h"
#include "records/advance.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GamePaths& paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    AdvanceList advances(messages);
    const std::string path = paths.ruleFilePath(gamefile::kAdvances);
    fuzz::putFile(path, fuzz::asText(data, size));
    const int read = advances.readAdvanceFile(path);
    // Even a partial read resolves: the loader validates what a failed load left.
    advances.resolvePrerequisites();
    advances.computeTotalCosts();
    advances.unlinkPrerequisites();
    if (!read)
        return 0;

    AdvanceList again(messages);
    fuzz::expectStableRewrite([&](const char* file) { return advances.writeAdvanceFile(file); },
                              [&](const char* file) { return again.readAdvanceFile(file); },
                              [&](const char* file) { return again.writeAdvanceFile(file); });
    return 0;
}
