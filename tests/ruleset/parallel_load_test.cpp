// Reading the files on several threads must give exactly what reading them in turn gives:
// the same messages in the same order, the same stop on a broken file, the same rule set
// (compared by what is written from it), over installations damaged in many ways.

#include "tests/ruleset/installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

// Replaces the first occurrence of from by to in a file of the installation.
void edit(const std::filesystem::path& file, std::string_view from, std::string_view to) {
    // The match is on raw bytes and the first one wins, so a short pattern such as "4\r\n" hits
    // the count line only because nothing earlier in the file ends a line with 4.
    std::string bytes = readBytes(file);
    const std::size_t at = bytes.find(from);
    // A failed assertion leaves this function but not its caller: the test is marked as failed and
    // goes on with the file unchanged.
    ASSERT_NE(at, std::string::npos) << file << " lacks " << from;
    bytes.replace(at, from.size(), to);
    writeBytes(file, bytes);
}

// The text in what is more than a label: it is also the key by which the second test finds the
// messages it expects.
struct Damage {
    const char* what;
    std::function<void(const Installation&)> apply;
};

// The order of the entries matters, because a later test picks the twice-imported string file by
// its index, 5. Insert new damages after that entry or adjust the index.
const Damage kDamages[] = {
    {"nothing", [](const Installation&) {}},
    {"wrong counts in several files",
     [](const Installation& i) {
         edit(i.rules("Units.txt"), "4\r\n", "5\r\n");
         edit(i.rules("impr_icon.txt"), "3\r\n", "9\r\n");
         edit(i.rules("govern.txt"), "1\r\n", "2\r\n");
         edit(i.rules("concept.txt"), "2\r\n", "7\r\n");
     }},
    {"unknown unit flags before a wrong count",
     [](const Installation& i) {
         // The fixture holds four units, so this count of 3 is too low, where the damage above
         // made it too high with 5.
         edit(i.rules("Units.txt"), "FUEL \t 0\r\n", "FUEL \t 0\r\nNO_SUCH_FLAG 3\r\n");
         edit(i.rules("Units.txt"), "4\r\n", "3\r\n");
     }},
    {"a unit body that breaks the grammar, later files with wrong counts",
     [](const Installation& i) {
         // The broken body stops the load at Units.txt. Threads may already have read the later
         // files by then, so their wrong counts must come out just as they do when reading in
         // turn.
         edit(i.rules("Units.txt"), "FUEL \t 0", "FUEL \t x");
         edit(i.rules("impr_icon.txt"), "3\r\n", "9\r\n");
         edit(i.rules("concept.txt"), "2\r\n", "7\r\n");
     }},
    {"an improvement naming an icon its icon file lacks",
     [](const Installation& i) {
         edit(i.rules("Improve.txt"), "ICON_IMPROVE_GRANARY", "ICON_IMPROVE_NOWHERE");
         edit(i.rules("terrain.txt"), "\r\n", "\r\n\r\n");
     }},
    {"a string file imported twice and one that is missing",
     [](const Installation& i) {
         // The list is written afresh with five imports: adv_str.txt stands first and third, and
         // gone_str.txt does not exist.
         writeBytes(i.strings("str_import.txt"), "import \"adv_str.txt\"\r\nimport "
                                                 "\"unit_str.txt\"\r\nimport \"adv_str.txt\"\r\n"
                                                 "import \"gone_str.txt\"\r\nimport "
                                                 "\"misc_str.txt\"\r\n");
     }},
    {"names outside their folder in the import list and in gamefile.txt",
     [](const Installation& i) {
         edit(i.strings("str_import.txt"), "\"misc_str.txt\"", "\"../misc_str.txt\"");
         edit(i.rules("gamefile.txt"), "Wonder.txt", "../Wonder.txt");
         edit(i.rules("gamefile.txt"), "unit_icon.txt", "/unit_icon.txt");
     }},
    {"missing files and a name list without its count line",
     [](const Installation& i) {
         std::filesystem::remove(i.rules("Improve.txt"));
         std::filesystem::remove(i.rules("adv_icon.txt"));
         // Only the digit goes; the line break stays, so the file now opens with an empty line
         // where its count was.
         edit(i.rules("concept.txt"), "2\r\n", "\r\n");
     }},
    {"an icon file cut short inside an entry",
     [](const Installation& i) {
         // Keeps the bytes before the first quoted Null, so the file ends in the middle of an
         // entry rather than between two.
         std::string bytes = readBytes(i.rules("wndr_icon.txt"));
         writeBytes(i.rules("wndr_icon.txt"), bytes.substr(0, bytes.find("\"Null\"")));
     }},
};

