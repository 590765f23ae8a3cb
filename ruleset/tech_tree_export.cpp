/*
 * Turns a finished tech tree layout into two kinds of text without changing it. The SVG path
 * copies the layout's coordinates and appends head, edges and nodes to one string, while the dot
 * path passes on only nodes, edges and column membership and leaves the positions to Graphviz.
 * Both look up nodes by the indices stored in the edges and read names through each node's advance
 * pointer, so the advances must outlive the call. Game text goes through the escaping helper of
 * its format before it is appended.
 */
#include "ruleset/tech_tree_export.h"

#include "platform/number_format.h"
#include "platform/windows1252.h"

#include <string_view>
#include <vector>

namespace velmora {

namespace {

// Used for the SVG arrow head and for dot; the style sheet in appendSvgHead spells the same value
// out, so a change has to be made in both places.
constexpr const char* kCycleColour = "#c00000";
// The width of one character of the SVG's 11-pixel font, as far as labels are cut.
constexpr int kCharacterWidth = 6;
constexpr int kLabelPadding = 5;

// A game text as UTF-8 for XML: markup characters escaped, control characters (which
// XML cannot hold) as blanks.
std::string xmlText(std::string_view bytes) {
    std::string text;
    for (char c : utf8From1252(bytes)) {
        switch (c) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '>':
            text += "&gt;";
            break;
        case '"':
            text += "&quot;";
            break;
        default:
            // The cast matters where char is signed: the bytes of a multibyte UTF-8 character
            // would be negative there, compare below 0x20 and turn into blanks.
            text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
            break;
        }
    }
    return text;
}

// A game text as a dot quoted string's contents.
std::string dotText(std::string_view bytes) {
    std::string text;
    for (char c : utf8From1252(bytes)) {
        // Dot reads a backslash as the start of an escape, so a name's own backslashes are doubled
        // just as its quotes are escaped.
        if (c == '"' || c == '\\')
            text += '\\';
        text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return text;
}

// The display name cut to what fits into a box, with an ellipsis when cut.
std::string boxLabel(std::string_view name, int boxWidth) {
    // With the default width of 150 this is (150 - 10) / 6 = 23 characters; a name of 24 keeps its
    // first 22 and gets the ellipsis.
    const auto fits = static_cast<std::size_t>((boxWidth - 2 * kLabelPadding) / kCharacterWidth);
    if (name.size() <= fits)
        return xmlText(name);
    // The cut comes before the conversion, while one byte is still one character, so it can split
    // neither a UTF-8 sequence nor an escaped entity.
    return xmlText(name.substr(0, fits > 0 ? fits - 1 : 0)) + "\u2026";
}

std::string number(int value) {
    return formatInt(value);
}

void appendSvgHead(std::string& svg, const TechTree& tree) {
    const std::string w = number(tree.width);
    const std::string h = number(tree.height);
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    svg += "<style>\n"
           ".node rect { fill: #ffffff; stroke: #505050; }\n"
           ".node.cycle rect { fill: #fde8e8; stroke: #c00000; }\n"
           ".node text { font: 11px sans-serif; fill: #000000; }\n"
           ".edge { fill: none; stroke: #808080; marker-end: url(#arrow); }\n"
           ".edge.cycle { stroke: #c00000; marker-end: url(#cycle-arrow); }\n"
           "</style>\n<defs>\n";
    // The ids must match the url(#...) references in the style sheet above. With refX at 8, the
    // tip of the arrow lies exactly on the polyline's last point.
    for (const auto& [id, colour] : {std::pair{"arrow", "#808080"}, {"cycle-arrow", kCycleColour}})
        svg += std::string("<marker id=\"") + id +
               "\" viewBox=\"0 0 8 8\" refX=\"8\" refY=\"4\" markerWidth=\"8\" "
               "markerHeight=\"8\" orient=\"auto\"><path d=\"M0,0 L8,4 L0,8 z\" fill=\"" +
               colour + "\"/></marker>\n";
    svg += "</defs>\n";
}

void appendSvgEdges(std::string& svg, const TechTree& tree) {
    svg += "<g id=\"edges\">\n";
    for (const TechTreeEdge& edge : tree.edges) {
        svg += edge.onCycle ? "<polyline class=\"edge cycle\" points=\""
                            : "<polyline class=\"edge\" points=\"";
        // Points run from prerequisite to dependent, so marker-end puts the arrow head at the
        // dependent; the title below names the two the other way round.
        for (std::size_t i = 0; i < edge.points.size(); ++i)
            svg += (i ? " " : "") + number(edge.points[i].x) + "," + number(edge.points[i].y);
        svg +=
            "\"><title>" +
            xmlText(tree.nodes[static_cast<std::size_t>(edge.dependent)].advance->identifier()) +
            " requires " +
            xmlText(tree.nodes[static_cast<std::size_t>(edge.prerequisite)].advance->identifier()) +
            "</title></polyline>\n";
    }
    svg += "</g>\n";
}

void appendSvgNodes(std::string& svg, const TechTree& tree) {
    const TechTreeMetrics& m = tree.metrics;
    svg += "<g id=\"nodes\">\n";
    for (const TechTreeNode& node : tree.nodes) {
        svg += node.onCycle ? "<g class=\"node cycle\">" : "<g class=\"node\">";
        svg += "<title>" + xmlText(node.advance->identifier()) + "</title>";
        svg += "<rect x=\"" + number(node.x) + "\" y=\"" + number(node.y) + "\" width=\"" +
               number(m.nodeWidth) + "\" height=\"" + number(m.nodeHeight) + "\" rx=\"3\"/>";
        // The y of SVG text is its baseline, hence the 4 pixels below the middle: a box 24 high
        // gets it at 24 / 2 + 4 = 16 below its top.
        svg += "<text x=\"" + number(node.x + kLabelPadding) + "\" y=\"" +
               number(node.y + m.nodeHeight / 2 + 4) + "\">" +
               boxLabel(node.advance->displayName(), m.nodeWidth) + "</text></g>\n";
    }
    svg += "</g>\n";
}

} // namespace

std::string techTreeSvg(const TechTree& tree) {
    std::string svg;
    appendSvgHead(svg, tree);
    // SVG paints in document order, so the edges go first and the boxes cover any line that
    // touches them.
    appendSvgEdges(svg, tree);
    appendSvgNodes(svg, tree);
    svg += "</svg>\n";
    return svg;
}

std::string techTreeDot(const TechTree& tree) {
    std::string dot = "digraph \"tech tree\" {\n"
                      "  rankdir=LR;\n"
                      "  node [shape=box, fontname=\"sans-serif\", fontsize=11];\n";
    // Ids come from the node's index, not its name, so equal or oddly spelled names still give
    // distinct, valid dot ids.
    const auto name = [](std::size_t i) { return "n" + std::to_string(i); };
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const TechTreeNode& node = tree.nodes[i];
        dot += "  " + name(i) + " [label=\"" + dotText(node.advance->displayName()) +
               "\", tooltip=\"" + dotText(node.advance->identifier()) + "\"" +
               (node.onCycle ? std::string(", color=\"") + kCycleColour + "\"" : "") + "];\n";
    }
    for (const TechTreeEdge& edge : tree.edges)
        dot += "  " + name(static_cast<std::size_t>(edge.prerequisite)) + " -> " +
               name(static_cast<std::size_t>(edge.dependent)) +
               (edge.onCycle ? std::string(" [color=\"") + kCycleColour + "\"]" : "") + ";\n";
    // The engine's columns, so that Graphviz keeps each advance in its column. The nodes
    // are gathered by column first: one pass over them, however many columns there are.
    std::vector<std::vector<std::size_t>> columns(static_cast<std::size_t>(tree.columnCount));
    // Each node's column must lie in 0 to columnCount - 1, as it is used as an index unchecked.
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        columns[static_cast<std::size_t>(tree.nodes[i].column)].push_back(i);
    for (const std::vector<std::size_t>& column : columns) {
        // Under rankdir=LR a rank is a vertical column, so rank=same stacks these nodes one above
        // another.
        dot += "  { rank=same;";
        for (std::size_t i : column)
            dot += " " + name(i) + ";";
        dot += " }\n";
    }
    dot += "}\n";
    return dot;
}

} // namespace velmora
