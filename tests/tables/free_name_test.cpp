/*
 * Checks how a free name is chosen: the proposal itself if nobody has it, otherwise the proposal
 * with the lowest free number from 2 upwards. What counts as taken is decided by a predicate,
 * which takenFrom builds around a set of names that it owns.
 */
#include "tables/free_name.h"

#include <gtest/gtest.h>
#include <set>

namespace velmora {
namespace {

NameTaken takenFrom(std::set<std::string> names) {
    return [names = std::move(names)](const std::string& name) { return names.count(name) > 0; };
}

TEST(FreeName, IdentifierIsTheProposalWhenFreeElseTheFirstFreeNumber) {
    EXPECT_EQ(firstFreeIdentifier("ICON_UNIT_X", takenFrom({})), "ICON_UNIT_X");
    EXPECT_EQ(firstFreeIdentifier("ICON_UNIT_X", takenFrom({"ICON_UNIT_X"})), "ICON_UNIT_X_2");
    // S_2 is taken, so 3 is the first gap; the later S_4 plays no part.
    EXPECT_EQ(firstFreeIdentifier("S", takenFrom({"S", "S_2", "S_4"})), "S_3");
}

TEST(FreeName, FileNameNumbersGoBeforeTheExtension) {
    struct Case {
        const char* proposed;
        std::set<std::string> taken;
        const char* expected;
    };
    // Only the last dot starts an extension, and a dot in a folder name does not count.
    const Case cases[] = {
        {"GL_BRONZE.txt", {}, "GL_BRONZE.txt"},
        {"GL_BRONZE.txt", {"GL_BRONZE.txt"}, "GL_BRONZE_2.txt"},
        {"GL_BRONZE.txt", {"GL_BRONZE.txt", "GL_BRONZE_2.txt"}, "GL_BRONZE_3.txt"},
        {"NOEXT", {"NOEXT"}, "NOEXT_2"},
        {"a.b.txt", {"a.b.txt"}, "a.b_2.txt"},
        {"dir.d\\name", {"dir.d\\name"}, "dir.d\\name_2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstFreeFileName(c.proposed, takenFrom(c.taken)), c.expected) << c.proposed;
}

} // namespace
} // namespace velmora
