#pragma once
// Path texts are kept as the game writes them, with backslashes. They become host paths
// only here, at the file-system boundary, where every component that does not exist with
// its exact spelling is matched against its directory ignoring ASCII case.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The game's path text with every backslash turned into "/"; nothing else changes.
std::string toHostSeparators(std::string_view gamePath);

// The host path of an existing entry named by gamePath (relative to the working directory
// or absolute), each component resolved exactly first and then ignoring ASCII case (the
// first match in enumeration order wins). Empty when some component does not exist.
std::optional<std::string> resolveExisting(std::string_view gamePath);

// The host path at which an entry named by gamePath is to be created: existing
// components (in any case) are used as they are spelled on disk, the missing rest as
// spelled in gamePath. Empty when a missing component is not the last one and a parent
// folder is missing.
std::optional<std::string> resolveForCreate(std::string_view gamePath);

// The beginning of gamePath, as spelled there, up to and including its first component
// that exists as a symbolic link (a dangling one included); nothing when none does.
// Components are matched as resolveExisting matches them, and the walk ends at the first
// one that does not exist: what is still to be created cannot be a link.
std::optional<std::string> firstLinkOnPath(std::string_view gamePath);

// While a WriteConfinement lives, resolveForCreate refuses a relative path whose existing
// folders below the working directory include a symbolic link: a pack someone else made
// cannot steer the files written into it out of the pack through a linked folder. Paths
// the user configured are written before it is set up, so their links are followed.
class WriteConfinement {
public:
    WriteConfinement();
    ~WriteConfinement();
    WriteConfinement(const WriteConfinement&) = delete;
    WriteConfinement& operator=(const WriteConfinement&) = delete;

private:
    bool previous_;
};

// ASCII-only case folding, as the game's file system compares names.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The order the game's file system lists a folder in: names folded to upper case compared
// byte by byte (so "_" comes after the letters), ties broken by the raw bytes.
bool precedesInListingOrder(std::string_view a, std::string_view b);

} // namespace velmora
