#include "ruleset/tech_tree_order.h"

#include <algorithm>
#include <utility>

namespace velmora {

int LayeredGraph::addVertex(int inLayer) {
    layer.push_back(inLayer);
    left.emplace_back();
    right.emplace_back();
    layerCount = std::max(layerCount, inLayer + 1);
    return static_cast<int>(layer.size()) - 1;
}

void LayeredGraph::addSegment(int from, int to) {
    right[static_cast<std::size_t>(from)].push_back(to);
    left[static_cast<std::size_t>(to)].push_back(from);
}

namespace {

std::vector<int> positionsOf(const LayeredGraph& graph, const LayerOrder& order) {
    std::vector<int> position(graph.layer.size(), 0);
    for (const std::vector<int>& vertices : order)
        for (std::size_t i = 0; i < vertices.size(); ++i)
            position[static_cast<std::size_t>(vertices[i])] = static_cast<int>(i);
    return position;
}

// Segments between upper and the next layer cross when their ends come in opposite
// orders: taken by upper end, each crosses the ones seen before with a lower end further
// down. A Fenwick tree over the lower layer counts those.
long long crossingsBelow(const LayeredGraph& graph, const std::vector<int>& upper, int lowerSize,
                         const std::vector<int>& position) {
    std::vector<int> tree(static_cast<std::size_t>(lowerSize) + 1, 0);
    std::vector<int> ends;
    long long crossings = 0;
    long long seen = 0;
    for (int u : upper) {
        ends.clear();
        for (int w : graph.right[static_cast<std::size_t>(u)])
            ends.push_back(position[static_cast<std::size_t>(w)]);
        std::sort(ends.begin(), ends.end());
        for (int end : ends) {
            long long notBelow = 0; // seen segments ending at or above end
            for (int i = end + 1; i > 0; i -= i & -i)
                notBelow += tree[static_cast<std::size_t>(i)];
            crossings += seen - notBelow;
            for (int i = end + 1; i <= lowerSize; i += i & -i)
                ++tree[static_cast<std::size_t>(i)];
            ++seen;
        }
    }
    return crossings;
}

// A vertex's place in its layer as a fraction of the layer's height, so that places in
// layers of different sizes compare.
double relativePlace(const LayeredGraph& graph, const LayerOrder& order,
                     const std::vector<int>& position, int v) {
    const std::size_t size =
        order[static_cast<std::size_t>(graph.layer[static_cast<std::size_t>(v)])].size();
    return (position[static_cast<std::size_t>(v)] + 0.5) / static_cast<double>(size);
}

// Sorts layer l by the mean place of each vertex's neighbours; a vertex without any
// keeps its own place as its key.
void sortLayer(const LayeredGraph& graph, LayerOrder& order, std::size_t l,
               const std::vector<std::vector<int>>& neighbours, std::vector<int>& position,
               std::vector<double>& key) {
    std::vector<int>& vertices = order[l];
    for (int v : vertices) {
        const std::vector<int>& next = neighbours[static_cast<std::size_t>(v)];
        double sum = 0;
        for (int n : next)
            sum += relativePlace(graph, order, position, n);
        key[static_cast<std::size_t>(v)] = next.empty() ? relativePlace(graph, order, position, v)
                                                        : sum / static_cast<double>(next.size());
    }
    std::stable_sort(vertices.begin(), vertices.end(), [&key](int a, int b) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    for (std::size_t i = 0; i < vertices.size(); ++i)
        position[static_cast<std::size_t>(vertices[i])] = static_cast<int>(i);
}

// The places of each vertex's neighbours in the layers beside it, sorted: while one
// layer's neighbours are swapped, the layers beside it stay as they are.
struct NeighbourPlaces {
    std::vector<std::vector<int>> left, right;

    void fill(const LayeredGraph& graph, const std::vector<int>& vertices,
              const std::vector<int>& position) {
        left.resize(graph.layer.size());
        right.resize(graph.layer.size());
        for (int v : vertices) {
            for (auto [places, neighbours] :
                 {std::pair{&left, &graph.left}, std::pair{&right, &graph.right}}) {
                std::vector<int>& sorted = (*places)[static_cast<std::size_t>(v)];
                sorted.clear();
                for (int n : (*neighbours)[static_cast<std::size_t>(v)])
                    sorted.push_back(position[static_cast<std::size_t>(n)]);
                std::sort(sorted.begin(), sorted.end());
            }
        }
    }
};

// Pairs of a place in a and a place in b (both sorted) where a's is the further down: a
// merge, so that two vertices of many neighbours each cost their sum, not their product.
long long pairsBelow(const std::vector<int>& a, const std::vector<int>& b) {
    long long pairs = 0;
    std::size_t below = 0; // places of b above the current one of a
    for (int place : a) {
        while (below < b.size() && b[below] < place)
            ++below;
        pairs += static_cast<long long>(below);
    }
    return pairs;
}

// Crossings between the segments of a and those of b, to either side, when a stands
// above b.
long long pairCrossings(const NeighbourPlaces& places, int a, int b) {
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    return pairsBelow(places.left[ia], places.left[ib]) +
           pairsBelow(places.right[ia], places.right[ib]);
}

// Swaps neighbours within each layer while that removes crossings, a few rounds at most.
void transposeNeighbours(const LayeredGraph& graph, LayerOrder& order, std::vector<int>& position) {
    constexpr int kRounds = 4;
    NeighbourPlaces places;
    for (int round = 0; round < kRounds; ++round) {
        bool improved = false;
        for (std::vector<int>& vertices : order) {
            places.fill(graph, vertices, position);
            for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
                const int a = vertices[i];
                const int b = vertices[i + 1];
                if (pairCrossings(places, b, a) >= pairCrossings(places, a, b))
                    continue;
                std::swap(vertices[i], vertices[i + 1]);
                std::swap(position[static_cast<std::size_t>(a)],
                          position[static_cast<std::size_t>(b)]);
                improved = true;
            }
        }
        if (!improved)
            return;
    }
}

} // namespace

long long countCrossings(const LayeredGraph& graph, const LayerOrder& order) {
    const std::vector<int> position = positionsOf(graph, order);
    long long crossings = 0;
    for (std::size_t l = 0; l + 1 < order.size(); ++l)
        crossings +=
            crossingsBelow(graph, order[l], static_cast<int>(order[l + 1].size()), position);
    return crossings;
}

LayerOrder orderLayers(const LayeredGraph& graph) {
    // Sweeps stop once this many in a row found nothing better.
    constexpr int kMaxSweeps = 16;
    constexpr int kFruitlessSweeps = 3;

    LayerOrder order(static_cast<std::size_t>(graph.layerCount));
    for (std::size_t v = 0; v < graph.layer.size(); ++v)
        order[static_cast<std::size_t>(graph.layer[v])].push_back(static_cast<int>(v));
    LayerOrder best = order;
    long long bestCrossings = countCrossings(graph, order);
    std::vector<int> position = positionsOf(graph, order);
    std::vector<double> key(graph.layer.size(), 0.0);
    int fruitless = 0;
    for (int sweep = 0; sweep < kMaxSweeps && bestCrossings > 0 && fruitless < kFruitlessSweeps;
         ++sweep) {
        for (std::size_t l = 1; l < order.size(); ++l)
            sortLayer(graph, order, l, graph.left, position, key);
        for (std::size_t l = order.size(); l-- > 1;)
            sortLayer(graph, order, l - 1, graph.right, position, key);
        transposeNeighbours(graph, order, position);
        const long long crossings = countCrossings(graph, order);
        if (crossings < bestCrossings) {
            best = order;
            bestCrossings = crossings;
            fruitless = 0;
        } else {
            ++fruitless;
        }
    }
    return best;
}

} // namespace velmora
