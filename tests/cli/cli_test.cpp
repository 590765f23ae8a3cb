// velmora-cli end to end: its command line, what it prints, its exit status and what it
// writes, which scripts rely on.

#include "cli/commands.h"
#include "cli/options.h"
#include "ruleset/record_edits.h"
#include "tests/cli/run_cli.h"
#include "tests/ruleset/installation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

using Result = CliResult;

// A final newline makes no extra empty element, so back() is the last line really printed. For
// "a\nb\n" the result is {"a", "b"}, and for empty text it is an empty vector, on which back()
// must not be called.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    // The map keeps names sorted, so two folders compare equal whatever order the directory
    // iterator delivers them in. Subfolders are not entered, and a folder that does not exist
    // makes the iterator throw, which fails the test.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = readBytes(entry.path());
    }
    return files;
}

// This folder belongs to the source tree, so tests may run check on it directly but must copy it
// before any export, as RoundTripsThePackAndTheScenarioByteForByte does.
const fs::path kSample = fs::path(VELMORA_SOURCE_DIR) / "examples";

TEST(CliUsage, RefusesBadCommandLinesBeforeLoading) {
    TempDir empty; // nothing to load: a usage error must come first
    // The last four rows give no --to, so the pack or scenario name itself has to serve as the
    // target and is held to the same rules: no trailing dot or space, no "..", no separator. Their
    // --root exists but is empty, so an attempt to load it would end in a status other than the
    // usage one.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"check", "--bogus"},
        {"check", "--root"},
        {"check", "--root", (empty / "missing").string()},
        {"check", "--to", "Pack"},
        {"check", "--yes"},
        {"check", "--scenario", "scen0000"},
        {"check", "--pack", "A", "--pack", "B"},
        {"export", "--yes", "--no"},
        {"export", "--as", "both"},
        {"export", "--to", ""},
        {"export", "--to", "."},
        {"export", "--to", ".."},
        {"export", "--to", "a/b"},
        {"export", "--to", "a\\b"},
        {"export", "--to", " "},
        {"export", "--to", "Pack."},
        {"export", "--to", "Pack "},
        {"export", "--to", "a\tb"},
        {"export", "--pack", "Trailing.", "--root", empty.str()},
        {"export", "--pack", "P", "--scenario", "scen0000 ", "--root", empty.str()},
        {"export", "--pack", "..", "--root", empty.str()},
        {"export", "--pack", "P", "--scenario", "x/y", "--root", empty.str()},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string joined;
        // Brackets make empty arguments and trailing spaces visible in a failure message:
        // {"export", "--to", "Pack "} is traced as [export] [--to] [Pack ].
        for (const std::string& arg : args)
            joined += "[" + arg + "] ";
        SCOPED_TRACE(joined);
        const Result result = runCli(args);
        // The three checks belong together: a script reading standard output gets nothing from a
        // refused command line, and the reason goes to standard error behind the program's name.
        EXPECT_EQ(result.status, cli::kExitUsage);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("velmora-cli: "), std::string::npos);
    }
    // A plain pack name given by --pack is fine for export when --to names the target.
    std::string error;
    EXPECT_TRUE(cli::parseOptions({"export", "--pack", "Old", "--to", "New"}, error));
    // The name ".." that export refuses above is accepted here, because the rules for target names
    // apply to export and not to check, which only reads. Tightening the parser for every command
    // would break this line.
    EXPECT_TRUE(cli::parseOptions({"check", "--pack", "..", "--scenario", "."}, error));
}

