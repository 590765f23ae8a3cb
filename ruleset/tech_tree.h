#pragma once
// The tech tree: the advances laid out for drawing, left to right by their prerequisites.
// An advance stands in the column given by the length of its longest prerequisite chain;
// within a column the advances are ordered so that few edges cross. A prerequisite cycle
// does not stop the layout: its nodes and edges are marked, and the edges that close it
// run backwards (right to left). An edge that spans several columns is routed through the
// gaps between the nodes of the columns it passes, in a lane of its own in each; where
// those lanes would pass a fixed budget (or four per advance, when more), the longest
// such edges are drawn straight instead, so that the layout's memory and work grow with
// the edges, not with the columns they span. Every position is a whole number, so what
// is drawn from a layout is the same on every host.

#include "records/advance.h"

#include <vector>

namespace velmora {

struct TechTreePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TechTreePoint&) const = default;
};

struct TechTreeMetrics {
    int nodeWidth = 150;
    int nodeHeight = 24;
    int columnGap = 60;
    int rowGap = 10;
    int laneHeight = 8; // the room an edge passing through a column takes
    int margin = 20;
};

struct TechTreeNode {
    const AdvanceRecord* advance = nullptr;
    int column = 0;
    int x = 0; // the box's top left corner
    int y = 0;
    bool onCycle = false; // the advance requires itself through its prerequisites
};

// One prerequisite relation: the dependent requires the prerequisite (nodes by index).
struct TechTreeEdge {
    int prerequisite = 0;
    int dependent = 0;
    bool onCycle = false; // both ends lie on one prerequisite cycle
    // From the prerequisite's box to the dependent's, where the arrow head goes.
    std::vector<TechTreePoint> points;
};

struct TechTree {
    TechTreeMetrics metrics;
    std::vector<TechTreeNode> nodes; // one per advance, in list order
    // One per distinct prerequisite of each advance, in list order of the dependents and
    // then in the order of their prerequisite lists.
    std::vector<TechTreeEdge> edges;
    int columnCount = 0;
    int width = 0;
    int height = 0;
    int crossings = 0;     // edge crossings between neighbouring columns in the final order
                           // (of the edges drawn in lanes)
    long long lanes = 0;   // the lanes made for edges passing columns
    int straightEdges = 0; // edges passing columns drawn straight, past the lanes' budget

    // The node of advance, or -1.
    int nodeIndex(const AdvanceRecord* advance) const;
};

// Lays out the advances by their resolved prerequisites (slots that resolved to no
// advance are left out).
TechTree layOutTechTree(const AdvanceList& advances, const TechTreeMetrics& metrics = {});

} // namespace velmora
