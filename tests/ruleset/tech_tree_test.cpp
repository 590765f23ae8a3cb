// The tech tree's layout: every advance and prerequisite of the sample drawn, columns by
// the longest prerequisite chain, boxes apart and edges clear of them, cycles marked
// without upsetting the layout, and the crossing count matching the drawn lines.

#include "core/recording_messages.h"
#include "ruleset/start_sequence.h"
#include "ruleset/tech_tree.h"
#include "ruleset/tech_tree_order.h"
#include "tests/support/memory_limit.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// The sample installation in examples/, loaded as the program starts (it only reads).
class SampleTree : public ::testing::Test {
protected:
    // The order matters: the rule set is built on paths that openInstallation has prepared, and
    // the layout needs the loaded advances. The check for a size above 0 keeps the loops of the
    // tests from passing over an empty list.
    void SetUp() override {
        ASSERT_EQ(openInstallation(paths, messages), 1);
        rules = std::make_unique<RuleSet>(paths, messages, progress);
        ASSERT_EQ(loadInstallation(*rules), 1);
        ASSERT_GT(rules->advances.size(), 0);
        tree = layOutTechTree(rules->advances);
    }

    // The first member, so the working directory is already examples/ when the rest is made and
    // changes back only after all of it is gone.
    ScopedWorkingDirectory cwd{fs::path(VELMORA_SOURCE_DIR) / "examples"};
    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    // A pointer, so that the rule set can be built in SetUp, after the installation is open.
    std::unique_ptr<RuleSet> rules;
    // Its nodes point at the records in rules, so it is of use only while that rule set lives.
    TechTree tree;
};

// The distinct (prerequisite, dependent) pairs of the resolved prerequisite lists.
std::set<std::pair<const AdvanceRecord*, const AdvanceRecord*>>
prerequisitePairs(const AdvanceList& advances) {
    // Null entries are skipped, and the set folds a prerequisite listed twice into one pair, which
    // is what the layout must draw as one edge.
    std::set<std::pair<const AdvanceRecord*, const AdvanceRecord*>> pairs;
    for (int i = 0; i < advances.size(); ++i)
        for (const AdvanceRecord* prerequisite : advances.at(i).prerequisites)
            if (prerequisite)
                pairs.emplace(prerequisite, &advances.at(i));
    return pairs;
}

// The comparisons are strict, so a point on the border is outside. Edges start and end on the
// sides of boxes and would fail otherwise.
bool insideBox(const TechTreeNode& node, const TechTreeMetrics& m, TechTreePoint p) {
    return p.x > node.x && p.x < node.x + m.nodeWidth && p.y > node.y &&
           p.y < node.y + m.nodeHeight;
}

// An edge leaves its prerequisite's box at the middle of its right side and enters its
// dependent's at the middle of its left side.
void expectEdgeJoinsItsBoxes(const TechTree& tree, const TechTreeEdge& edge) {
    const TechTreeMetrics& m = tree.metrics;
    const TechTreeNode& from = tree.nodes[static_cast<std::size_t>(edge.prerequisite)];
    const TechTreeNode& to = tree.nodes[static_cast<std::size_t>(edge.dependent)];
    ASSERT_GE(edge.points.size(), 2u);
    EXPECT_EQ(edge.points.front(),
              (TechTreePoint{from.x + m.nodeWidth, from.y + m.nodeHeight / 2}));
    EXPECT_EQ(edge.points.back(), (TechTreePoint{to.x, to.y + m.nodeHeight / 2}));
}