TEST(CliUsage, HelpAnywherePrintsTheUsage) {
    // The first element spells out its type because the loop deduces its element type from it; a
    // bare brace list gives nothing to deduce from. The second and third rows hold a bad target
    // and an unknown command, so they show that --help wins over errors standing before it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"export", "--to", "..", "--help"},
                                                 {"nonsense", "--help", "--yes"}}) {
        const Result result = runCli(args);
        EXPECT_EQ(result.status, cli::kExitDone);
        EXPECT_EQ(result.out, cli::kUsage);
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliCheck, TheSampleInstallationLoadsWithoutAWord) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{},
          {"--pack", "Emberfall"},
          {"--pack", "Emberfall", "--scenario", "scen0000"}}) {
        // The three rounds load the installation alone, then a pack over it, then a scenario of
        // that pack. Empty output is demanded as well as status, since a warning would leave the
        // status at kExitDone and go unnoticed otherwise.
        std::vector<std::string> args = {"check", "--root", kSample.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const Result result = runCli(args);
        EXPECT_EQ(result.status, cli::kExitDone);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliCheck, MessagesAreOneLineEachWithBackslashesAndLineBreaksEscaped) {
    Installation installation;
    std::string concepts = readBytes(installation.rules("concept.txt"));
    // Only the first byte changes, which is part of the count at the top, so the count no longer
    // fits the records below it. That is a warning and not a loading failure, which is why the
    // status stays kExitDone.
    concepts.replace(0, 1, "5");
    writeBytes(installation.rules("concept.txt"), concepts);
    const Result result = runCli({"check", "--root", installation.root().string()});
    EXPECT_EQ(result.status, cli::kExitDone);
    // After C++ unescaping the expected text holds a backslash and an n where the message has a
    // line break, and two backslashes where the path has one. The only real line break is the last
    // character, so a script can read one message per line.
    EXPECT_EQ(result.out, "Warning:\\nNumber at the top of ctp_data\\\\gamedata\\\\english\\\\"
                          "concept.txt is wrong!\n");
}

// check reports a prerequisite cycle as the editor does, and never a negative or
// overflowing total cost.
TEST(CliCheck, CyclesAreReportedButNotNegativeOrOverflowingSums) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> vary; // Advance.txt
        std::string out;
    };
    // The search text must match the fixture byte for byte, including the space, tab, space and
    // the CRLF. If it were not found, replace would get npos as its position and throw, so a
    // changed fixture fails loudly and does not pass unedited.
    const std::string firstCost = "ADVANCE_COST \t 60\r\n";
    const Case cases[] = {
        {"a negative cost",
         [&](std::string& bytes) {
             bytes.replace(bytes.find(firstCost), firstCost.size(), "ADVANCE_COST \t -5000\r\n");
         },
         ""},
        {"costs past the int range",
         [](std::string& bytes) {
             // Each cost is replaced up to its '\r', which keeps the line ending. The next search
             // starts at at + 1, since the new text begins with the same words and would otherwise
             // be found again for ever. 2147483647 is the largest 32-bit int, so adding even two
             // of these costs overflows one.
             for (std::size_t at = bytes.find("ADVANCE_COST \t "); at != std::string::npos;
                  at = bytes.find("ADVANCE_COST \t ", at + 1))
                 bytes.replace(at, bytes.find('\r', at) - at, "ADVANCE_COST \t 2147483647");
         },
         ""},
        {"an advance requiring itself",
         [](std::string& bytes) {
             // The insertion goes straight after the first such line, making the advance there
             // name ADVANCE_STONEWORKING among its prerequisites. The expected message shows that
             // this record is Stoneworking itself, the shortest possible cycle.
             const std::string branch = "BRANCH_CONSTRUCTION\r\n";
             bytes.insert(bytes.find(branch) + branch.size(), "ADVANCE_STONEWORKING");
         },
         "Stoneworking is a prerequisite of itself!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new installation for each case keeps one edit from leaking into the next; the same
        // pattern is used in the other table-driven tests here.
        Installation installation;
        std::string bytes = readBytes(installation.rules("Advance.txt"));
        c.vary(bytes);
        writeBytes(installation.rules("Advance.txt"), bytes);
        const Result result = runCli({"check", "--root", installation.root().string()});
        // Even the reported cycle leaves the status at kExitDone: plain check prints it as a
        // message and does not treat it as a failure to load.
        EXPECT_EQ(result.status, cli::kExitDone);
        EXPECT_EQ(result.out, c.out);
    }
}

