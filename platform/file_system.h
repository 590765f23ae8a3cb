#pragma once
// Folders: the working directory, creating folders, and enumeration with the game's
// wildcards. Every path argument is a game path text (backslashes allowed).

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct DirEntry {
    std::string name; // as spelled on disk
    std::string path; // the pattern's folder part + name, as a game path text
    bool isDirectory = false;
};

bool changeDirectory(std::string_view gamePath);
std::string currentDirectory(); // host path of the working directory

// Creates one folder; false when it exists already or cannot be made.
bool createDirectory(std::string_view gamePath);

// Does any entry (file, folder or other, a dangling link included) of that name exist,
// ignoring ASCII case?
bool entryExists(std::string_view gamePath);
bool isDirectory(std::string_view gamePath);
bool isRegularFile(std::string_view gamePath);

// "*" any run, "?" exactly one character, ASCII case ignored. A final ".*" also matches
// a name without extension ("readme.*" matches "readme"), so "*.*" matches every name.
bool matchesWildcard(std::string_view name, std::string_view pattern);

// Enumerates the folder part of pattern (e.g. "S\\*.*" or "scen????") and returns the
// entries whose names match its last component, "." and ".." included when they match,
// sorted by name folded to upper case, ties by bytes.
std::vector<DirEntry> enumerateDirectory(std::string_view pattern);

} // namespace velmora
