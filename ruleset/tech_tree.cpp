#include "ruleset/tech_tree.h"

#include "ruleset/tech_tree_order.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace velmora {

int TechTree::nodeIndex(const AdvanceRecord* advance) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].advance == advance)
            return static_cast<int>(i);
    return -1;
}

namespace {

using EdgeLists = std::vector<std::vector<int>>; // per node, indices into the edges

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// The nodes in list order and one edge per distinct resolved prerequisite; into gets,
// for each node, the edges to its prerequisites.
EdgeLists collectNodesAndEdges(const AdvanceList& advances, TechTree& tree) {
    std::unordered_map<const AdvanceRecord*, int> index;
    for (int i = 0; i < advances.size(); ++i) {
        TechTreeNode node;
        node.advance = &advances.at(i);
        tree.nodes.push_back(node);
        index.emplace(node.advance, i);
    }
    EdgeLists into(tree.nodes.size());
    // The dependent whose edge each node last got: a prerequisite listed twice is found
    // at once, however long the list.
    std::vector<int> edgeTo(tree.nodes.size(), -1);
    for (int i = 0; i < advances.size(); ++i) {
        for (const AdvanceRecord* prerequisite : advances.at(i).prerequisites) {
            const auto found = prerequisite ? index.find(prerequisite) : index.end();
            if (found == index.end() || edgeTo[at(found->second)] == i)
                continue;
            edgeTo[at(found->second)] = i;
            TechTreeEdge edge;
            edge.prerequisite = found->second;
            edge.dependent = i;
            into[at(i)].push_back(static_cast<int>(tree.edges.size()));
            tree.edges.push_back(std::move(edge));
        }
    }
    return into;
}

// Tarjan's strongly connected components over the prerequisite edges, with an explicit
// stack so that any chain length is safe: the component of each node.
std::vector<int> strongComponents(const TechTree& tree, const EdgeLists& into) {
    const std::size_t n = tree.nodes.size();
    std::vector<int> index(n, -1), low(n, 0), component(n, -1);
    std::vector<int> open; // nodes not yet in a component, in visiting order
    std::vector<bool> isOpen(n, false);
    std::vector<std::pair<int, std::size_t>> calls; // node, next edge to follow
    int counter = 0;
    int components = 0;
    const auto enter = [&](int v) {
        index[at(v)] = low[at(v)] = counter++;
        open.push_back(v);
        isOpen[at(v)] = true;
        calls.emplace_back(v, 0);
    };
    for (int start = 0; start < static_cast<int>(n); ++start) {
        if (index[at(start)] >= 0)
            continue;
        enter(start);
        while (!calls.empty()) {
            const int v = calls.back().first;
            const std::size_t next = calls.back().second++;
            if (next < into[at(v)].size()) {
                const int w = tree.edges[at(into[at(v)][next])].prerequisite;
                if (index[at(w)] < 0)
                    enter(w);
                else if (isOpen[at(w)])
                    low[at(v)] = std::min(low[at(v)], index[at(w)]);
                continue;
            }
            calls.pop_back();
            if (!calls.empty())
                low[at(calls.back().first)] = std::min(low[at(calls.back().first)], low[at(v)]);
            if (low[at(v)] != index[at(v)])
                continue;
            int w = -1;
            do {
                w = open.back();
                open.pop_back();
                isOpen[at(w)] = false;
                component[at(w)] = components;
            } while (w != v);
            ++components;
        }
    }
    return component;
}

void markCycles(TechTree& tree, const std::vector<int>& component) {
    std::vector<int> size(tree.nodes.size(), 0);
    for (int c : component)
        ++size[at(c)];
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        tree.nodes[i].onCycle = size[at(component[i])] > 1;
    for (TechTreeEdge& edge : tree.edges) {
        edge.onCycle = component[at(edge.prerequisite)] == component[at(edge.dependent)];
        if (edge.prerequisite == edge.dependent)
            tree.nodes[at(edge.dependent)].onCycle = true;
    }
}

// The column of a node: 0 without prerequisites, else past its furthest prerequisite. A
// depth-first walk in list order breaks each cycle at the edges that lead back into the
// walk; those do not count. Within a cycle the nodes follow each other along its other
// edges; a node that requires a member of another cycle comes after the whole of it.
// (When a node finishes, the cycles of its finished prerequisites are finished too: a
// member still being walked would put them on the node's own cycle.)
int columnAfter(const TechTree& tree, const EdgeLists& into, const std::vector<bool>& backward,
                const std::vector<int>& component, const std::vector<int>& componentEnd, int v) {
    int column = 0;
    for (int e : into[at(v)]) {
        if (backward[at(e)])
            continue;
        const int p = tree.edges[at(e)].prerequisite;
        const int end = component[at(p)] == component[at(v)] ? tree.nodes[at(p)].column
                                                             : componentEnd[at(component[at(p)])];
        column = std::max(column, end + 1);
    }
    return column;
}

void assignColumns(TechTree& tree, const EdgeLists& into, const std::vector<int>& component) {
    const std::size_t n = tree.nodes.size();
    enum State { New, Walking, Done };
    std::vector<State> state(n, New);
    std::vector<bool> backward(tree.edges.size(), false);
    std::vector<int> componentEnd(n, 0); // the last column of each cycle (or single node)
    std::vector<std::pair<int, std::size_t>> calls;
    for (int start = 0; start < static_cast<int>(n); ++start) {
        if (state[at(start)] != New)
            continue;
        state[at(start)] = Walking;
        calls.emplace_back(start, 0);
        while (!calls.empty()) {
            const int v = calls.back().first;
            const std::size_t next = calls.back().second++;
            if (next < into[at(v)].size()) {
                const int e = into[at(v)][next];
                const int p = tree.edges[at(e)].prerequisite;
                if (state[at(p)] == Walking) {
                    backward[at(e)] = true;
                } else if (state[at(p)] == New) {
                    state[at(p)] = Walking;
                    calls.emplace_back(p, 0);
                }
                continue;
            }
            const int column = columnAfter(tree, into, backward, component, componentEnd, v);
            tree.nodes[at(v)].column = column;
            int& end = componentEnd[at(component[at(v)])];
            end = std::max(end, column);
            tree.columnCount = std::max(tree.columnCount, column + 1);
            state[at(v)] = Done;
            calls.pop_back();
        }
    }
}

// The columns an edge passes between its ends.
long long passedColumns(const TechTree& tree, const TechTreeEdge& edge) {
    const int a = tree.nodes[at(edge.prerequisite)].column;
    const int b = tree.nodes[at(edge.dependent)].column;
    return std::max(0, std::abs(a - b) - 1);
}

// Which edges get a lane in every column they pass. All of them while the lanes stay
// within kLaneBudget, or four for each advance when that is more (far more than a rule
// set made by hand needs); past that the shortest first, as far as the budget goes, and
// the others are drawn straight across (a complete graph of a few hundred advances would
// want a lane for each of its millions of passes).
std::vector<bool> edgesWithLanes(const TechTree& tree) {
    constexpr long long kLaneBudget = 100'000;
    constexpr long long kLanesPerAdvance = 4;
    const long long budget = std::max<long long>(
        kLaneBudget, kLanesPerAdvance * static_cast<long long>(tree.nodes.size()));
    std::vector<bool> laned(tree.edges.size(), true);
    long long lanes = 0;
    for (const TechTreeEdge& edge : tree.edges)
        lanes += passedColumns(tree, edge);
    if (lanes <= budget)
        return laned;
    std::vector<int> byLength(tree.edges.size());
    for (std::size_t e = 0; e < byLength.size(); ++e)
        byLength[e] = static_cast<int>(e);
    std::stable_sort(byLength.begin(), byLength.end(), [&](int a, int b) {
        return passedColumns(tree, tree.edges[at(a)]) < passedColumns(tree, tree.edges[at(b)]);
    });
    lanes = 0;
    for (int e : byLength) {
        const long long passed = passedColumns(tree, tree.edges[at(e)]);
        if (passed == 0)
            continue;
        if (lanes + passed > budget) {
            laned[at(e)] = false;
            continue;
        }
        lanes += passed;
    }
    return laned;
}

// The graph the columns are ordered in: a vertex per node (same number), and for each
// edge with lanes (see edgesWithLanes) spanning more than one column a vertex in every
// column it passes. chains gets the vertices of each edge from left to right: its two
// ends alone for an edge drawn straight, none for an advance requiring itself. An edge
// drawn straight joins no vertices, so the order leaves it out.
LayeredGraph buildRouting(TechTree& tree, std::vector<std::vector<int>>& chains) {
    LayeredGraph graph;
    for (const TechTreeNode& node : tree.nodes)
        graph.addVertex(node.column);
    graph.layerCount = tree.columnCount;
    const std::vector<bool> laned = edgesWithLanes(tree);
    chains.assign(tree.edges.size(), {});
    for (std::size_t e = 0; e < tree.edges.size(); ++e) {
        const TechTreeEdge& edge = tree.edges[e];
        if (edge.prerequisite == edge.dependent)
            continue;
        int from = edge.prerequisite;
        int to = edge.dependent;
        if (tree.nodes[at(from)].column > tree.nodes[at(to)].column)
            std::swap(from, to);
        std::vector<int>& chain = chains[e];
        chain.push_back(from);
        if (!laned[e]) {
            chain.push_back(to);
            ++tree.straightEdges;
            continue;
        }
        for (int column = tree.nodes[at(from)].column + 1; column < tree.nodes[at(to)].column;
             ++column)
            chain.push_back(graph.addVertex(column));
        chain.push_back(to);
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            graph.addSegment(chain[i], chain[i + 1]);
    }
    tree.lanes = static_cast<long long>(graph.layer.size() - tree.nodes.size());
    return graph;
}

// Places the vertices top down in each column (a node takes its box and a row gap, a
// passing edge a lane), each column centred on the tallest; returns each vertex's centre
// height and sets the nodes' boxes.
std::vector<int> placeVertices(TechTree& tree, const LayerOrder& order, std::size_t vertexCount) {
    const TechTreeMetrics& m = tree.metrics;
    const auto isNode = [&](int v) { return at(v) < tree.nodes.size(); };
    std::vector<int> columnHeight(order.size(), 0);
    int tallest = 0;
    for (std::size_t c = 0; c < order.size(); ++c) {
        int height = 0;
        for (int v : order[c])
            height += isNode(v) ? m.nodeHeight + m.rowGap : m.laneHeight;
        columnHeight[c] = height;
        tallest = std::max(tallest, height);
    }
    std::vector<int> centre(vertexCount, 0);
    for (std::size_t c = 0; c < order.size(); ++c) {
        int top = m.margin + (tallest - columnHeight[c]) / 2;
        for (int v : order[c]) {
            if (!isNode(v)) {
                centre[at(v)] = top + m.laneHeight / 2;
                top += m.laneHeight;
                continue;
            }
            TechTreeNode& node = tree.nodes[at(v)];
            node.x = m.margin + static_cast<int>(c) * (m.nodeWidth + m.columnGap);
            node.y = top + m.rowGap / 2;
            centre[at(v)] = node.y + m.nodeHeight / 2;
            top += m.nodeHeight + m.rowGap;
        }
    }
    tree.width = 2 * m.margin + tree.columnCount * m.nodeWidth +
                 std::max(0, tree.columnCount - 1) * m.columnGap;
    tree.height = 2 * m.margin + tallest;
    return centre;
}

// An advance requiring itself: a loop from the top of its box round into its right side.
std::vector<TechTreePoint> selfLoop(const TechTreeNode& node, const TechTreeMetrics& m) {
    const int right = node.x + m.nodeWidth;
    const int middle = node.y + m.nodeHeight / 2;
    const int above = node.y - m.rowGap / 2;
    const int beside = right + m.columnGap / 3;
    return {{right - m.nodeWidth / 4, node.y},
            {right - m.nodeWidth / 4, above},
            {beside, above},
            {beside, middle},
            {right, middle}};
}

// Each edge's polyline: out of one box's side, through the lanes of the columns it
// passes, into the other box's facing side; drawn from the prerequisite to the dependent.
void routeEdges(TechTree& tree, const std::vector<std::vector<int>>& chains,
                const std::vector<int>& centre) {
    const TechTreeMetrics& m = tree.metrics;
    const auto columnLeft = [&](int column) {
        return m.margin + column * (m.nodeWidth + m.columnGap);
    };
    for (std::size_t e = 0; e < tree.edges.size(); ++e) {
        TechTreeEdge& edge = tree.edges[e];
        const std::vector<int>& chain = chains[e];
        if (chain.empty()) {
            edge.points = selfLoop(tree.nodes[at(edge.dependent)], m);
            continue;
        }
        const TechTreeNode& first = tree.nodes[at(chain.front())];
        const TechTreeNode& last = tree.nodes[at(chain.back())];
        std::vector<TechTreePoint> points;
        points.reserve(2 * chain.size() - 2);
        points.push_back({first.x + m.nodeWidth, centre[at(chain.front())]});
        for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
            const int left = columnLeft(first.column + static_cast<int>(i));
            points.push_back({left, centre[at(chain[i])]});
            points.push_back({left + m.nodeWidth, centre[at(chain[i])]});
        }
        points.push_back({last.x, centre[at(chain.back())]});
        if (chain.front() != edge.prerequisite)
            std::reverse(points.begin(), points.end());
        edge.points = std::move(points);
    }
}

} // namespace

TechTree layOutTechTree(const AdvanceList& advances, const TechTreeMetrics& metrics) {
    TechTree tree;
    tree.metrics = metrics;
    const EdgeLists into = collectNodesAndEdges(advances, tree);
    const std::vector<int> component = strongComponents(tree, into);
    markCycles(tree, component);
    assignColumns(tree, into, component);
    std::vector<std::vector<int>> chains;
    const LayeredGraph routing = buildRouting(tree, chains);
    const LayerOrder order = orderLayers(routing);
    tree.crossings = static_cast<int>(std::min<long long>(countCrossings(routing, order), INT_MAX));
    routeEdges(tree, chains, placeVertices(tree, order, routing.layer.size()));
    return tree;
}

} // namespace velmora