// Each failure of loading names its file and exits 1.
TEST(CliCheck, EveryLoadingFailureNamesItsFile) {
    struct Case {
        const char* file; // below the rule folder, or "str_import.txt" below the strings
        const char* bytes;
        const char* lastLine;
    };
    // The rows damage files in different ways: empty content, a word where a number belongs, a
    // count larger than the records that follow, an unclosed brace, a misspelt or incomplete
    // field. All must end in the same form of message, so scripts need not tell the kinds of
    // damage apart.
    const Case cases[] = {
        {"str_import.txt", "include \"adv_str.txt\"\r\n", "Error reading str_import.txt"},
        {"sounds.txt", "two\r\n", "Error reading sounds.txt"},
        {"speceffectID.txt", "1\r\nSPECEFFECT_NONE\r\n", "Error reading speceffectID.txt"},
        {"spriteID.txt", "x\r\n", "Error reading spriteID.txt"},
        {"adv_icon.txt", "none\r\n", "Error reading adv_icon.txt"},
        {"Advance.txt", "1\r\nADVANCE_STONEWORKING {\r\n", "Error reading Advance.txt"},
        {"gov_icon.txt", "", "Error reading gov_icon.txt"},
        {"govern.txt", "1\r\nGOVERNMENT_TRIBAL_COUNCIL { WORKDAY_COFE 1 }\r\n",
         "Error reading govern.txt"},
        {"unit_icon.txt", "x", "Error reading unit_icon.txt"},
        {"Units.txt", "", "Error reading Units.txt"},
        {"impr_icon.txt", "x", "Error reading impr_icon.txt"},
        {"Improve.txt", "", "Error reading Improve.txt"},
        {"wndr_icon.txt", "x", "Error reading wndr_icon.txt"},
        {"wondermovie.txt", "3\r\nWONDER_MOVIE_A \"a.avi\"\r\n", "Error reading wondermovie.txt"},
        {"Wonder.txt", "", "Error reading Wonder.txt"},
        {"terr_icon.txt", "x", "Error reading terr_icon.txt"},
        {"terrain.txt", "", "Error reading terrain.txt"},
        {"conc_icon.txt", "x", "Error reading conc_icon.txt"},
        {"concept.txt", "1\r\nCONCEPT_CRIME { ICON_CONCEPT_CRIME }\r\n",
         "Error reading concept.txt"},
        {"tile_icon.txt", "x", "Error reading tile_icon.txt"},
        {"tileimp.txt", "1\r\nTILEIMP_ROAD { TILEIMP_DEFAULT_ICON ICON_TILEIMP_ROAD\r\n",
         "Error reading tileimp.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Installation installation;
        // Making a std::string of the name matters for the comparison below: == on two const char*
        // would compare addresses and could send str_import.txt to the rule folder.
        const std::string name = c.file;
        writeBytes(name == "str_import.txt" ? installation.strings(name) : installation.rules(name),
                   c.bytes);
        const Result result = runCli({"check", "--root", installation.root().string()});
        EXPECT_EQ(result.status, cli::kExitLoadFailed);
        // This has to be an ASSERT, because back() on an empty vector is undefined. Only the last
        // line is compared, as a reader may print a more detailed message before the one naming
        // the file.
        ASSERT_FALSE(result.out.empty());
        EXPECT_EQ(linesOf(result.out).back(), c.lastLine);
    }
}

TEST(CliCheck, BindingFailuresStopAtTheRecordFile) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::string> lines;
    };
    // The damaged file and the file named in the message can differ. A sounds.txt without
    // SOUND_ID_NONE is still read successfully; the lack shows only when units are bound to their
    // sounds, so the failure is reported for Units.txt.
    const Case cases[] = {
        {"Units.txt",
         "SPRITE_SETTLER",
         "SPRITE_SETTLERS",
         {"Could not find sprite SPRITE_SETTLERS", "Error reading Units.txt"}},
        {"sounds.txt",
         "SOUND_ID_NONE",
         "SOUND_ID_NOTHING",
         {"Error: SOUND_ID_NONE must exist in sounds.txt", "Error reading Units.txt"}},
        {"Wonder.txt",
         "WONDER_MOVIE_GREAT_GRANARY",
         "WONDER_MOVIE_GREAT_SILO",
         {"Could not find movie WONDER_MOVIE_GREAT_SILO", "Error reading Wonder.txt"}},
        {"terrain.txt",
         "ICON_TERRAIN_PLAINS",
         "ICON_TERRAIN_PLAIN",
         {"Could not find icon ICON_TERRAIN_PLAIN", "Error reading terrain.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Installation installation;
        std::string bytes = readBytes(installation.rules(c.file));
        const std::size_t at = bytes.find(c.from);
        // Without this stop, a fixture that no longer contains the name would make replace throw,
        // and the failure would not point at the table row that needs updating.
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, std::string(c.from).size(), c.to);
        writeBytes(installation.rules(c.file), bytes);
        const Result result = runCli({"check", "--root", installation.root().string()});
        EXPECT_EQ(result.status, cli::kExitLoadFailed);
        // The whole output is compared, not just its end: exactly two lines, the unresolved name
        // and then the record file. Any message from a file read afterwards would show up as a
        // third line.
        EXPECT_EQ(linesOf(result.out), c.lines);
    }
}

