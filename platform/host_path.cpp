/*
 * Converts game path texts to host paths and finds the on-disk spelling of names whose case
 * differs. The resolvers try the whole converted path with a single lstat; on a miss they walk it
 * component by component, growing a prefix that already has its on-disk spelling, with
 * resolveComponent choosing each next step. The search for links walks the same way but always
 * from the start. Creation adds a check of the finished path, governed by a flag that
 * WriteConfinement objects set and restore. The two comparison functions at the end decide which
 * entries match and which of several matches wins.
 */
#include "platform/host_path.h"

#include <cstddef>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace velmora {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// lstat does not follow a final link, so a dangling link counts as an existing entry.
bool entryExistsAt(const std::string& hostPath) {
    struct stat info;
    return ::lstat(hostPath.empty() ? "." : hostPath.c_str(), &info) == 0;
}

// An empty base must stay relative: "" and "a" give "a", not "/a". The root gets no second slash:
// "/" and "a" give "/a".
std::string joinHost(const std::string& base, std::string_view name) {
    if (base.empty())
        return std::string(name);
    if (base.back() == '/')
        return base + std::string(name);
    return base + "/" + std::string(name);
}

// The name in folder `base` (a host path, empty for the working directory) that equals
// `name` ignoring ASCII case, the first in listing order when there are several.
std::optional<std::string> findIgnoringCase(const std::string& base, std::string_view name) {
    DIR* dir = ::opendir(base.empty() ? "." : base.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view candidate(entry->d_name);
        if (!equalsIgnoringAsciiCase(candidate, name))
            continue;
        // readdir promises no order, so the least match is kept and the result does not depend on
        // the disk: for "map" with both "Map" and "MAP" present, "MAP" wins. The name is copied
        // because the next readdir may overwrite the entry.
        if (!best || precedesInListingOrder(candidate, *best))
            best = std::string(candidate);
    }
    ::closedir(dir);
    return best;
}

struct SplitPath {
    std::string root; // "/" for an absolute path, empty for a relative one
    // Views into the text given to splitPath, which must outlive them.
    std::vector<std::string_view> components;
    bool trailingSeparator = false;
};

SplitPath splitPath(std::string_view hostPath) {
    SplitPath split;
    if (!hostPath.empty() && hostPath.front() == '/')
        split.root = "/";
    std::size_t pos = 0;
    while (pos < hostPath.size()) {
        std::size_t end = hostPath.find('/', pos);
        if (end == std::string_view::npos)
            end = hostPath.size();
        // Empty runs between slashes are dropped: "/a//b/" gives root "/", components "a" and "b",
        // and a trailing separator.
        if (end > pos)
            split.components.push_back(hostPath.substr(pos, end - pos));
        pos = end + 1;
    }
    split.trailingSeparator = !hostPath.empty() && hostPath.back() == '/';
    return split;
}

// Resolves one component below `base`: the exact spelling when it exists, otherwise the
// first entry equal to it ignoring case.
std::optional<std::string> resolveComponent(const std::string& base, std::string_view name) {
    std::string exact = joinHost(base, name);
    // "." and ".." are passed on without a look at the disk, so a result alone does not prove that
    // they exist.
    if (name == "." || name == ".." || entryExistsAt(exact))
        return exact;
    std::optional<std::string> found = findIgnoringCase(base, name);
    if (!found)
        return std::nullopt;
    return joinHost(base, *found);
}

} // namespace

std::string toHostSeparators(std::string_view gamePath) {
    std::string host(gamePath);
    for (char& c : host) {
        if (c == '\\')
            c = '/';
    }
    return host;
}

std::optional<std::string> resolveExisting(std::string_view gamePath) {
    if (gamePath.empty())
        return std::nullopt;
    std::string host = toHostSeparators(gamePath);
    // Most paths are spelled as on disk; only a miss needs the walk through the folders.
    if (entryExistsAt(host))
        return host;
    SplitPath split = splitPath(host);
    std::string current = split.root;
    for (std::string_view component : split.components) {
        std::optional<std::string> next = resolveComponent(current, component);
        if (!next)
            return std::nullopt;
        current = std::move(*next);
    }
    if (split.trailingSeparator && !current.empty() && current.back() != '/')
        current += '/';
    return current;
}

