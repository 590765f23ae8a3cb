// The views over a loaded rule set: the sample installation with any of its files replaced
// (a bundle, fuzz::SampleBundle), loaded and validated as the program starts, then the
// problem list, the reference index, the tech-tree layout with its SVG (which must be
// well-formed XML) and its dot text, and the differences of the rule set against itself and
// against a second load of the same files, of which there must be none.

#include "core/gathered_messages.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"
#include "ruleset/problems.h"
#include "ruleset/reference_index.h"
#include "ruleset/rule_set_diff.h"
#include "ruleset/start_sequence.h"
#include "ruleset/tech_tree_export.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

using namespace velmora;

namespace {

// The length of the UTF-8 character at text[at] that XML 1.0 may hold, or 0.
std::size_t xmlCharacter(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return 0;
    unsigned long code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

// Whether text[at] starts one of XML's own entities or a character reference; its length.
std::size_t xmlReference(std::string_view text, std::size_t at) {
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos)
        return 0;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    for (std::string_view known : {"amp", "lt", "gt", "quot", "apos"}) {
        if (name == known)
            return end - at + 1;
    }
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 6)
        return 0;
    for (char c : digits) {
        const bool digit = c >= '0' && c <= '9';
        const bool hexDigit = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!(hex ? hexDigit : digit))
            return 0;
    }
    return end - at + 1;
}