TEST(CliCheck, StartFailuresOfThePathFiles) {
    {
        Installation installation;
        fs::remove(installation.root() / "ctp_program/ctp/civpaths.txt");
        const Result result = runCli({"check", "--root", installation.root().string()});
        EXPECT_EQ(result.status, cli::kExitLoadFailed);
        EXPECT_EQ(result.out, "Error reading civpaths.txt\n");
    }
    {
        Installation installation;
        const fs::path civpaths = installation.root() / "ctp_program/ctp/civpaths.txt";
        std::string lines = readBytes(civpaths);
        // Only the first line is swapped, up to its '\r', so the file stays readable and complete.
        // What fails is the folder it names, hence the different message from the missing file
        // above.
        lines.replace(0, lines.find('\r'), "..\\nowhere");
        writeBytes(civpaths, lines);
        const Result result = runCli({"check", "--root", installation.root().string()});
        EXPECT_EQ(result.status, cli::kExitLoadFailed);
        EXPECT_EQ(result.out, "Check entries in civpaths.txt\n");
    }
    {
        Installation installation;
        // The list is cut down to two names. Both files still exist, so the failure comes from the
        // list being too short and is reported against gamefile.txt itself.
        writeBytes(installation.rules("gamefile.txt"), "str_import.txt\r\nsounds.txt\r\n");
        const Result result = runCli({"check", "--root", installation.root().string()});
        EXPECT_EQ(result.status, cli::kExitLoadFailed);
        EXPECT_EQ(result.out, "Error reading gamefile.txt\n");
    }
}

TEST(CliPack, ADescriptionOrLoadingFailureExitsOneWithoutWriting) {
    Installation installation;
    // A pack description has three lines: name, description and a number. Short has only the first
    // and fails there; Broken has all three, so its description passes and loading goes on to the
    // empty Improve.txt.
    writeBytes(installation.scenarios("Short/packlist.txt"), "Only a name\r\n");
    writeBytes(installation.scenarios("Broken/packlist.txt"), "Broken\r\n \r\n0\r\n");
    writeBytes(installation.packRules("Broken", "Improve.txt"), "");
    writeBytes(installation.scenarios("Broken/scen0000/Scenario.txt"), "S\r\n");

    Result result = runCli(
        {"export", "--root", installation.root().string(), "--pack", "Short", "--to", "Out"});
    EXPECT_EQ(result.status, cli::kExitLoadFailed);
    EXPECT_EQ(result.out, "Error in pack description file\n");

    result = runCli({"export", "--root", installation.root().string(), "--pack", "Broken",
                     "--scenario", "scen0000", "--to", "Out"});
    EXPECT_EQ(result.status, cli::kExitLoadFailed);
    EXPECT_EQ(result.out, "Error reading Improve.txt\n");
    // Checked after both failed exports, both of which were to write to Out: loading must succeed
    // completely before the target folder is created.
    EXPECT_FALSE(fs::exists(installation.scenarios("Out")));

    // A pack that does not exist gives the same message and status as one with a damaged
    // description, and check behaves like export here.
    result = runCli({"check", "--root", installation.root().string(), "--pack", "Missing"});
    EXPECT_EQ(result.status, cli::kExitLoadFailed);
    EXPECT_EQ(result.out, "Error in pack description file\n");
}

