// check --all and refs: every problem in the stable order as text and as JSON, the exit
// status scripts rely on, and every place that names an identifier.

#include "cli/commands.h"
#include "cli/options.h"
#include "tests/cli/run_cli.h"
#include "tests/ruleset/installation.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;

// The fixture's six problems, in order, as "severity code kind identifier field" and text.
const std::vector<std::pair<std::string, std::string>> kOneOfEach = {
    {"error unresolved-prerequisite advance ADVANCE_TIDE_READING prerequisites",
     "Prerequisite ADVANCE_SEA_CHARTS names no advance"},
    {"error advance-cycle advance ADVANCE_SUNDIAL prerequisites",
     "Prerequisite cycle: ADVANCE_SUNDIAL requires ADVANCE_WATER_CLOCK requires "
     "ADVANCE_ASTROLABE requires ADVANCE_SUNDIAL"},
    {"error duplicate-identifier advance ADVANCE_HUSBANDRY identifier",
     "An earlier advance has this identifier; only the first is ever found"},
    {"warning missing-string unit UNIT_NAMELESS name",
     "UNIT_NAMELESS has no display string in the string files"},
    {"error missing-icon tileimp TILEIMP_WELL icon",
     "No icon entry ICON_TILEIMP_WELL; loading stopped at tileimp.txt"},
    {"warning unused-sound sound SOUND_ID_FANFARE -", "No unit names this sound"},
};

// Runs check three times on one root: as text, as JSON with the options in another order, and
// without --all. The first two outputs are built from the same table, so the two forms cannot
// drift apart unnoticed.
TEST(CliCheckAll, ListsEachProblemOnceAsTextAndAsTheSameJson) {
    Installation installation("problems_one_each");
    const std::string root = installation.root().string();

    const CliResult text = runCli({"check", "--all", "--root", root});
    Strings expected;
    for (const auto& [where, what] : kOneOfEach)
        expected.push_back(where + ": " + what);
    EXPECT_EQ(outputLines(text.out), expected);
    EXPECT_EQ(text.status, cli::kExitProblems);
    EXPECT_EQ(text.err, "");

    const CliResult json = runCli({"check", "--root", root, "--format", "json", "--all"});
    // The expected JSON is put together by hand and compared byte for byte, so spacing, key order
    // and line ends count too. The texts go in unescaped, which works only while no entry of
    // kOneOfEach holds a quote, a backslash or a line break.
    std::string objects = "[\n";
    for (const auto& [where, what] : kOneOfEach) {
        // Splitting at blanks gives the five parts because none of them holds a blank itself.
        std::istringstream words(where);
        std::string severity, code, kind, identifier, field;
        words >> severity >> code >> kind >> identifier >> field;
        // The text form prints a dash for a problem without a field, while the JSON form has an
        // empty string there; the unused sound is such a case.
        if (field == "-")
            field.clear();
        // The opening bracket and its line end are two characters, so a size above 2 means an
        // object is already there and a comma must come first.
        objects += std::string(objects.size() > 2 ? ",\n" : "") + "  {\"severity\":\"" + severity +
                   "\",\"code\":\"" + code + "\",\"kind\":\"" + kind + "\",\"identifier\":\"" +
                   identifier + "\",\"field\":\"" + field + "\",\"text\":\"" + what + "\"}";
    }
    objects += "\n]\n";
    EXPECT_EQ(json.out, objects);
    EXPECT_EQ(json.status, cli::kExitProblems);

    // Plain check says what it always said, and fails as the editor's start would.
    const CliResult plain = runCli({"check", "--root", root});
    // Without --all the missing icon ends the run as a failed load, so the prerequisite, duplicate
    // and unused-sound problems do not show up here.
    EXPECT_EQ(outputLines(plain.out),
              Strings({"Warning: UNIT_NAMELESS was not found in the strings files",
                       "Could not find icon ICON_TILEIMP_WELL", "Error reading tileimp.txt"}));
    EXPECT_EQ(plain.status, cli::kExitLoadFailed);
}

