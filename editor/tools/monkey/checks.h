#pragma once
// What the monkey checks beyond crashes and hangs: the rule set's contents, to tell whether
// changes were made that quitting would lose; a written pack loaded in a new process and
// written again byte for byte; two trees of files compared.

#include "ruleset/rule_set.h"

#include <QString>
#include <filesystem>
#include <map>
#include <string>

namespace velmora::monkey {

// Everything of the rule set that writing would put on disk and the user can change: the
// record and icon files as the writers make them, every string and table entry, the new
// names. Two equal fingerprints mean nothing is lost by not writing.
std::string fingerprint(RuleSet& rules, const std::filesystem::path& scratch);

// Loads pack (a folder below scenarioRoot) with velmora-cli in a new process and writes it
// again as a second pack; the files of both must be the same bytes (but scen_str.txt,
// which a write appends to, and the scenario folders, whose description an overwritten
// pack keeps). Empty when all is well, otherwise what went wrong. Folder names are bytes.
QString checkWrittenPack(const QString& cli, const std::filesystem::path& root,
                         const std::filesystem::path& scenarioRoot, const std::string& pack);

// Loads a pack with one of its scenarios written, in a new process: empty when it loads.
QString checkPackLoads(const QString& cli, const std::filesystem::path& root,
                       const std::string& pack);

// Every regular file below a folder, by its relative path, with its bytes.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder);

// What differs between two trees, one line per file; empty when none. With
// skipAppended, scen_str.txt files are left out.
QString compareTrees(const std::filesystem::path& a, const std::filesystem::path& b,
                     bool skipAppended = false);

} // namespace velmora::monkey
