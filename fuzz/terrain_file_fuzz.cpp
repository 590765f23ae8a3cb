// terrain.txt with its braced flag lines.

#include "fuzz/fuzz_support.h"
#include "records/terrain.h"

using namespace velmora;

namespace {

// The type line is written exactly as the type word reads, unquoted; a word that needs
// quotes (a quoted one with a blank, say) cannot come back the same.
bool typeWordsWriteBare(const TerrainList& terrain) {
    for (int i = 0; i < terrain.size(); ++i) {
        const std::string& type = terrain.at(i).terrainType;
        if (type.find_first_of(" \t#\"") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RuleSet& sample = fuzz::sampleRules();
    fuzz::QuietMessages messages;
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kTerrain,
        [&] { return TerrainList(messages, sample.advances); },
        [&](TerrainList& terrain, std::string_view path) {
            return terrain.readTerrainFile(path, sample.names);
        },
        &TerrainList::writeTerrainFile, typeWordsWriteBare);
    return 0;
}