// Warnings must leave the exit status at kExitDone, or a script would stop on a rule set that
// still loads.
TEST(CliCheckAll, WarningsAloneExitWithZeroAndMessagesStayOneLine) {
    Installation installation;
    std::string concepts = readBytes(installation.rules("concept.txt"));
    // Only the first character changes, so the number at the top no longer fits the entries below
    // it while the entries themselves stay as they were.
    concepts.replace(0, 1, "5");
    writeBytes(installation.rules("concept.txt"), concepts);
    const CliResult result = runCli({"check", "--all", "--root", installation.root().string()});
    EXPECT_EQ(result.status, cli::kExitDone);
    const Strings lines = outputLines(result.out);
    // An empty output would pass the loop below without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("warning ")) << line;
    // Each four backslashes in this literal are two in the output: the report doubles the
    // backslashes of a path and writes a line break as a backslash and an n. That is what keeps a
    // message of two lines on one line of the report.
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "warning wrong-count file ctp_data\\\\gamedata\\\\english\\\\concept.txt -: "
                  "Warning:\\nNumber at the top of ctp_data\\\\gamedata\\\\english\\\\"
                  "concept.txt is wrong!"),
        lines.end());
}

// A start or load that fails, however far it came, is one load-stopped error: a CI job
// must not pass on a rule set that never loaded.
struct FailedLoad {
    // Shown by SCOPED_TRACE when an expectation fails, to tell which case it was.
    const char* name;
    // Runs on a fresh installation before the first command; it does nothing where the arguments
    // alone cause the failure.
    std::function<void(const Installation&)> damage;
    // Added after --root in each run of the case.
    Strings extraArgs;
    const char* expected; // the one error line of check --all
};

// The same failure has two exit statuses: plain check returns kExitLoadFailed, while check --all
// reports it as a problem and returns kExitProblems.
TEST(CliCheckAll, EveryFailedStartOrLoadIsOneLoadStoppedError) {
    const std::vector<FailedLoad> cases = {
        {"NoCivpaths",
         [](const Installation& i) {
             std::filesystem::remove(i.root() / "ctp_program/ctp/civpaths.txt");
         },
         {},
         "error load-stopped file civpaths.txt -: Error reading civpaths.txt"},
        {"CivpathsLeadsNowhere",
         [](const Installation& i) {
             const std::filesystem::path civpaths = i.root() / "ctp_program/ctp/civpaths.txt";
             std::string text = readBytes(civpaths);
             // The file can still be read, but its first path now leads to a folder that does not
             // exist. The failure therefore comes from checking the entries, with another message
             // than for a missing civpaths.txt.
             text.replace(0, 6, "..\\gone\\"); // the first line leads to the root
             writeBytes(civpaths, text);
         },
         {},
         "error load-stopped file civpaths.txt -: Check entries in civpaths.txt"},
        {"ShortGamefile", // names fewer files than the game reads
         [](const Installation& i) { writeBytes(i.rules("gamefile.txt"), "Advance.txt\r\n"); },
         {},
         "error load-stopped file gamefile.txt -: Error reading gamefile.txt"},
        {"UnreadableRuleFile",
         [](const Installation& i) { writeBytes(i.rules("Units.txt"), "three\r\n"); },
         {},
         "error load-stopped file Units.txt -: Error reading Units.txt"},
        {"NoPackDescription",
         [](const Installation&) {},
         {"--pack", "Missing"},
         "error load-stopped file packlist.txt -: Error in pack description file"},
    };
    for (const FailedLoad& failed : cases) {
        SCOPED_TRACE(failed.name);
        // Made anew for each case, so the damage of one never reaches the next.
        Installation installation;
        failed.damage(installation);
        // The argument list grows from run to run: first plain, then with --all, then with
        // --format json. The last step depends on --all being there, since --format json is
        // refused without it.
        Strings args = {"check", "--root", installation.root().string()};
        args.insert(args.end(), failed.extraArgs.begin(), failed.extraArgs.end());
        EXPECT_EQ(runCli(args).status, cli::kExitLoadFailed);

        args.push_back("--all");
        const CliResult all = runCli(args);
        EXPECT_EQ(all.status, cli::kExitProblems);
        // Only error lines are gathered, so warnings may stand beside them, but a second error
        // would make the comparison fail.
        Strings errors;
        for (const std::string& line : outputLines(all.out))
            if (line.starts_with("error "))
                errors.push_back(line);
        EXPECT_EQ(errors, Strings({failed.expected}));

        args.insert(args.end(), {"--format", "json"});
        EXPECT_EQ(runCli(args).status, cli::kExitProblems);
    }
}