// Crossings of the drawn lines within the gaps between columns, where every line runs
// straight from one column's right side to the next column's left side.
int drawnCrossings(const TechTree& tree) {
    // One line across a gap: fromY is its height at the left end and toY at the right end.
    struct Span {
        int gap, fromY, toY;
    };
    std::vector<Span> spans;
    const TechTreeMetrics& m = tree.metrics;
    for (const TechTreeEdge& edge : tree.edges) {
        for (std::size_t i = 0; i + 1 < edge.points.size(); ++i) {
            TechTreePoint a = edge.points[i], b = edge.points[i + 1];
            // An edge that closes a cycle runs leftward; swapping makes a the left end, so the
            // heights of all spans compare in one direction.
            if (a.x > b.x)
                std::swap(a, b);
            // Column k has its right side at margin + k * (nodeWidth + columnGap) + nodeWidth, and
            // the division recovers k. With a margin of 10, a width of 100 and a gap of 50, x =
            // 260 gives (260 - 110) / 150 = 1.
            const int gap = (a.x - m.margin - m.nodeWidth) / (m.nodeWidth + m.columnGap);
            // The division rounds, so the start is checked against the exact right side. This
            // drops the stretches that pass through a column, even if a column is as wide as a
            // gap.
            if (b.x - a.x == m.columnGap &&
                a.x == m.margin + gap * (m.nodeWidth + m.columnGap) + m.nodeWidth)
                spans.push_back({gap, a.y, b.y});
        }
    }
    int crossings = 0;
    // Two lines in one gap cross when their order flips from left to right, which makes the
    // product negative: 10 to 40 and 20 to 30 give -10 * 10 = -100. Lines that share an end give 0
    // and do not count.
    for (std::size_t i = 0; i < spans.size(); ++i)
        for (std::size_t j = i + 1; j < spans.size(); ++j)
            if (spans[i].gap == spans[j].gap &&
                (spans[i].fromY - spans[j].fromY) * (spans[i].toY - spans[j].toY) < 0)
                ++crossings;
    return crossings;
}

TEST_F(SampleTree, DrawsEveryAdvanceAndEveryPrerequisite) {
    const AdvanceList& advances = rules->advances;
    ASSERT_EQ(tree.nodes.size(), static_cast<std::size_t>(advances.size()));
    // Nodes keep the order of the list, so node i stands for advance i; edges refer to their nodes
    // by that index.
    for (int i = 0; i < advances.size(); ++i)
        EXPECT_EQ(tree.nodes[static_cast<std::size_t>(i)].advance, &advances.at(i));

    const auto expected = prerequisitePairs(advances);
    ASSERT_FALSE(expected.empty());
    std::set<std::pair<const AdvanceRecord*, const AdvanceRecord*>> drawn;
    for (const TechTreeEdge& edge : tree.edges)
        drawn.emplace(tree.nodes[static_cast<std::size_t>(edge.prerequisite)].advance,
                      tree.nodes[static_cast<std::size_t>(edge.dependent)].advance);
    // The sizes are compared as well because the set would hide an edge drawn twice.
    EXPECT_EQ(tree.edges.size(), expected.size()) << "one edge per distinct prerequisite";
    EXPECT_EQ(drawn, expected);
}

TEST_F(SampleTree, ColumnsFollowTheLongestPrerequisiteChain) {
    // The sample has no cycle, so the chain length is well defined.
    std::map<const AdvanceRecord*, int> chain;
    // Works out the chain length independently of the layout: 0 without prerequisites, otherwise
    // one more than the longest among them. If C requires A and B, and B requires A, then C gets 2
    // although A is a direct prerequisite. Known lengths come from the map, so shared
    // prerequisites are walked once. On a cycle the recursion would not end.
    std::function<int(const AdvanceRecord&)> longest = [&](const AdvanceRecord& advance) {
        if (const auto known = chain.find(&advance); known != chain.end())
            return known->second;
        int length = 0;
        for (const AdvanceRecord* prerequisite : advance.prerequisites)
            if (prerequisite)
                length = std::max(length, longest(*prerequisite) + 1);
        return chain[&advance] = length;
    };
    int columns = 0;
    for (const TechTreeNode& node : tree.nodes) {
        EXPECT_FALSE(node.onCycle) << node.advance->identifier();
        EXPECT_EQ(node.column, longest(*node.advance)) << node.advance->identifier();
        columns = std::max(columns, node.column + 1);
    }
    EXPECT_EQ(tree.columnCount, columns);
    // With only one or two columns the longest chain could not be told from a shorter one.
    EXPECT_GT(columns, 2);
}

