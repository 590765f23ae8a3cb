/*
 * Builds names until the caller's test reports one as not taken; the two public functions share
 * that search and differ only in where the number goes.
 */
#include "tables/free_name.h"

#include "platform/number_format.h"

#include <climits>

namespace velmora {
namespace {

std::string firstFree(const std::string& stem, const std::string& extension,
                      const NameTaken& taken) {
    std::string name = stem + extension;
    // The bound ends the search before ++n could overflow.
    for (int n = 2; taken(name) && n < INT_MAX; ++n)
        name = stem + "_" + formatInt(n) + extension;
    return name;
}

} // namespace

std::string firstFreeIdentifier(const std::string& proposed, const NameTaken& taken) {
    return firstFree(proposed, std::string(), taken);
}

std::string firstFreeFileName(const std::string& proposed, const NameTaken& taken) {
    const std::size_t separator = proposed.find_last_of("\\/");
    const std::size_t dot = proposed.rfind('.');
    // A dot in a folder name does not count: "a.b\c" becomes "a.b\c_2".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return firstFree(proposed, std::string(), taken);
    return firstFree(proposed.substr(0, dot), proposed.substr(dot), taken);
}

} // namespace velmora