TEST(CliExport, QuestionsAreAnsweredNoUnlessYesIsGiven) {
    Installation installation;
    writeBytes(installation.scenarios("Old/packlist.txt"), "Old\r\nkept\r\n0\r\n");
    const std::vector<std::string> base = {
        "export", "--root", installation.root().string(), "--to", "Old", "--as", "pack"};

    // Declining is not an error: the run ends with kExitDone and leaves the pack as it was. A
    // script can tell from the [no] at the end of the question line that nothing was exported.
    Result result = runCli(base);
    EXPECT_EQ(result.status, cli::kExitDone);
    EXPECT_EQ(result.out, "Folder Old exists.\\nWould you like to overwrite it? [no]\n");
    EXPECT_FALSE(fs::exists(installation.packRules("Old")));

    std::vector<std::string> yes = base;
    yes.push_back("--yes");
    yes.insert(yes.end(), {"--name", "New name", "--description", "back\\slash"});
    result = runCli(yes);
    EXPECT_EQ(result.status, cli::kExitDone);
    EXPECT_EQ(result.out, "Folder Old exists.\\nWould you like to overwrite it? [yes]\n");
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Old", "Units.txt")));
    // The backslash is written to the file as typed; doubling applies only to messages on standard
    // output. The last line changes from 0 to 1, and "kept", the old description, is gone, so the
    // description file was rewritten and not merged.
    EXPECT_EQ(readBytes(installation.scenarios("Old/packlist.txt")),
              "New name\r\nback\\slash\r\n1\r\n");
}

TEST(CliExport, AFolderThatCannotBeCreatedExitsThree) {
    {
        Installation installation;
        fs::remove_all(installation.scenarios());
        // No --to is given, so the program has to choose a new folder itself. With the scenarios
        // folder gone that cannot succeed, and the message speaks of a scenario because there is
        // no name from the user to repeat.
        const Result result = runCli({"export", "--root", installation.root().string()});
        EXPECT_EQ(result.status, cli::kExitWriteFailed);
        EXPECT_EQ(result.out, "Error creating scenario\n");
    }
    {
        Installation installation;
        writeBytes(installation.scenarios("Blocked"), "a file where the pack would go");
        const Result result =
            runCli({"export", "--root", installation.root().string(), "--to", "Blocked"});
        EXPECT_EQ(result.status, cli::kExitWriteFailed);
        // Something named Blocked exists, yet no overwrite question appears in the output: only a
        // folder can be an existing pack, and a plain file leads straight to the error.
        EXPECT_EQ(result.out, "Error creating Blocked\n");
    }
}

