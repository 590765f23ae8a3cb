// velmora-cli diff: the differences of two rule sets one per line or as JSON, the exit
// statuses scripts rely on, and the other commands' options kept apart from it.

#include "cli/commands.h"
#include "tests/cli/run_cli.h"
#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

using Result = CliResult;

// install_small with the two packs of the comparison fixture.
class CliDiff : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the packs Before and After are
    // copied afresh and a test may damage them. The installation is declared below but is already
    // constructed when this body runs.
    CliDiff() { copyFixture("diff_packs", installation.scenarios()); }

    // The root always comes first, so callers give only the options that matter to them. A test
    // that needs other commands or a second root as the main subject calls runCli itself.
    Result diff(std::vector<std::string> more) {
        std::vector<std::string> args = {"diff", "--root", installation.root().string()};
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    }

    Installation installation;
};

// Values read from the --against side to the --pack side: DEFENSE of the slinger is 1 in Before
// and 2 in After, hence "1 -> 2". Likewise "added" means present only in After and "removed" only
// in Before, so swapping the two packs would reverse every line.
const char* const kText = "unit UNIT_HORSEMAN added\n"
                          "unit UNIT_SLINGER DEFENSE: 1 -> 2\n"
                          "unit UNIT_WARDEN ATTACK: 1 -> 2\n"
                          "unit UNIT_WARDEN flag CANT_CAPTURE_CITY added\n"
                          "wonder WONDER_GREAT_GRANARY removed\n"
                          "wonder WONDER_STANDING_STONES SHIELD_COST: 300 -> 350\n"
                          "wonder WONDER_STANDING_STONES flag WONDER_FLAG_INC_HAPPINESS_EMPIRE: "
                          "1 -> 2\n";

TEST_F(CliDiff, PrintsEachDifferenceOnALineAndExitsFiveWhenAsked) {
    const Result plain = diff({"--pack", "After", "--against-pack", "Before"});
    EXPECT_EQ(plain.status, cli::kExitDone);
    EXPECT_EQ(plain.out, kText);
    EXPECT_EQ(plain.err, "");
    // Differences alone do not change the status; only --exit-code turns them into
    // kExitDifferences. The output must be the same either way, so scripts can add the option
    // without changing how they read the text.
    const Result asked = diff({"--pack", "After", "--against-pack", "Before", "--exit-code"});
    EXPECT_EQ(asked.status, cli::kExitDifferences);
    EXPECT_EQ(asked.out, kText);
}

TEST_F(CliDiff, WritesTheSameDifferencesAsJson) {
    const Result json = diff({"--pack", "After", "--against-pack", "Before", "--format", "json"});
    EXPECT_EQ(json.status, cli::kExitDone);
    // Every object carries all six keys in this order, with empty strings where a change has no
    // field or values, and numbers are written as strings. The helper does no escaping, so it
    // suits only plain arguments like those below.
    const auto entry = [](const char* subject, const char* id, const char* change,
                          const char* field, const char* old, const char* now) {
        return std::string("  {\"subject\":\"") + subject + "\",\"identifier\":\"" + id +
               "\",\"change\":\"" + change + "\",\"field\":\"" + field + "\",\"old\":\"" + old +
               "\",\"new\":\"" + now + "\"}";
    };
    // The order is that of the text form. Objects are separated by a comma and line break with
    // none after the last, and the closing bracket stands on its own line.
    EXPECT_EQ(
        json.out,
        "[\n" + entry("unit", "UNIT_HORSEMAN", "added", "", "", "") + ",\n" +
            entry("unit", "UNIT_SLINGER", "changed", "DEFENSE", "1", "2") + ",\n" +
            entry("unit", "UNIT_WARDEN", "changed", "ATTACK", "1", "2") + ",\n" +
            entry("unit", "UNIT_WARDEN", "flag-added", "CANT_CAPTURE_CITY", "", "") + ",\n" +
            entry("wonder", "WONDER_GREAT_GRANARY", "removed", "", "", "") + ",\n" +
            entry("wonder", "WONDER_STANDING_STONES", "changed", "SHIELD_COST", "300", "350") +
            ",\n" +
            entry("wonder", "WONDER_STANDING_STONES", "flag-changed",
                  "WONDER_FLAG_INC_HAPPINESS_EMPIRE", "1", "2") +
            "\n]\n");
}

TEST_F(CliDiff, ARuleSetAgainstItsOwnExportHasNoDifferences) {
    const std::string root = installation.root().string();
    // The comparison needs this pack, so a failed export ends the test here and does not show up
    // later as a misleading loading failure.
    ASSERT_EQ(runCli({"export", "--root", root, "--pack", "After", "--to", "Saved", "--as", "pack"})
                  .status,
              cli::kExitDone);
    for (const std::string format : {"text", "json"}) {
        // With --exit-code given, kExitDone really means that no difference was found. Having none
        // is still valid JSON, an empty array, while the text form prints nothing at all.
        const Result result =
            diff({"--pack", "Saved", "--against-pack", "After", "--format", format, "--exit-code"});
        EXPECT_EQ(result.status, cli::kExitDone) << result.out;
        EXPECT_EQ(result.out, format == "json" ? "[]\n" : "");
    }
    // Another root: the export loaded over the installation, against the installation
    // with the pack it came from.
    const Result across = runCli({"diff", "--root", root, "--pack", "Saved", "--against-root", root,
                                  "--against-pack", "After", "--exit-code"});
    EXPECT_EQ(across.status, cli::kExitDone) << across.out;
}

