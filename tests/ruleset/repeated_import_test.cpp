// A string file imported more than once is written once with the same bytes, while the
// progress still names it at every import; a name of another spelling for the same file in
// between makes it written again, so the last import decides as before.

#include "platform/host_path.h"
#include "platform/text_file.h"
#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

std::map<std::string, int>& renames() {
    static std::map<std::string, int> counted;
    return counted;
}

bool countRenames(std::string_view step, std::string_view hostPath) {
    if (step == "rename")
        ++renames()[std::filesystem::path(hostPath).filename().string()];
    return true;
}

struct Case {
    const char* imports;
    int advanceStringWrites; // times adv_str.txt (of any spelling) reaches the disk
    int advanceStringSteps;  // progress steps naming it, in any spelling
};

TEST(RepeatedImport, AFileImportedAgainIsWrittenOnce) {
    const Case cases[] = {
        {"import \"adv_str.txt\"\nimport \"unit_str.txt\"\nimport \"adv_str.txt\"\n", 1, 2},
        {"import \"adv_str.txt\"\nimport \"adv_str.txt\"\nimport \"adv_str.txt\"\n", 1, 3},
        {"import \"adv_str.txt\"\nimport \"ADV_STR.txt\"\nimport \"adv_str.txt\"\n", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imports);
        Installation installation;
        writeBytes(installation.strings("str_import.txt"), c.imports);
        Session session(installation);
        session.load();
        ScenarioInfo& info = session.rules.names.scenario;
        info.packFolder = "Pack";
        info.count = 0;
        renames().clear();
        setWriteFaultHook(countRenames);
        const std::optional<std::string> failure = session.rules.writeScenario();
        setWriteFaultHook(nullptr);
        EXPECT_EQ(failure, std::nullopt);

        int steps = 0;
        for (const RecordingProgress::Step& step : session.progress.steps)
            steps += equalsIgnoringAsciiCase(step.label, "adv_str.txt") ? 1 : 0;
        // Loading and writing each name the file at every import.
        EXPECT_EQ(steps, 2 * c.advanceStringSteps);
        int writes = 0;
        for (const auto& [name, count] : renames())
            writes += equalsIgnoringAsciiCase(name, "adv_str.txt") ? count : 0;
        EXPECT_EQ(writes, c.advanceStringWrites);
        EXPECT_EQ(readBytes(installation.packStrings("Pack", "adv_str.txt")),
                  readBytes(installation.strings("adv_str.txt")));
    }
}

} // namespace
} // namespace velmora::test
