#pragma once
// The order within each layer of a layered graph that makes few of its segments cross:
// sweeps that sort each layer by the mean place of its neighbours in the layer before
// (going right) or after (going left), each followed by swaps of neighbours that remove
// crossings, keeping the best order found. Part of the tech tree's layout.

#include <vector>

namespace velmora {

// Vertices in layers; every segment joins a vertex to one in the next layer.
struct LayeredGraph {
    std::vector<int> layer;              // of each vertex
    std::vector<std::vector<int>> left;  // each vertex's neighbours in the layer before
    std::vector<std::vector<int>> right; // and in the layer after
    int layerCount = 0;

    int addVertex(int inLayer);
    void addSegment(int from, int to); // from lies in the layer before to's
};

using LayerOrder = std::vector<std::vector<int>>; // the vertices of each layer, top first

// The number of crossing segments between neighbouring layers in order.
long long countCrossings(const LayeredGraph& graph, const LayerOrder& order);

// Starts from the vertices in number order and returns the order with the fewest
// crossings found.
LayerOrder orderLayers(const LayeredGraph& graph);

} // namespace velmora
