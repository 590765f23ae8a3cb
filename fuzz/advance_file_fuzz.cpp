// Advance.txt, then resolution of the prerequisites and total costs over what was read.

#include "fuzz/fuzz_support.h"
#include "records/advance.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMessages messages;
    AdvanceList advances(messages);
    const std::string path = fuzz::putRuleFile(gamefile::kAdvances, fuzz::asText(data, size));
    const int read = advances.readAdvanceFile(path);
    // Even a partial read resolves: the loader validates what a failed load left.
    advances.resolvePrerequisites();
    advances.computeTotalCosts();
    advances.unlinkPrerequisites();
    if (read)
        fuzz::expectListRewrite(
            advances, [&] { return AdvanceList(messages); }, &AdvanceList::readAdvanceFile,
            &AdvanceList::writeAdvanceFile);
    return 0;
}
