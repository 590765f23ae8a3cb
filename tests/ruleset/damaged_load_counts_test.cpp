// A pack whose load stopped in a damaged file and was then written: every counted file of
// the new pack must say how many entries it holds, or the next load warns about it, or
// (the movie list, read as many entries as its count says) fails on it.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace velmora::test {
namespace {

struct DamagedFile {
    const char* name;
    const char* bytes;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedLoad : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedLoad, WritesCountLinesThatMatchWhatIsWritten) {
    const DamagedFile& damaged = GetParam();
    Installation installation;
    writeBytes(installation.scenarios("Damaged/packlist.txt"), "Damaged\r\nA broken pack\r\n0\r\n");
    writeBytes(installation.packRules("Damaged", damaged.name), damaged.bytes);

    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    ASSERT_EQ(loadPack(session.rules, "Damaged"), FlowLoad::LoadFailed);
    ASSERT_EQ(session.messages.shown.back(), std::string("Error reading ") + damaged.name);
    endScenarioFlow(session.paths);
    ScenarioInfo& info = session.rules.names.scenario;
    info.packFolder = "Written";
    info.count = 0;
    ASSERT_EQ(session.rules.writeScenario(), std::nullopt);

    Session reloaded(installation);
    ASSERT_EQ(reloaded.load(), 1);
    reloaded.messages.shown.clear();
    loadPack(reloaded.rules, "Written");
    // What else the half-loaded rule set lacks (an icon, a sound) may stop the next load
    // later on; the rewritten file itself must read as written.
    for (const std::string& message : reloaded.messages.shown)
        EXPECT_EQ(message.find(damaged.name), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriterOfACountedFile, DamagedLoad,
    ::testing::Values(
        // A record file: it says 17, and one record was read before its body broke off.
        DamagedFile{"terrain.txt", "17\r\n\r\nTERRAIN_GRASSLAND\t\t{\r\nTERRAIN_TYPE_GRASSLAND\r\n"
                                   "TERRAIN_DEFAULT_ICON \t ICON_TERRAIN_GRASSLAND\r\n"},
        // An icon file whose count line is not a number: its entries are gone, the old
        // count stays.
        DamagedFile{"terr_icon.txt", "x\r\n"},
        DamagedFile{"wondermovie.txt",
                    "5\r\n\r\nWONDER_MOVIE_STANDING_STONES \t \"standing_stones.avi\"\r\n"},
        DamagedFile{"sounds.txt", "5\r\nSOUND_ID_NONE \t \"\"\r\nSOUND_ID_B\r\n"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

} // namespace
} // namespace velmora::test