TEST_F(SampleTree, BoxesStayApartAndLinesRunBetweenThem) {
    const TechTreeMetrics& m = tree.metrics;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const TechTreeNode& a = tree.nodes[i];
        EXPECT_EQ(a.x, m.margin + a.column * (m.nodeWidth + m.columnGap));
        EXPECT_GE(a.y, m.margin);
        EXPECT_LE(a.y + m.nodeHeight, tree.height - m.margin);
        for (std::size_t j = i + 1; j < tree.nodes.size(); ++j) {
            const TechTreeNode& b = tree.nodes[j];
            if (a.column == b.column) {
                EXPECT_GE(std::abs(a.y - b.y), m.nodeHeight) << i << " overlaps " << j;
            }
        }
    }
    for (const TechTreeEdge& edge : tree.edges) {
        expectEdgeJoinsItsBoxes(tree, edge);
        const TechTreeNode& from = tree.nodes[static_cast<std::size_t>(edge.prerequisite)];
        const TechTreeNode& to = tree.nodes[static_cast<std::size_t>(edge.dependent)];
        for (const TechTreePoint& p : edge.points)
            for (const TechTreeNode& node : tree.nodes)
                EXPECT_FALSE(insideBox(node, m, p)) << node.advance->identifier();
        // A long edge passes each column between its ends once, on its way right.
        EXPECT_EQ(edge.points.size(),
                  2u + 2u * static_cast<std::size_t>(to.column - from.column - 1));
        for (std::size_t i = 0; i + 1 < edge.points.size(); ++i)
            EXPECT_LT(edge.points[i].x, edge.points[i + 1].x);
    }
}

TEST_F(SampleTree, CountsTheCrossingsItDraws) {
    // The layout's own count is checked against the geometry, so an order that is counted but not
    // drawn would show.
    EXPECT_EQ(tree.crossings, drawnCrossings(tree));
}

TEST_F(SampleTree, TheSameRulesGiveTheSameLayout) {
    // Laid out from the same records a second time. The comparison of the stored SVG byte for byte
    // also depends on this.
    const TechTree again = layOutTechTree(rules->advances);
    ASSERT_EQ(again.nodes.size(), tree.nodes.size());
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        EXPECT_TRUE(again.nodes[i].x == tree.nodes[i].x && again.nodes[i].y == tree.nodes[i].y);
    ASSERT_EQ(again.edges.size(), tree.edges.size());
    for (std::size_t i = 0; i < tree.edges.size(); ++i)
        EXPECT_EQ(again.edges[i].points, tree.edges[i].points);
}

// A small list made in memory: each advance with the identifiers it requires.
class AdvanceFixture : public ::testing::Test {
protected:
    // Prerequisites are only noted as identifiers here, so they may name advances added later, the
    // advance itself or none at all.
    void add(const std::string& id, PackedStringList prerequisites = {}) {
        AdvanceRecord& advance = advances.append();
        advance.id = id;
        advance.prerequisiteIds = std::move(prerequisites);
    }
    // Resolving comes first, since the layout follows records and not identifiers. It happens on
    // the whole list, after the last add.
    TechTree layOut() {
        advances.resolvePrerequisites();
        return layOutTechTree(advances);
    }
    // The reference points into the tree passed in, so that tree must outlive its use.
    const TechTreeNode& node(const TechTree& tree, const std::string& id) {
        return tree.nodes[static_cast<std::size_t>(tree.nodeIndex(advances.find(id, true)))];
    }

    RecordingMessages messages;
    AdvanceList advances{messages};
};

TEST_F(AdvanceFixture, MarksCyclesAndStillLaysOutEveryAdvance) {
    // Beside a cycle of three, the list has an advance that only follows it, one that requires
    // itself and one with an unknown prerequisite.
    add("BASE");
    add("LOOP_A", {"BASE", "LOOP_C"});
    add("LOOP_B", {"LOOP_A"});
    add("LOOP_C", {"LOOP_B"});
    add("AFTER", {"LOOP_C"});
    add("SELF", {"SELF", "BASE"});
    add("MISSING", {"NO_SUCH_ADVANCE", "BASE"});
    const TechTree tree = layOut();

    const std::map<std::string, bool> onCycle = {
        {"BASE", false},  {"LOOP_A", true}, {"LOOP_B", true},   {"LOOP_C", true},
        {"AFTER", false}, {"SELF", true},   {"MISSING", false},
    };
    // Requiring a member of a cycle is not enough: AFTER stays unmarked because no way leads back
    // from it. SELF is a cycle of one.
    for (const auto& [id, expected] : onCycle)
        EXPECT_EQ(node(tree, id).onCycle, expected) << id;

    // Keyed by identifiers, so the expected table does not depend on node numbers. The unknown
    // prerequisite of MISSING must leave no edge.
    std::map<std::pair<std::string, std::string>, bool> edges;
    for (const TechTreeEdge& edge : tree.edges)
        edges[{tree.nodes[static_cast<std::size_t>(edge.prerequisite)].advance->id,
               tree.nodes[static_cast<std::size_t>(edge.dependent)].advance->id}] = edge.onCycle;
    const std::map<std::pair<std::string, std::string>, bool> expectedEdges = {
        {{"BASE", "LOOP_A"}, false},  {{"LOOP_C", "LOOP_A"}, true}, {{"LOOP_A", "LOOP_B"}, true},
        {{"LOOP_B", "LOOP_C"}, true}, {{"LOOP_C", "AFTER"}, false}, {{"SELF", "SELF"}, true},
        {{"BASE", "SELF"}, false},    {{"BASE", "MISSING"}, false},
    };
    EXPECT_EQ(edges, expectedEdges);

    // The walk from LOOP_A breaks the cycle at LOOP_A -> LOOP_B: its members follow each
    // other from LOOP_B on, and what requires one of them comes after all of them.
    const std::map<std::string, int> columns = {
        {"BASE", 0},  {"LOOP_B", 0}, {"LOOP_C", 1},  {"LOOP_A", 2},
        {"AFTER", 3}, {"SELF", 1},   {"MISSING", 1},
    };
    // LOOP_A gets 2 from LOOP_C in column 1, not 1 from BASE. AFTER requires only LOOP_C but goes
    // to 3, past LOOP_A. SELF gets 1 from BASE, its edge to itself adding nothing.
    for (const auto& [id, column] : columns)
        EXPECT_EQ(node(tree, id).column, column) << id;
    EXPECT_EQ(tree.columnCount, 4);
    // This includes the edge from SELF to itself, which must also be a line that can be drawn.
    for (const TechTreeEdge& edge : tree.edges)
        EXPECT_GE(edge.points.size(), 2u);
}

