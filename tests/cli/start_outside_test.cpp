// velmora-cli started where there is no game installation: standard output keeps the
// editor's message, and standard error adds which folder lacks civpaths.txt and that
// --root names an installation. And --version, which needs no installation at all.

#include "cli/commands.h"
#include "tests/ruleset/installation.h"
#include "velmora_version.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

// What one run left behind. The two streams are kept apart so that text landing on the wrong one
// fails a test.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Enters the folder for this one call, because the command looks for its installation from the
// working directory; the guard ends with the call, so runs don't affect each other.
Result runIn(const fs::path& folder, const std::vector<std::string>& args) {
    ScopedWorkingDirectory cwd(folder);
    std::ostringstream out, err;
    const int status = cli::run(args, out, err, false);
    return {status, out.str(), err.str()};
}

// Spells the whole line out, final line end included, since the tests compare standard error
// exactly.
std::string hint(const fs::path& folder) {
    return "velmora-cli: the folder " + folder.string() +
           " holds no game installation (no ctp_program/ctp/civpaths.txt in it); --root DIR "
           "names one\n";
}

TEST(CliOutsideAnInstallation, HintsOnStandardErrorWhichFolderHoldsNone) {
    TempDir empty;
    Installation installation;
    fs::create_directories(empty / "ctp_program/ctp"); // the folders alone are no installation
    // The element type of the list is deduced from the first entry alone, so that one names its
    // type and later ones can be bare braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check"}, {"export", "--to", "Pack"}}) {
        SCOPED_TRACE(args.front());
        const Result result = runIn(empty.path(), args);
        EXPECT_EQ(result.status, cli::kExitLoadFailed);
        EXPECT_EQ(result.out, "Error reading civpaths.txt\n");
        EXPECT_EQ(result.err, hint(empty.path()));
    }
    // Started inside a complete installation, so the failure can only come from the folder given
    // to --root.
    const Result viaRoot = runIn(installation.root(), {"check", "--root", empty.str()});
    EXPECT_EQ(viaRoot.out, "Error reading civpaths.txt\n");
    EXPECT_EQ(viaRoot.err, hint(empty.path())) << "the folder --root entered is named";
}

TEST(CliOutsideAnInstallation, ABrokenInstallationGetsNoHint) {
    Installation shortPaths;
    const fs::path civpaths = shortPaths.root() / "ctp_program/ctp/civpaths.txt";
    writeBytes(civpaths, readBytes(civpaths).substr(0, 20)); // a few lines, not 27
    Installation wrongFolder;
    const fs::path civpaths2 = wrongFolder.root() / "ctp_program/ctp/civpaths.txt";
    std::string lines = readBytes(civpaths2);
    // Replaces the first line up to its carriage return and keeps the line end, so the file still
    // has all its lines.
    writeBytes(civpaths2, lines.replace(0, lines.find('\r'), "..\\nowhere"));

    const Result tooShort = runIn(shortPaths.root(), {"check"});
    EXPECT_EQ(tooShort.out, "Error reading civpaths.txt\n");
    // A file that is present but too short gives the same message as a missing one; only the hint
    // tells them apart.
    EXPECT_EQ(tooShort.err, "");
    const Result cannotEnter = runIn(wrongFolder.root(), {"check"});
    // Reading succeeds here and the run stops later, at the folder that cannot be entered, hence
    // the other message.
    EXPECT_EQ(cannotEnter.out, "Check entries in civpaths.txt\n");
    EXPECT_EQ(cannotEnter.err, "");
}

TEST(CliVersion, PrintsTheVersionAnywhereWithoutAnInstallation) {
    TempDir empty;
    // The option counts wherever it stands, even after an unknown command and an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"check", "--version"},
                                                 {"nonsense", "--bogus", "--version"}}) {
        const Result result = runIn(empty.path(), args);
        EXPECT_EQ(result.status, cli::kExitDone);
        EXPECT_EQ(result.out, std::string("velmora-cli ") + kVersion + "\n");
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(runIn(empty.path(), {"--version", "--help"}).out.substr(0, 6), "Usage:")
        << "--help wins";
}

} // namespace
} // namespace velmora::test
