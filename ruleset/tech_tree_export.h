#pragma once
// The tech tree as text for tools outside the editor: SVG drawn from the engine's own
// layout (viewable in any browser), and Graphviz dot with the same nodes, edges and
// columns. Names are the advances' display names, in UTF-8; advances on a prerequisite
// cycle and the edges that form it are drawn in red.

#include "ruleset/tech_tree.h"

#include <string>

namespace velmora {

std::string techTreeSvg(const TechTree& tree);
std::string techTreeDot(const TechTree& tree);

} // namespace velmora
