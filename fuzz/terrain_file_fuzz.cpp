// terrain.txt with its braced flag lines.

#include "fuzz/fuzz_support.h"
#include "records/terrain.h"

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
    TerrainList terrain(messages, sample.advances);
    const std::string path = paths.ruleFilePath(gamefile::kTerrain);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!terrain.readTerrainFile(path, sample.names))
        return 0;

    // The type line is written exactly as the type word reads, unquoted; a word that
    // needs quotes (a quoted one with a blank, say) cannot come back the same.
    for (int i = 0; i < terrain.size(); ++i) {
        const std::string& type = terrain.at(i).terrainType;
        if (type.find_first_of(" \t#\"") != std::string::npos)
            return 0;
    }

    TerrainList again(messages, sample.advances);
    fuzz::expectStableRewrite(
        [&](const char* file) { return terrain.writeTerrainFile(file); },
        [&](const char* file) { return again.readTerrainFile(file, sample.names); },
        [&](const char* file) { return again.writeTerrainFile(file); });
    return 0;
}
