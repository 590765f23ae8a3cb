// gamefile.txt: 46 names, each confined to the rule-file folder before it is used.

#include "core/game_paths.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

#include <filesystem>

namespace fs = std::filesystem;

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GamePaths paths = fuzz::installationPaths();
    fuzz::putFile(paths.ruleFileFolder() + "\\gamefile.txt", fuzz::asText(data, size));
    if (!paths.readFileList())
        return 0;
    fuzz::QuietMessages messages;
    for (int position = 0; position < gamefile::kCount; ++position) {
        const std::string& name = paths.fileName(position);
        std::string path;
        const bool admitted = paths.admittedRuleFilePath(position, messages, path);
        if (admitted != GamePaths::isConfinedName(name))
            fuzz::finding("admission disagrees with confinement");
        if (admitted && path.compare(0, paths.ruleFileFolder().size(), paths.ruleFileFolder()))
            fuzz::finding("an admitted path is not in the rule-file folder");
        // Independently of how admission decides: an admitted name, once its backslashes
        // are slashes, stays below the folder it is put into.
        if (admitted) {
            const fs::path base = "folder";
            const fs::path joined = (base / toHostSeparators(name)).lexically_normal();
            const fs::path inside = joined.lexically_relative(base);
            if (inside.empty() || *inside.begin() == "..")
                fuzz::finding("a name climbing out of its folder was admitted");
        }
    }
    return 0;
}