TEST_F(AdvanceFixture, AnEdgeClosingACycleRunsBackIntoItsDependent) {
    add("FIRST", {"SECOND"});
    add("SECOND", {"FIRST"});
    const TechTree tree = layOut();
    const TechTreeMetrics& m = tree.metrics;
    ASSERT_EQ(tree.edges.size(), 2u);
    for (const TechTreeEdge& edge : tree.edges) {
        EXPECT_TRUE(edge.onCycle);
        const TechTreeNode& from = tree.nodes[static_cast<std::size_t>(edge.prerequisite)];
        const TechTreeNode& to = tree.nodes[static_cast<std::size_t>(edge.dependent)];
        // Two advances that require each other must still get different columns; otherwise neither
        // edge would have a facing side to leave from.
        ASSERT_NE(from.column, to.column);
        // Out of the prerequisite's facing side, into the dependent's.
        const bool backward = from.column > to.column;
        // Going right, an edge leaves by the right side and enters by the left; going back, it
        // leaves by the left side and enters by the right.
        EXPECT_EQ(edge.points.front().x, backward ? from.x : from.x + m.nodeWidth);
        EXPECT_EQ(edge.points.back().x, backward ? to.x + m.nodeWidth : to.x);
    }
}

TEST_F(AdvanceFixture, ADeepChainDoesNotExhaustTheStack) {
    // Long enough that a walk with one nested call for each prerequisite would risk running out of
    // stack.
    constexpr int kLength = 20000;
    for (int i = 0; i < kLength; ++i)
        add("STEP_" + std::to_string(i),
            i ? PackedStringList{"STEP_" + std::to_string(i - 1)} : PackedStringList{});
    // Closes the chain into a ring by letting the first step require the last. It must come before
    // layOut, which resolves the identifiers.
    advances.at(0).prerequisiteIds = {"STEP_" + std::to_string(kLength - 1)}; // and round
    const TechTree tree = layOut();
    // The cycle is broken at one edge, and the remaining chain gives each advance a column of its
    // own.
    EXPECT_EQ(tree.columnCount, kLength);
    EXPECT_TRUE(std::all_of(tree.nodes.begin(), tree.nodes.end(),
                            [](const TechTreeNode& n) { return n.onCycle; }));
}

