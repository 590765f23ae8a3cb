#pragma once
// The command line of velmora-cli.

#include <optional>
#include <string>
#include <vector>

namespace velmora::cli {

enum class Command { Check, Export, Refs };
enum class Format { Text, Json };
enum class Answer { No, Yes };

struct Options {
    bool help = false;
    Command command = Command::Check;
    // check --all [--format json]: every problem instead of the load's messages
    bool all = false;
    Format format = Format::Text;
    // refs IDENTIFIER: the identifier whose places are listed
    std::string identifier;
    std::optional<std::string> root;
    std::optional<std::string> pack;
    std::optional<std::string> scenario;
    // export only
    std::optional<std::string> to;
    std::optional<std::string> as; // "pack" or "scenario"
    std::optional<std::string> name;
    std::optional<std::string> description;
    Answer answer = Answer::No;
};

// Parses the arguments after the program name. On a usage error returns nothing and sets
// error to a one-line explanation. --help anywhere wins over every error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

} // namespace velmora::cli