// The whole output is compared, so a place that is left out, listed twice or moved fails the test.
// The lines go by kind first, and each ends with the field that names the advance.
TEST(CliRefs, ListsEveryPlaceThatNamesAnAdvanceOfTheSample) {
    const CliResult result = runCli({"refs", "ADVANCE_LAW_STONES", "--root", kSampleRoot.string()});
    EXPECT_EQ(result.status, cli::kExitDone);
    EXPECT_EQ(outputLines(result.out), Strings({
                                           "advance ADVANCE_MONASTIC_ORDERS prerequisites",
                                           "advance ADVANCE_REPUBLIC prerequisites",
                                           "government GOVERNMENT_CHIEFDOM obsolete",
                                           "government GOVERNMENT_LAW_KINGDOM enabling",
                                           "unit UNIT_EMISSARY enabling",
                                           "improvement IMPROVE_COURTHOUSE enabling",
                                           "wonder WONDER_LAWGIVERS_COURT enabling",
                                       }));
    EXPECT_EQ(result.err, "");

    // An identifier that nothing names is an answer, not a failure: the output is empty and the
    // status is still kExitDone.
    const CliResult nothing = runCli({"refs", "ADVANCE_NOWHERE", "--root", kSampleRoot.string()});
    EXPECT_EQ(nothing.status, cli::kExitDone);
    EXPECT_EQ(nothing.out, "");
}

// Unlike check --all, refs needs a complete load. The missing icon stops it, and standard output
// stays empty rather than giving a partial list that looks complete.
TEST(CliRefs, AFailedLoadSaysWhyOnStandardError) {
    Installation installation("problems_one_each");
    const CliResult result =
        runCli({"refs", "ADVANCE_SUNDIAL", "--root", installation.root().string()});
    EXPECT_EQ(result.status, cli::kExitLoadFailed);
    EXPECT_EQ(result.out, "");
    // Searched for rather than compared whole, so other messages may come before or after it.
    EXPECT_NE(result.err.find("Error reading tileimp.txt\n"), std::string::npos);
}

TEST(CliUsage, RefusesMisusedReportOptions) {
    // Covers a missing identifier, options that belong to another command, --format without --all,
    // an unknown format, repeated options and an option without its value.
    const std::vector<Strings> cases = {
        {"refs"},
        {"refs", "X", "--all"},
        {"refs", "X", "--to", "Pack"},
        {"export", "--all"},
        {"check", "--format", "json"},
        {"check", "--all", "--format", "xml"},
        {"check", "--all", "--all"},
        {"check", "--all", "--format", "json", "--format", "json"},
        {"check", "--all", "--format"},
        {"check", "--all", "--yes"},
    };
    for (const Strings& args : cases) {
        // Brackets show where each argument begins and ends in the trace: refs, X and --all become
        // [refs] [X] [--all].
        std::string joined;
        for (const std::string& arg : args)
            joined += "[" + arg + "] ";
        SCOPED_TRACE(joined);
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, cli::kExitUsage);
        // Standard output must stay empty, so that a script reading the report never takes a usage
        // message for part of it.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("velmora-cli: "), std::string::npos);
    }
    std::string error;
    // Were --pack read as the option here, it would take --root as its value and leave R over.
    // Instead it becomes the identifier, and --root R is parsed as usual after it.
    const auto refs = cli::parseOptions({"refs", "--pack", "--root", "R"}, error);
    ASSERT_TRUE(refs); // the identifier comes first, whatever it looks like
    EXPECT_EQ(refs->identifier, "--pack");
    EXPECT_EQ(refs->root, "R");
}

} // namespace
} // namespace velmora::test