// Holds what a load and a write show to the outside. The test compares the members one by one, so
// a failure names the part that differs.
struct Outcome {
    int loaded = 0;
    std::vector<std::string> shown;
    std::vector<std::pair<int, std::string>> steps;
    std::optional<std::string> writeFailure;
    std::map<std::string, std::string> written;
};

Outcome loadAndWrite(const Installation& installation, unsigned threads, const char* pack) {
    Session session(installation);
    // The thread count has to be set before load, which is where the files are read. The
    // comparison passes 0 for reading in turn and 3 for reading in parallel.
    session.rules.loadThreads = threads;
    Outcome outcome;
    outcome.loaded = session.load();
    outcome.shown = session.messages.shown;
    for (const RecordingProgress::Step& step : session.progress.steps)
        outcome.steps.emplace_back(step.position, step.label);
    // Name and count are fixed so that the written description cannot differ between the runs. The
    // pack folder is the one thing that does, and the files are gathered from below it so that the
    // two maps can be equal.
    ScenarioInfo& info = session.rules.names.scenario;
    info.packFolder = pack;
    info.name = "Same";
    info.count = 0;
    outcome.writeFailure = session.rules.writeScenario();
    outcome.written = filesBelow(installation.scenarios(pack));
    return outcome;
}

TEST(ParallelLoad, GivesWhatAReadingInTurnGives) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        Installation installation;
        damage.apply(installation);
        // Both runs load the same damaged installation. Separate pack names keep the second write
        // from landing on the files of the first.
        const Outcome inTurn = loadAndWrite(installation, 0, "InTurn");
        const Outcome parallel = loadAndWrite(installation, 3, "Parallel");
        EXPECT_EQ(parallel.loaded, inTurn.loaded);
        EXPECT_EQ(parallel.shown, inTurn.shown);
        EXPECT_EQ(parallel.steps, inTurn.steps);
        EXPECT_EQ(parallel.writeFailure, inTurn.writeFailure);
        EXPECT_EQ(parallel.written, inTurn.written);
        // Two writes that produced nothing would compare equal, so this makes sure there was
        // something to compare, even after a load that stopped early.
        EXPECT_FALSE(inTurn.written.empty());
    }
}

// The damages above do show what they are about, so the comparison is not between two
// empty loads.
TEST(ParallelLoad, TheDamagedInstallationsSayWhatIsWrong) {
    // The keys must match the what texts exactly: a damage without an entry here is passed over,
    // and a key that fits no damage is never looked up.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"a unit body that breaks the grammar, later files with wrong counts",
         {"Error reading Units.txt"}},
        {"an improvement naming an icon its icon file lacks",
         {"Could not find icon ICON_IMPROVE_NOWHERE", "Error reading Improve.txt"}},
        {"unknown unit flags before a wrong count",
         {"Warning: unknown flags in UNIT_SETTLER",
          "Warning:\nNumber at the top of Units.txt is wrong!"}},
    };
    for (const Damage& damage : kDamages) {
        auto wanted = expected.find(damage.what);
        if (wanted == expected.end())
            continue;
        SCOPED_TRACE(damage.what);
        Installation installation;
        damage.apply(installation);
        Session session(installation);
        session.load();
        std::vector<std::string> shown = session.messages.shown;
        // Only the messages this damage is about, in their order.
        std::vector<std::string> relevant;
        // Messages are kept in the order shown and once for each time they appear, so a wrong
        // order or a repeated message fails the comparison, while unrelated messages are ignored.
        for (const std::string& message : shown) {
            for (const std::string& text : wanted->second) {
                if (message == text)
                    relevant.push_back(message);
            }
        }
        EXPECT_EQ(relevant, wanted->second);
    }
}

// A string file imported twice is read once, yet the progress names it at each import and
// the records find their strings in it.
TEST(ParallelLoad, AStringFileImportedTwiceCountsTwiceAndReadsOnce) {
    Installation installation;
    kDamages[5].apply(installation);
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    ASSERT_EQ(session.rules.names.importList.size(), 5u);
    // The first and third imports compare equal, so both places hold the same string file rather
    // than two readings of it.
    EXPECT_EQ(session.rules.names.importList[0], session.rules.names.importList[2]);
    EXPECT_EQ(session.progress.high, 25);
    int named = 0;
    // The second import reads nothing new but must still produce a progress step with the file's
    // label, hence two.
    for (const RecordingProgress::Step& step : session.progress.steps)
        named += step.label == "adv_str.txt" ? 1 : 0;
    EXPECT_EQ(named, 2);
    EXPECT_FALSE(session.rules.names.importList[0]->entries.empty());
    EXPECT_NE(session.rules.advances.at(0).nameEntry, nullptr);
}

} // namespace
} // namespace velmora::test