std::optional<std::string> firstLinkOnPath(std::string_view gamePath) {
    const std::string host = toHostSeparators(gamePath);
    std::string current = !host.empty() && host.front() == '/' ? "/" : "";
    for (std::size_t start = 0; start < host.size();) {
        std::size_t end = host.find('/', start);
        if (end == std::string::npos)
            end = host.size();
        if (end > start) {
            std::optional<std::string> next =
                resolveComponent(current, std::string_view(host).substr(start, end - start));
            // lstat supplies the entry's kind and also catches a "." or ".." that resolveComponent
            // let through unchecked.
            struct stat info {};
            if (!next || ::lstat(next->c_str(), &info) != 0)
                return std::nullopt;
            if (S_ISLNK(info.st_mode))
                return std::string(gamePath.substr(0, end));
            current = std::move(*next);
        }
        start = end + 1;
    }
    return std::nullopt;
}

namespace {

bool writesConfined = false;

// Does a folder on the way to the last component of a relative host path exist as a
// symbolic link?
bool passesThroughLink(const std::string& host) {
    if (host.empty() || host.front() == '/')
        return false;
    for (std::size_t slash = host.find('/'); slash != std::string::npos;
         slash = host.find('/', slash + 1)) {
        struct stat info {};
        const std::string folder = host.substr(0, slash);
        if (!folder.empty() && ::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            return true;
    }
    return false;
}

std::optional<std::string> resolveForCreateAnywhere(std::string_view gamePath);

} // namespace

// Saving the earlier value lets confinements nest, provided they end in the reverse order of their
// creation.
WriteConfinement::WriteConfinement() : previous_(writesConfined) {
    writesConfined = true;
}
WriteConfinement::~WriteConfinement() {
    writesConfined = previous_;
}

std::optional<std::string> resolveForCreate(std::string_view gamePath) {
    std::optional<std::string> host = resolveForCreateAnywhere(gamePath);
    // The check needs the resolved path: a link spelled differently in gamePath would be missed
    // under the game's spelling.
    if (host && writesConfined) {
        std::string_view folders = *host;
        while (!folders.empty() && folders.back() == '/')
            folders.remove_suffix(1); // the entry itself may be a link: it is replaced
        if (passesThroughLink(std::string(folders)))
            return std::nullopt;
    }
    return host;
}

namespace {

std::optional<std::string> resolveForCreateAnywhere(std::string_view gamePath) {
    if (gamePath.empty())
        return std::nullopt;
    std::string host = toHostSeparators(gamePath);
    if (entryExistsAt(host))
        return host;
    SplitPath split = splitPath(host);
    if (split.components.empty())
        return host; // the root itself
    std::string current = split.root;
    // Stops before the last component, the only one allowed to be missing. With just a folder
    // "SCEN" on disk, "scen\new" gives "SCEN/new", while "other\new" gives nothing.
    for (std::size_t i = 0; i + 1 < split.components.size(); ++i) {
        std::optional<std::string> next = resolveComponent(current, split.components[i]);
        if (!next)
            return std::nullopt;
        current = std::move(*next);
    }
    std::optional<std::string> last = resolveComponent(current, split.components.back());
    current = last ? std::move(*last) : joinHost(current, split.components.back());
    if (split.trailingSeparator)
        current += '/';
    return current;
}

} // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Folding works byte by byte and keeps the length, so names of different sizes cannot match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    }
    return true;
}

bool precedesInListingOrder(std::string_view a, std::string_view b) {
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned, so that bytes above 127 sort after ASCII even where char is
        // signed.
        auto ca = static_cast<unsigned char>(upperAscii(a[i]));
        auto cb = static_cast<unsigned char>(upperAscii(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // A name that is the beginning of another comes first: "MAP" before "map1".
    if (a.size() != b.size())
        return a.size() < b.size();
    // Same name ignoring case: the raw bytes decide, so the order is total.
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    return false;
}

} // namespace velmora
