// The tech tree as SVG and dot: the sample's SVG byte for byte as stored, every node and
// edge in both, cycles in red, and the advances' names carried over as UTF-8 with what
// each format must escape.

#include "core/recording_messages.h"
#include "ruleset/start_sequence.h"
#include "ruleset/tech_tree_export.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(TechTreeSvg, TheSampleDrawsAsStored) {
    // The paths are relative to the working directory, so this must come before openInstallation
    // and last until the end of the test.
    ScopedWorkingDirectory cwd(fs::path(VELMORA_SOURCE_DIR) / "examples");
    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    ASSERT_EQ(openInstallation(paths, messages), 1);
    RuleSet rules(paths, messages, progress);
    ASSERT_EQ(loadInstallation(rules), 1);
    const TechTree tree = layOutTechTree(rules.advances);
    const std::string svg = techTreeSvg(tree);

    const fs::path stored = fs::path(VELMORA_TEST_DATA) / "tech_tree/sample.svg";
    // On a difference the new drawing goes to the build folder and the stored one stays as it is.
    // The failure is not fatal, so the counts below are still checked.
    if (svg != readBytes(stored)) {
        const fs::path written = fs::path(VELMORA_BINARY_DIR) / "tech_tree_sample.svg";
        writeBytes(written, svg);
        ADD_FAILURE() << "the sample's SVG differs from " << stored << "; this run's is in "
                      << written << " (velmora-cli graph --root examples writes it too)";
    }
    // Equality also forbids other uses of the element: a background drawn as a rect would make the
    // count one too high.
    EXPECT_EQ(occurrences(svg, "<rect "), tree.nodes.size());
    EXPECT_EQ(occurrences(svg, "<polyline "), tree.edges.size());
    // The leading space and closing quote match the end of a class attribute, so marked nodes and
    // marked edges are both found.
    EXPECT_EQ(occurrences(svg, " cycle\""), 0u) << "the sample has no cycle";
}

class SmallTree : public ::testing::Test {
protected:
    // Prerequisites are given as identifiers and need not exist yet, as EGG shows by naming HEN
    // before it is added.
    AdvanceRecord& add(const std::string& id, PackedStringList prerequisites = {}) {
        AdvanceRecord& advance = advances.append();
        advance.id = id;
        advance.prerequisiteIds = std::move(prerequisites);
        return advance;
    }
    // The identifiers must be resolved to records first, because the layout follows the resolved
    // prerequisites.
    TechTree layOut() {
        advances.resolvePrerequisites();
        return layOutTechTree(advances);
    }
    // Declared before advances, which is constructed with it.
    RecordingMessages messages;
    AdvanceList advances{messages};
};

TEST_F(SmallTree, CyclesAreRedInBoth) {
    // Nodes are numbered in the order added: ROOT is n0, EGG n1 and HEN n2. EGG and HEN require
    // each other, which gives two edges on the cycle; ROOT to EGG is the third edge and stays
    // plain.
    add("ROOT");
    add("EGG", {"HEN", "ROOT"});
    add("HEN", {"EGG"});
    const TechTree tree = layOut();
    const std::string svg = techTreeSvg(tree);
    EXPECT_EQ(occurrences(svg, "<g class=\"node cycle\">"), 2u);
    EXPECT_EQ(occurrences(svg, "<polyline class=\"edge cycle\""), 2u);
    // The quote right after "edge" keeps the two cycle edges out of this count.
    EXPECT_EQ(occurrences(svg, "<polyline class=\"edge\""), 1u);

    const std::string dot = techTreeDot(tree);
    EXPECT_EQ(occurrences(dot, " -> "), 3u);
    // The semicolon directly after n1 shows that an edge off the cycle gets no colour.
    EXPECT_NE(dot.find("  n0 -> n1;\n"), std::string::npos) << dot;
    EXPECT_NE(dot.find("  n2 -> n1 [color=\"#c00000\"];\n"), std::string::npos) << dot;
    EXPECT_NE(dot.find("  n1 [label=\"EGG\", tooltip=\"EGG\", color=\"#c00000\"];\n"),
              std::string::npos)
        << dot;
    // Each column is held together by one rank=same group.
    EXPECT_EQ(occurrences(dot, "rank=same"), static_cast<std::size_t>(tree.columnCount));
}

// The two formats differ in more than escaping: the SVG text is cut to fit the box, while the dot
// label keeps the whole name.
struct NameCase {
    const char* bytes; // as in the game's files (Windows-1252)
    const char* svg;   // the box's text in the SVG
    const char* dot;   // the label in dot
};

TEST_F(SmallTree, NamesAreCarriedOverAsUtf8AndEscaped) {
    // The byte E9 becomes C3 A9 and 80, the euro sign, becomes E2 82 AC. A tab turns into a space
    // in both formats. The long name keeps its first 22 characters in the SVG, followed by an
    // ellipsis.
    const NameCase cases[] = {
        {"Arms & <Armour>", "Arms &amp; &lt;Armour&gt;", "Arms & <Armour>"},
        {"Say \"so\" \\ now", "Say &quot;so&quot; \\ now", "Say \\\"so\\\" \\\\ now"},
        {"Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"Tab\there", "Tab here", "Tab here"},
        {"A name much longer than any box holds", "A name much longer tha\xE2\x80\xA6",
         "A name much longer than any box holds"},
    };
    for (const NameCase& c : cases)
        add(c.bytes);
    const TechTree tree = layOut();
    const std::string svg = techTreeSvg(tree);
    const std::string dot = techTreeDot(tree);
    for (const NameCase& c : cases) {
        // Searching with the surrounding markup compares the whole text, so a name cut short or
        // left unescaped cannot match as a part.
        EXPECT_NE(svg.find(std::string("\">") + c.svg + "</text>"), std::string::npos) << c.svg;
        EXPECT_NE(dot.find(std::string("[label=\"") + c.dot + "\""), std::string::npos) << c.dot;
    }
}

} // namespace
} // namespace velmora::test
