// velmora-cli graph: the tech tree on standard output (SVG by default, dot on request)
// with the loading messages on standard error, loading failures and usage errors as for
// the other commands.

#include "cli/commands.h"
#include "tests/cli/run_cli.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

using Result = CliResult;

const std::string kSample = (fs::path(VELMORA_SOURCE_DIR) / "examples").string();

TEST(CliGraph, WritesTheSampleAsTheStoredSvgWithMessagesOnStandardError) {
    const Result graph = runCli({"graph", "--root", kSample});
    EXPECT_EQ(graph.status, cli::kExitDone);
    // Compared byte for byte, so any intended change to the drawing or to the sample's advances
    // needs a new stored file.
    EXPECT_EQ(graph.out, readBytes(fs::path(VELMORA_TEST_DATA) / "tech_tree/sample.svg"));
    const Result check = runCli({"check", "--root", kSample});
    EXPECT_EQ(graph.err, check.out) << "what check prints, out of the graph's way";

    // Naming the default format must make no difference.
    const Result svg = runCli({"graph", "--format", "svg", "--root", kSample});
    EXPECT_EQ(svg.out, graph.out);
}

TEST(CliGraph, WritesDotOnRequest) {
    const Result dot = runCli({"graph", "--root", kSample, "--format", "dot"});
    EXPECT_EQ(dot.status, cli::kExitDone);
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    // As an assertion it also ensures that the output is not empty before back() is called.
    ASSERT_EQ(dot.out.rfind("digraph \"tech tree\" {\n", 0), 0u) << dot.out;
    EXPECT_EQ(dot.out.back(), '\n');
    // The same edges as the SVG draws.
    const Result svg = runCli({"graph", "--root", kSample});
    // Each edge is one " -> " in dot and one "<polyline" in the SVG, so equal counts mean that
    // neither format drops an edge. The ends of the edges are not compared. Requiring more than
    // zero keeps two graphs without edges from passing.
    std::size_t arrows = 0, lines = 0;
    for (std::size_t at = dot.out.find(" -> "); at != std::string::npos;
         at = dot.out.find(" -> ", at + 1))
        ++arrows;
    for (std::size_t at = svg.out.find("<polyline"); at != std::string::npos;
         at = svg.out.find("<polyline", at + 1))
        ++lines;
    EXPECT_GT(arrows, 0u);
    EXPECT_EQ(arrows, lines);
}

TEST(CliGraph, GraphsALoadedPack) {
    const Result pack = runCli({"graph", "--root", kSample, "--pack", "Emberfall"});
    EXPECT_EQ(pack.status, cli::kExitDone) << pack.err;
    // Only the start is checked, enough to show that a graph was written; the sample's full
    // drawing is compared in the first test.
    EXPECT_EQ(pack.out.rfind("<?xml", 0), 0u);
}

TEST(CliGraph, FailedLoadingWritesNoGraph) {
    // The folder exists, so the command line is accepted and the failure comes from loading. A
    // root that does not exist would be a usage error instead.
    TempDir empty;
    const Result failed = runCli({"graph", "--root", empty.str()});
    EXPECT_EQ(failed.status, cli::kExitLoadFailed);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("Error reading civpaths.txt"), std::string::npos) << failed.err;
}

TEST(CliGraph, RefusesBadCommandLines) {
    // graph takes one --format, svg or dot, and no export options. A scenario without its pack is
    // refused too, and export does not take graph's --format.
    const std::vector<std::vector<std::string>> cases = {
        {"graph", "--format", "png"},
        {"graph", "--format"},
        {"graph", "--format", "dot", "--format", "svg"},
        {"graph", "--to", "Pack"},
        {"graph", "--yes"},
        {"graph", "--scenario", "scen0000"},
        {"export", "--format", "dot"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Result result = runCli(args);
        EXPECT_EQ(result.status, cli::kExitUsage) << args.back();
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_NE(result.err.find("Try 'velmora-cli --help'"), std::string::npos);
    }
    // --help after a command prints to standard output with kExitDone, and the text must include
    // the line for graph.
    const Result help = runCli({"graph", "--help"});
    EXPECT_EQ(help.status, cli::kExitDone);
    EXPECT_NE(help.out.find("velmora-cli graph  [--root DIR]"), std::string::npos);
}

} // namespace
} // namespace velmora::test