// Text content or an attribute value up to stop (exclusive): characters XML may hold,
// "&" only as a reference, no "<".
bool xmlCharacters(std::string_view text, std::size_t from, std::size_t stop) {
    for (std::size_t at = from; at < stop;) {
        if (text[at] == '<')
            return false;
        const std::size_t length = text[at] == '&' ? xmlReference(text.substr(0, stop), at)
                                                   : xmlCharacter(text.substr(0, stop), at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A small check of the SVG writer's XML: one root element, tags that nest, quoted
// attributes, escaped text, valid UTF-8 of XML's characters. (Comments, CDATA and
// doctypes are refused: the writer puts out none.) Empty when well-formed, else why not.
std::string xmlProblem(std::string_view xml) {
    std::size_t at = 0;
    if (xml.substr(0, 5) == "<?xml") {
        at = xml.find("?>");
        if (at == std::string_view::npos)
            return "an unfinished declaration";
        at += 2;
    }
    std::vector<std::string_view> open;
    bool rootSeen = false;
    while (at < xml.size()) {
        const std::size_t tag = xml.find('<', at);
        const std::size_t textEnd = tag == std::string_view::npos ? xml.size() : tag;
        if (!xmlCharacters(xml, at, textEnd))
            return "a character or \"&\" that XML cannot hold in text";
        if (open.empty()) {
            for (std::size_t i = at; i < textEnd; ++i) {
                if (!isSpace(xml[i]))
                    return "text outside the root element";
            }
        }
        if (tag == std::string_view::npos)
            break;
        at = tag + 1;
        const bool closing = at < xml.size() && xml[at] == '/';
        at += closing ? 1 : 0;
        const std::size_t nameStart = at;
        while (at < xml.size() && isNameCharacter(xml[at]))
            ++at;
        const std::string_view name = xml.substr(nameStart, at - nameStart);
        if (name.empty())
            return "a tag without a name";
        if (closing) {
            while (at < xml.size() && isSpace(xml[at]))
                ++at;
            if (at >= xml.size() || xml[at] != '>' || open.empty() || open.back() != name)
                return "a closing tag that does not match";
            open.pop_back();
            ++at;
            continue;
        }
        if (open.empty() && rootSeen)
            return "a second root element";
        rootSeen = true;
        for (;;) {
            const std::size_t before = at;
            while (at < xml.size() && isSpace(xml[at]))
                ++at;
            if (at >= xml.size())
                return "an unfinished tag";
            if (xml[at] == '>' || xml.substr(at, 2) == "/>")
                break;
            if (at == before)
                return "attributes without space between them";
            const std::size_t attributeStart = at;
            while (at < xml.size() && isNameCharacter(xml[at]))
                ++at;
            if (at == attributeStart || at + 1 >= xml.size() || xml[at] != '=' ||
                xml[at + 1] != '"')
                return "an attribute that is not name=\"value\"";
            const std::size_t valueEnd = xml.find('"', at + 2);
            if (valueEnd == std::string_view::npos || !xmlCharacters(xml, at + 2, valueEnd))
                return "an attribute value that XML cannot hold";
            at = valueEnd + 1;
        }
        if (xml[at] == '>') {
            open.push_back(name);
            ++at;
        } else {
            at += 2;
        }
    }
    if (!rootSeen)
        return "no root element";
    if (!open.empty())
        return "an element left open";
    return {};
}

// The dot text: one digraph, its quoted strings closed on their line, its braces balanced
// outside them.
std::string dotProblem(std::string_view dot) {
    if (dot.substr(0, 8) != "digraph ")
        return "no digraph";
    int depth = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < dot.size(); ++at) {
        const char c = dot[at];
        if (quoted) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                quoted = false;
            else if (c == '\n' || c == '\r')
                return "a line break inside a quoted string";
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return "a \"}\" that closes nothing";
    }
    if (quoted || depth != 0)
        return "a string or brace left open";
    return {};
}

[[noreturn]] void badText(const char* what, const std::string& problem, std::string_view text) {
    std::fprintf(stderr, "%s: %s\n%.*s\n", what, problem.c_str(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 4000)), text.data());
    fuzz::finding(what);
}

void expectNoDifferences(const RuleSet& before, const RuleSet& after, const char* reason) {
    const std::vector<RuleSetDifference> differences = diffRuleSets(before, after);
    if (differences.empty())
        return;
    for (std::size_t i = 0; i < differences.size() && i < 20; ++i)
        std::fprintf(stderr, "  %s\n", describeDifference(differences[i]).c_str());
    fuzz::finding(reason);
}

// A run of the program on the installation as it stands: opened and loaded, with what
// loading said gathered for the problem list. Null when the paths do not open.
struct Run {
    fuzz::QuietMessages quiet;
    GatheringMessages messages{quiet};
    NoProgress progress;
    GamePaths paths;
    std::unique_ptr<RuleSet> rules;
    bool loaded = false;
};

std::unique_ptr<Run> startRun() {
    auto run = std::make_unique<Run>();
    fs::current_path(fuzz::installationRoot());
    run->messages.startGathering();
    if (!openInstallation(run->paths, run->messages))
        return nullptr;
    run->rules = std::make_unique<RuleSet>(run->paths, run->messages, run->progress);
    run->loaded = !run->rules->loadAll();
    // The program validates a partial load too (a pack that failed half way).
    run->rules->validateReferences();
    run->messages.stopGathering();
    return run;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    fuzz::SampleBundle::collectSampleFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::SampleBundle files(fuzz::asText(data, size));
    if (std::unique_ptr<Run> run = startRun()) {
        RuleSet& rules = *run->rules;
        const ReferenceIndex index(rules);
        std::unordered_set<std::string_view> looked;
        for (const Reference& reference : index.references()) {
            // A record's own name is the record, not a place that names it.
            if (reference.field == RefField::Name || !looked.insert(reference.identifier).second)
                continue;
            if (index.namedBy(reference.identifier).empty())
                fuzz::finding("a reference is not found by the identifier it names");
            if (reference.resolved && !index.isUsed(reference.resolved))
                fuzz::finding("what a reference reaches is not used");
        }
        for (const Problem& problem : findProblems(rules, index, run->messages.gathered())) {
            if (problem.code.empty())
                fuzz::finding("a problem without a code");
        }

        const TechTree tree = layOutTechTree(rules.advances);
        const std::string svg = techTreeSvg(tree);
        if (const std::string problem = xmlProblem(svg); !problem.empty())
            badText("the tech tree's SVG is not well-formed", problem, svg);
        const std::string dot = techTreeDot(tree);
        if (const std::string problem = dotProblem(dot); !problem.empty())
            badText("the tech tree's dot text is broken", problem, dot);

        if (run->loaded) {
            expectNoDifferences(rules, rules, "a rule set differs from itself");
            std::unique_ptr<Run> again = startRun();
            if (!again || !again->loaded)
                fuzz::finding("the same files loaded once and not again");
            expectNoDifferences(rules, *again->rules, "two loads of the same files differ");
        }
    }
    // civpaths.txt sends the program back to the root; leave the working directory there
    // whatever happened.
    fs::current_path(fuzz::installationRoot());
    return 0;
}