// Graphs whose edges span many columns: every advance requiring all before it, and a
// long chain each of whose steps also requires the first. A lane in every column each
// edge passes would take tens of millions of them; the layout stays within memory that
// grows with the edges, draws the edges past its budget straight, and still draws every
// edge from the prerequisite's box to the dependent's.
TEST_F(AdvanceFixture, EdgesSpanningManyColumnsStayWithinMemoryOfTheEdges) {
    struct Shape {
        const char* name;
        int advances;
        bool complete; // else a chain with every step also requiring the first
    };
    for (const Shape& shape :
         {Shape{"complete", 400, true}, Shape{"chain to the first", 6000, false}}) {
        SCOPED_TRACE(shape.name);
        advances.records.clear();
        for (int i = 0; i < shape.advances; ++i) {
            PackedStringList required;
            for (int j = shape.complete ? 0 : std::max(0, i - 1); j < i; ++j)
                required.push_back("A_" + std::to_string(j));
            if (!shape.complete && i > 1)
                required.push_back("A_0");
            add("A_" + std::to_string(i), std::move(required));
        }
        advances.resolvePrerequisites();
        if (memoryLimitsWork()) {
            const LimitedRun run = runWithMemoryLimit(std::size_t{512} << 20, [&](std::string&) {
                return layOutTechTree(advances).edges.empty() ? 1 : 0;
            });
            ASSERT_TRUE(run.exited && run.status == 0)
                << "signal " << run.signal << (run.threw ? ", threw" : "");
        }
        const TechTree tree = layOutTechTree(advances);
        EXPECT_EQ(tree.columnCount, shape.advances);
        EXPECT_LE(tree.lanes, std::max<long long>(100'000, 4 * shape.advances));
        EXPECT_GT(tree.straightEdges, 0);
        int straight = 0;
        for (const TechTreeEdge& edge : tree.edges) {
            expectEdgeJoinsItsBoxes(tree, edge);
            const TechTreeNode& from = tree.nodes[static_cast<std::size_t>(edge.prerequisite)];
            const TechTreeNode& to = tree.nodes[static_cast<std::size_t>(edge.dependent)];
            straight += edge.points.size() == 2 && to.column - from.column > 1 ? 1 : 0;
        }
        EXPECT_EQ(straight, tree.straightEdges);
    }
}

// Two layers: the upper vertices, then for each lower vertex the upper ones it joins.
struct TwoLayers {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int upper;
    std::vector<std::vector<int>> lowerJoins;
    long long listedCrossings; // in number order
    long long fewestCrossings; // the best any order can do
};

class LayerOrderTest : public ::testing::TestWithParam<TwoLayers> {};

// Checks the counting on a known order first, then the ordering, whose result is judged by that
// same count.
TEST_P(LayerOrderTest, SweepsFindTheFewestCrossings) {
    const TwoLayers& c = GetParam();
    LayeredGraph graph;
    // The upper vertices are added first and so get the numbers from 0 up, which lets lowerJoins
    // use its entries directly as vertex numbers.
    for (int i = 0; i < c.upper; ++i)
        graph.addVertex(0);
    for (const std::vector<int>& joins : c.lowerJoins) {
        const int lower = graph.addVertex(1);
        for (int upper : joins)
            graph.addSegment(upper, lower);
    }
    // Each layer lists its vertices by rising number, so it serves both as the order to count and
    // as the sorted list to compare with below.
    LayerOrder listed(2);
    for (int v = 0; v < static_cast<int>(graph.layer.size()); ++v)
        listed[static_cast<std::size_t>(graph.layer[static_cast<std::size_t>(v)])].push_back(v);
    EXPECT_EQ(countCrossings(graph, listed), c.listedCrossings);
    const LayerOrder best = orderLayers(graph);
    EXPECT_EQ(countCrossings(graph, best), c.fewestCrossings);
    // An order that lost a vertex could have fewer crossings, so each layer must hold exactly its
    // own vertices.
    for (std::size_t l = 0; l < 2; ++l) {
        std::vector<int> sorted = best[l];
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, listed[l]) << "every vertex once, in its own layer";
    }
}

// Reversed crosses in each of its 4 * 3 / 2 = 6 pairs, and turning one layer round removes them
// all. In SharedEnds three pairs cross, as lines with a common end do not count. CompleteTwoByTwo
// keeps one crossing in whatever order, so the fewest is not always 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerOrderTest,
    ::testing::Values(TwoLayers{"Parallel", 2, {{0}, {1}}, 0, 0},
                      TwoLayers{"Swapped", 2, {{1}, {0}}, 1, 0},
                      TwoLayers{"Reversed", 4, {{3}, {2}, {1}, {0}}, 6, 0},
                      TwoLayers{"SharedEnds", 2, {{1}, {0, 1}, {0}}, 3, 0},
                      TwoLayers{"CompleteTwoByTwo", 2, {{0, 1}, {0, 1}}, 1, 1}),
    [](const ::testing::TestParamInfo<TwoLayers>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::test
