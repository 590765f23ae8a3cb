/*
 * Turns game paths into host paths, then puts the question or change to the operating system; a
 * path that does not resolve gives false or an empty list. Enumeration splits its pattern at the
 * last separator, resolves the folder part, filters the entries by wildcard and sorts them. The
 * process's working directory is shared state: changeDirectory moves it, and a pattern without a
 * folder part lists it.
 */
#include "platform/file_system.h"

#include "platform/host_path.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// info is filled only when this returns true, so callers test the result before reading it.
bool statFollowing(std::string_view gamePath, struct stat& info) {
    std::optional<std::string> host = resolveExisting(gamePath);
    return host && ::stat(host->c_str(), &info) == 0;
}

// Plain "*" and "?" matching, ASCII case ignored. The backtracking keeps only the last
// star, so it runs in O(name * pattern) at worst and never recurses.
bool matchesPlainWildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, because a name may itself hold "*":
        // taken as an ordinary character, the pattern's star would match just that one.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || upperAscii(pattern[p]) == upperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // The star takes one more character and matching resumes after it. For "abcb" against
            // "*b", the first "b" matches but "c" is left over, so the star grows to "ab", then
            // "abc", and the last "b" ends the match.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool changeDirectory(std::string_view gamePath) {
    std::optional<std::string> host = resolveExisting(gamePath);
    return host && ::chdir(host->c_str()) == 0;
}

std::string currentDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        // Only a buffer that is too small is retried, at double the size; other errors give an
        // empty string.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool createDirectory(std::string_view gamePath) {
    std::optional<std::string> host = resolveForCreate(gamePath);
    if (!host)
        return false;
    struct stat info;
    // lstat does not follow links, so a dangling link also counts as a name already taken.
    if (::lstat(host->c_str(), &info) == 0)
        return false;
    return ::mkdir(host->c_str(), 0777) == 0;
}

bool entryExists(std::string_view gamePath) {
    std::optional<std::string> host = resolveExisting(gamePath);
    struct stat info;
    return host && ::lstat(host->c_str(), &info) == 0;
}

bool isDirectory(std::string_view gamePath) {
    struct stat info;
    return statFollowing(gamePath, info) && S_ISDIR(info.st_mode);
}

bool isRegularFile(std::string_view gamePath) {
    struct stat info;
    return statFollowing(gamePath, info) && S_ISREG(info.st_mode);
}

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    // As on the game's file system, a final ".*" also matches a name without any
    // extension, which makes "*.*" match every name.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        matchesPlainWildcard(name, pattern.substr(0, pattern.size() - 2)))
        return true;
    return matchesPlainWildcard(name, pattern);
}

std::vector<DirEntry> enumerateDirectory(std::string_view pattern) {
    std::vector<DirEntry> entries;
    std::size_t split = pattern.find_last_of("\\/");
    // The separator stays with the folder part, so that a name can be appended directly: "S\*.*"
    // splits into "S\" and "*.*".
    std::string_view folderPart =
        split == std::string_view::npos ? std::string_view() : pattern.substr(0, split + 1);
    std::string_view namePattern =
        split == std::string_view::npos ? pattern : pattern.substr(split + 1);
    if (namePattern.empty())
        return entries;

    std::optional<std::string> folder =
        folderPart.empty() ? std::optional<std::string>(".") : resolveExisting(folderPart);
    if (!folder)
        return entries;
    DIR* dir = ::opendir(folder->c_str());
    if (dir == nullptr)
        return entries;
    std::string prefix = *folder;
    if (prefix.back() != '/')
        prefix += '/';
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (!matchesWildcard(name, namePattern))
            continue;
        DirEntry found;
        found.name = std::string(name);
        found.path = std::string(folderPart) + found.name;
        // Asked through the host path, since found.path keeps the pattern's own folder text; a
        // dangling link fails here and lists as no folder.
        struct stat info;
        // A link to a folder lists as a folder, as the entry it stands for.
        found.isDirectory =
            ::stat((prefix + found.name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        return precedesInListingOrder(a.name, b.name);
    });
    return entries;
}

} // namespace velmora
