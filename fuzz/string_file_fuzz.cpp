// One string file: logical lines of an identifier and a display text; writing what was read
// and reading it back must settle on one form.

#include "fuzz/fuzz_support.h"
#include "tables/string_table.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GamePaths paths = fuzz::installationPaths();
    fuzz::QuietMessages messages;
    StringTable strings(paths, messages);
    StringFile file;
    file.name = "fuzz_str.txt";
    fuzz::putFile(paths.stringFilePath(file.name), fuzz::asText(data, size));
    if (!strings.readStringFile(file))
        fuzz::finding("a string file failed to read");

    // A string file is written and read by its own name in the string-file folder.
    StringFile first{"rewrite_a.txt", file.entries};
    StringFile reread{"rewrite_a.txt", {}};
    if (!strings.writeStringFile(first) || !strings.readStringFile(reread))
        fuzz::finding("a string file could not be written or read back");
    StringFile second{"rewrite_b.txt", reread.entries};
    if (!strings.writeStringFile(second))
        fuzz::finding("a string file could not be written");
    if (fuzz::getFile(paths.stringFilePath(first.name)) !=
        fuzz::getFile(paths.stringFilePath(second.name)))
        fuzz::finding("writing what was read back changed the string file");
    return 0;
}
