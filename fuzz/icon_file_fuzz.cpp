// An icon file: a count line and lines of an identifier with eight file names.

#include "fuzz/fuzz_support.h"
#include "records/record_list.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GamePaths& paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    RecordList list(messages);
    const std::string path = paths.ruleFilePath(gamefile::kAdvanceIcons);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!list.readIconFile(path))
        return 0;
    if (list.iconCount != static_cast<int>(list.icons.size()))
        fuzz::finding("the kept count is not the number of icons read");
    for (const auto& icon : list.icons) {
        if (list.findIcon(icon->id) == nullptr)
            fuzz::finding("an icon read is not found by its identifier");
    }

    RecordList again(messages);
    fuzz::expectStableRewrite([&](const char* file) { return list.writeIconFile(file); },
                              [&](const char* file) { return again.readIconFile(file); },
                              [&](const char* file) { return again.writeIconFile(file); });
    return 0;
}
