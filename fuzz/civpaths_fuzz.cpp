// civpaths.txt: 27 lines, and every folder derived from them.

#include "core/game_paths.h"
#include "fuzz/fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GamePaths paths;
    fuzz::putFile(paths.pathFile, fuzz::asText(data, size));
    if (paths.readPaths()) {
        if (paths.dataRoot != paths.line(5) + "\\")
            fuzz::finding("the data root is not line 5 and a backslash");
        // The derived folders are texts only; building them must not touch anything.
        const std::size_t total = paths.ruleFileFolder().size() + paths.stringFileFolder().size() +
                                  paths.libraryReadFolder().size() +
                                  paths.libraryWriteFolder().size() + paths.ruleFilePath(0).size();
        if (total < paths.line(3).size())
            fuzz::finding("a derived folder is shorter than its parts");
    }
    return 0;
}