// A write that would leave the pack (through a linked pack, scenario or data folder) or
// replace one of its own files (two lines of gamefile.txt naming one file) exits 3 and
// writes nothing; check --all lists the second as an error, plain check stays silent.
TEST(CliExport, ALinkedFolderOrOneFileForTwoLinesExitsThreeWritingNothing) {
    struct Case {
        const char* what;
        std::function<void(const Installation&, const fs::path& outside)> arrange;
        std::string out;
    };
    // This prefix belongs only to the cases where Pack is a real folder with a description. A
    // linked pack folder must be refused before the question is asked, and the last case has no
    // Pack folder at all.
    const std::string asked = "Folder Pack exists.\\nWould you like to overwrite it? [yes]\n";
    auto existingPack = [](const Installation& installation) {
        writeBytes(installation.scenarios("Pack/packlist.txt"), "Pack\r\nold\r\n0\r\n");
    };
    const Case cases[] = {
        {"a linked scen0000",
         [&](const Installation& installation, const fs::path& outside) {
             existingPack(installation);
             fs::create_directory_symlink(outside, installation.scenarios("Pack/scen0000"));
         },
         asked + "Error creating scen0000\n"},
        {"a linked pack folder",
         [](const Installation& installation, const fs::path& outside) {
             fs::create_directory_symlink(outside, installation.scenarios("Pack"));
         },
         "Error creating Pack\n"},
        {"a linked rule folder",
         [&](const Installation& installation, const fs::path& outside) {
             existingPack(installation);
             fs::create_directory_symlink(outside, installation.scenarios("Pack/gamedata"));
         },
         asked + "Error creating gamedata\n"},
        {"two lines naming one file",
         [](const Installation& installation, const fs::path&) { shareOneIconFile(installation); },
         "Error creating Shared_Icon.txt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation installation;
        TempDir outside;
        // The description makes the outside folder look like a pack when reached through the link,
        // so the linked pack case cannot pass merely because no pack is recognised there.
        writeBytes(outside / "packlist.txt", "Outside\r\nold\r\n0\r\n");
        c.arrange(installation, outside.path());
        // Every entry (links not followed) and every file's bytes.
        auto everything = [&] {
            std::vector<std::string> entries;
            for (const auto& entry : fs::recursive_directory_iterator(installation.root()))
                entries.push_back(entry.path().string());
            std::sort(entries.begin(), entries.end());
            return std::pair{entries, filesBelow(installation.root())};
        };
        const auto before = everything();
        const std::string root = installation.root().string();
        const Result result =
            runCli({"export", "--root", root, "--to", "Pack", "--as", "pack", "--yes"});
        EXPECT_EQ(result.status, cli::kExitWriteFailed);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(everything(), before);
        // The comparison of the installation does not follow links, so a write that slipped
        // through one would be invisible to it. This looks at the far end of the link instead.
        EXPECT_EQ(namesIn(outside.path()), std::vector<std::string>{"packlist.txt"});
        // Export refuses every one of these arrangements, but loading does not mind them: plain
        // check on the same tree still ends with kExitDone.
        EXPECT_EQ(runCli({"check", "--root", root}).status, cli::kExitDone);
    }
    Installation installation;
    shareOneIconFile(installation);
    const Result all = runCli({"check", "--all", "--root", installation.root().string()});
    EXPECT_EQ(all.status, cli::kExitProblems);
    EXPECT_NE(all.out.find("error duplicate-file-slot file Shared_Icon.txt -: Lines 22 and 31 of "
                           "gamefile.txt name the same file"),
              std::string::npos)
        << all.out;
}

// The name of a record made in the editor went to scen_str.txt; the commands read it from
// there, and an export into another folder carries it on.
TEST(CliPack, NamesOfNewRecordsComeBackFromScenStr) {
    Installation installation;
    std::string id;
    {
        Session session(installation);
        ASSERT_EQ(session.load(), 1);
        RuleRecord& made =
            newRecord(session.rules, session.rules.units, *session.rules.units.records.front(),
                      {"UNIT_NEW_", "New Unit", "ICON_UNIT"});
        // The typed name replaces the "New Unit" given at creation, so finding "Typed Unit" later
        // proves that the edited value was saved. The identifier is copied out because the record
        // does not outlive this block.
        made.nameEntry->setValue("Typed Unit");
        id = made.identifier();
        // The target has to be set before writeScenario is called, as that call takes no
        // arguments; the same folder name is then passed to --pack below.
        session.rules.names.scenario.packFolder = "Saved";
        session.rules.names.scenario.count = 0;
        ASSERT_EQ(session.rules.writeScenario(), std::nullopt);
    }
    const std::string root = installation.root().string();
    // The installation's own output serves as the yardstick, so the test needs only that the pack
    // adds no message, such as one about a missing name, whatever the installation itself prints.
    const Result base = runCli({"check", "--root", root});
    Result result = runCli({"check", "--root", root, "--pack", "Saved"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, base.out) << "nothing more to say about the pack";

    result = runCli({"export", "--root", root, "--pack", "Saved", "--to", "Other"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, base.out);
    // The record must arrive in the second pack as identifier, two tabs, quoted name and CRLF.
    // This shows that export writes the name out again and does not just keep it in memory.
    EXPECT_NE(readBytes(installation.packStrings("Other", "scen_str.txt"))
                  .find(id + "\t\t\"Typed Unit\"\r\n"),
              std::string::npos);
    EXPECT_EQ(runCli({"check", "--root", root, "--pack", "Other"}).out, base.out);
}

// The sample exported, loaded back and exported again gives the same bytes in every rule,
// string, table and icon file; and the sample itself is already in the written form.
TEST(CliExport, RoundTripsThePackAndTheScenarioByteForByte) {
    TempDir dir;
    // The exports write below the root they read from, so they run on a copy and the source tree
    // stays unchanged.
    fs::copy(kSample, dir.path(), fs::copy_options::recursive);
    const std::string root = dir.str();
    const fs::path scenarios = dir / "ctp_data/scenarios";
    auto folders = [&](const fs::path& at) {
        return std::pair{filesOf(at / "gamedata/english"), filesOf(at / "gametext/english")};
    };

    ASSERT_EQ(runCli({"export", "--root", root, "--to", "First", "--as", "pack"}).status, 0);
    ASSERT_EQ(runCli({"export", "--root", root, "--pack", "First", "--to", "Second"}).status, 0);
    const auto first = folders(scenarios / "First");
    // The counts keep the later comparisons meaningful: two empty or equally incomplete folders
    // would also be equal. A change in the set of files an export writes has to be reflected here.
    EXPECT_EQ(first.first.size(), 16u);
    EXPECT_EQ(first.second.size(), 7u);
    EXPECT_EQ(folders(scenarios / "Second"), first);
    for (const auto& [name, bytes] : first.first) {
        // Files that the sample does not have in its own rule folder are passed over, since there
        // is nothing to compare them with. The others must equal the sample exactly, so editing an
        // example by hand in another layout fails here.
        if (fs::exists(dir / "ctp_data/gamedata/english" / name)) {
            EXPECT_EQ(readBytes(dir / "ctp_data/gamedata/english" / name), bytes) << name;
        }
    }

    // Without --as, exporting a loaded scenario produces a scenario inside the new pack, which is
    // why the files are looked for in Third/scen0000 and not in Third.
    ASSERT_EQ(runCli({"export", "--root", root, "--pack", "Emberfall", "--scenario", "scen0000",
                      "--to", "Third"})
                  .status,
              0);
    ASSERT_EQ(runCli({"export", "--root", root, "--pack", "Third", "--scenario", "scen0000", "--to",
                      "Fourth"})
                  .status,
              0);
    const auto third = folders(scenarios / "Third/scen0000");
    EXPECT_EQ(third.first.size(), 16u);
    EXPECT_EQ(folders(scenarios / "Fourth/scen0000"), third);
    EXPECT_EQ(readBytes(scenarios / "Fourth/scen0000/Scenario.txt"),
              readBytes(scenarios / "Emberfall/scen0000/Scenario.txt"));
    // A scenario export keeps its rules in the scenario's folder; rules at pack level would mean
    // that the pack form had been written too.
    EXPECT_FALSE(fs::exists(scenarios / "Fourth/gamedata"));
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// Progress goes to standard error (when that is a terminal), never to standard output.
TEST(CliProgress, ShowsOnStandardErrorOnly) {
    Installation installation;
    ScopedWorkingDirectory keep(fs::current_path());
    std::ostringstream out, err;
    // cli::run is called directly to pass true as the last argument, which stands for standard
    // error being a terminal. Both streams are captured separately, so progress landing on the
    // wrong one is caught by the empty output expected below.
    EXPECT_EQ(cli::run({"check", "--root", installation.root().string()}, out, err, true), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Loading files..."), std::string::npos);
    EXPECT_NE(err.str().find("Advance.txt"), std::string::npos);
}

} // namespace
} // namespace velmora::test