// A transport sound line moved away from its TRANSPORT_CAPACITY changes what the game reads:
// one difference, in text and in JSON.
TEST_F(CliDiff, AMovedTransportSoundLineIsOneDifference) {
    const std::string units = readBytes(installation.packRules("Before", "Units.txt"));
    // Both packs add the same three lines and differ only in whether the sound line directly
    // follows TRANSPORT_CAPACITY. A comparison of flags as an unordered set would find them equal.
    const std::pair<std::string, std::string> packs[] = {
        {"Carrier", "TRANSPORT_CAPACITY \t 2\r\nSOUND_ID_NONE \t SOUND_ID_NONE\r\nCAN_PILLAGE\r\n"},
        {"Swapped", "TRANSPORT_CAPACITY \t 2\r\nCAN_PILLAGE\r\nSOUND_ID_NONE \t SOUND_ID_NONE\r\n"},
    };
    for (const auto& [pack, lines] : packs) {
        std::string text = units;
        // The search finds the end of the UNIT_WARDEN block, and adding 2 steps over the CRLF
        // before the brace. The new lines therefore land just inside the closing brace, each on a
        // line of its own.
        text.insert(text.find("\r\n}\r\n", text.find("UNIT_WARDEN")) + 2, lines);
        writeBytes(installation.packRules(pack, "Units.txt"), text);
        // Each pack also needs a description file, since loading one without it fails before any
        // rules are compared.
        writeBytes(installation.scenarios(pack + "/packlist.txt"), pack + "\r\nA carrier\r\n0\r\n");
    }
    const Result text = diff({"--pack", "Swapped", "--against-pack", "Carrier", "--exit-code"});
    EXPECT_EQ(text.status, cli::kExitDifferences);
    EXPECT_EQ(text.out, "unit UNIT_WARDEN flags: TRANSPORT_CAPACITY moved\n");
    const Result json =
        diff({"--pack", "Swapped", "--against-pack", "Carrier", "--format", "json"});
    EXPECT_EQ(json.out,
              "[\n  {\"subject\":\"unit\",\"identifier\":\"UNIT_WARDEN\",\"change\":"
              "\"flag-moved\",\"field\":\"TRANSPORT_CAPACITY\",\"old\":\"\",\"new\":\"\"}\n]\n");
    // The same lines in the same places are none.
    EXPECT_EQ(diff({"--pack", "Carrier", "--against-pack", "Carrier", "--exit-code"}).status,
              cli::kExitDone);
}

// A pack carries no concept or tile-improvement list: against the installation they are
// passed over, said once on standard error, and no difference.
TEST_F(CliDiff, ListsOnlyOneSideHasAreANoteOnStandardError) {
    const std::string note = "Note: concepts and tile improvements were not compared, as only one "
                             "of the rule sets has them\n";
    for (const std::string format : {"text", "json"}) {
        // The other side is the bare installation, which does have the two lists. The note goes to
        // standard error in both formats, which keeps the JSON on standard output parseable, and
        // it leaves the status at kExitDone.
        const Result result = diff({"--pack", "Before", "--against-root",
                                    installation.root().string(), "--format", format});
        EXPECT_EQ(result.status, cli::kExitDone);
        EXPECT_EQ(result.err, note);
        EXPECT_EQ(result.out.find("concept"), std::string::npos) << result.out;
    }
}

TEST_F(CliDiff, ALoadingFailureOfEitherSideExitsOneWithItsMessage) {
    const Result missing = diff({"--against-pack", "Missing"});
    EXPECT_EQ(missing.status, cli::kExitLoadFailed);
    // Unlike check and export, which print loading messages on standard output, diff sends them to
    // standard error: its output is meant to hold differences and nothing else. Here the failing
    // side is the one given by --against-pack.
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Error in pack description file\n");
    // The record has a name but no braces, so this time the --pack side fails. The test looks for
    // the message within the output and does not compare it whole.
    writeBytes(installation.packRules("Before", "Advance.txt"), "1\r\nADVANCE_X\r\n");
    const Result broken = diff({"--pack", "Before", "--against-root", "."});
    EXPECT_EQ(broken.status, cli::kExitLoadFailed);
    EXPECT_NE(broken.err.find("Error reading Advance.txt"), std::string::npos) << broken.err;
}

TEST(CliDiffUsage, RefusesWhatDiffCannotDo) {
    TempDir empty;
    // The rows cover a diff with nothing to compare against, a scenario without its pack, an
    // unknown format, a repeated switch and options of other commands. The last three go the other
    // way: check and export must refuse what belongs to diff, and not silently ignore it.
    const std::vector<std::vector<std::string>> cases = {
        {"diff"},
        {"diff", "--against-scenario", "scen0000", "--against-root", "."},
        {"diff", "--against-pack", "P", "--format", "xml"},
        {"diff", "--against-pack", "P", "--exit-code", "--exit-code"},
        {"diff", "--against-pack", "P", "--to", "Q"},
        {"diff", "--against-root", (empty / "missing").string()},
        {"check", "--against-pack", "P"},
        {"check", "--exit-code"},
        {"export", "--format", "json"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Result result = runCli(args);
        EXPECT_EQ(result.status, cli::kExitUsage);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("velmora-cli: "), std::string::npos);
    }
}

} // namespace
} // namespace velmora::test
