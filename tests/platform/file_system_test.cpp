/*
 * Checks wildcard matching, directory listing and folder calls that take backslashes and ignore
 * case, on a host file system where case counts. Tests build a small tree in a temporary folder
 * and then ask for it in other spellings. The folder part of a pattern is found ignoring case but
 * comes back as typed, while entry names come back as stored. Where relative paths are used, the
 * working directory guard is declared after the temporary folder, so it is undone before that
 * folder goes.
 */
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ScopedWorkingDirectory;
using test::TempDir;
using test::writeBytes;

// Keeps the order of the entries, so one comparison checks both which names were found and how
// they were sorted.
std::vector<std::string> names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> result;
    for (const DirEntry& entry : entries)
        result.push_back(entry.name);
    return result;
}

TEST(Wildcard, MatchTable) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A final ".*" also accepts a name without a dot, as in "noext" and "readme". For "abcbc"
    // against "a*bc" the first "bc" leaves text over, so the star must be retried with a longer
    // run. The long row of a's has many stars and no match, which makes a matcher that tries every
    // split very slow.
    const Case cases[] = {
        {"scen0001", "scen????", true},
        {"SCEN0002", "scen????", true},
        {"scen001", "scen????", false},
        {"scen00001", "scen????", false},
        {"Advance.txt", "*.*", true},
        {"noext", "*.*", true},
        {".", "*.*", true},
        {"..", "*.*", true},
        {"", "*", true},
        {"anything", "*", true},
        {"Advance.TXT", "*.txt", true},
        {"Advance.txt.bak", "*.txt", false},
        {"a.b.c", "*.c", true},
        {"readme", "readme.*", true},
        {"readme.txt", "readme.*", true},
        {"readme2", "readme.*", false},
        {"abc", "a*c", true},
        {"ac", "a*c", true},
        {"abcbc", "a*bc", true},
        {"abcbd", "a*bc", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc", "ABC", true},
        {"abc", "abd", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false},
        {"x_y", "X_Y", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
}

TEST(Enumerate, QuestionMarksMatchExactlyOneCharacterIgnoringCase) {
    TempDir dir;
    // The pattern is eight characters long, so "scen001" with seven and the two names with nine
    // drop out.
    for (const char* name : {"scen0001", "SCEN0002", "scen001", "scen00003", "Scen0004x"})
        fs::create_directory(dir / name);
    writeBytes(dir / "scen0005", "a file matches too");
    ScopedWorkingDirectory cwd(dir.path());

    std::vector<DirEntry> entries = enumerateDirectory("scen????");
    EXPECT_EQ(names(entries), (std::vector<std::string>{"scen0001", "SCEN0002", "scen0005"}));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].isDirectory);
    // A pattern without a folder part gives paths without one, relative to the working directory.
    EXPECT_EQ(entries[1].path, "SCEN0002");
    EXPECT_FALSE(entries[2].isDirectory);
}

TEST(Enumerate, SortedByUpperCaseNameWithDotEntriesIncluded) {
    TempDir dir;
    // Upper-casing places "AB" and "ab" before "a_b", because B is 0x42 and the underscore 0x5F;
    // for the same reason "_under" follows "Zed". The pair "AB" and "ab" needs a file system that
    // tells them apart.
    for (const char* name : {"b.txt", "A.txt", "_under", "Zed", "a_b", "ab", "AB"})
        writeBytes(dir / "Pack" / name, "x");
    fs::create_directory(dir / "Pack/Sub");

    std::vector<DirEntry> entries = enumerateDirectory(dir.str() + "\\pack\\*.*");
    EXPECT_EQ(names(entries), (std::vector<std::string>{".", "..", "A.txt", "AB", "ab", "a_b",
                                                        "b.txt", "Sub", "Zed", "_under"}));
    for (const DirEntry& entry : entries) {
        // The path repeats the folder as the pattern spelled it, "pack" and not "Pack", with its
        // backslashes.
        EXPECT_EQ(entry.path, dir.str() + "\\pack\\" + entry.name);
        bool folder = entry.name == "." || entry.name == ".." || entry.name == "Sub";
        EXPECT_EQ(entry.isDirectory, folder) << entry.name;
    }
}

TEST(Enumerate, PatternsWithoutMatchesOrFolderGiveNothing) {
    TempDir dir;
    writeBytes(dir / "Data/one.txt", "x");
    EXPECT_TRUE(enumerateDirectory(dir.str() + "\\data\\*.bin").empty());
    EXPECT_TRUE(enumerateDirectory(dir.str() + "\\missing\\*.*").empty());
    // A file used as a folder counts as no match, just like a missing folder, and so does the
    // empty name part in the next check.
    EXPECT_TRUE(enumerateDirectory(dir.str() + "\\data\\one.txt\\*.*").empty());
    EXPECT_TRUE(enumerateDirectory(dir.str() + "\\data\\").empty());
    // Without wildcards the pattern acts as a lookup of one entry and returns its stored spelling.
    EXPECT_EQ(names(enumerateDirectory(dir.str() + "/DATA/ONE.TXT")),
              std::vector<std::string>{"one.txt"});
}

TEST(Folders, CreateChangeAndTestIgnoringCase) {
    TempDir dir;
    ScopedWorkingDirectory cwd(dir.path());

    EXPECT_TRUE(createDirectory("Packs"));
    EXPECT_FALSE(createDirectory("PACKS")); // exists in another case
    EXPECT_TRUE(createDirectory("packs\\MyPack"));
    // One level is made per call: a missing parent is a failure and is not created.
    EXPECT_FALSE(createDirectory("missing\\MyPack"));
    EXPECT_TRUE(fs::is_directory(dir / "Packs/MyPack"));
    // On a case-sensitive host this shows that the refused call left no second folder.
    EXPECT_FALSE(fs::exists(dir / "PACKS"));

    writeBytes(dir / "Packs/MyPack/Scenario.txt", "x");
    EXPECT_FALSE(createDirectory("packs\\mypack\\scenario.txt")); // a file is there

    ASSERT_TRUE(changeDirectory("PACKS\\mypack"));
    // canonical() resolves links in the temporary path, which the reported working directory may
    // already have resolved.
    EXPECT_EQ(fs::path(currentDirectory()), fs::canonical(dir / "Packs/MyPack"));
    EXPECT_FALSE(changeDirectory("nowhere"));
    EXPECT_FALSE(changeDirectory("scenario.txt"));
    // Two steps up reach the root only from Packs/MyPack, so this also shows that the two failed
    // changes above did not move the working directory.
    ASSERT_TRUE(changeDirectory("..\\..\\"));
    EXPECT_EQ(fs::path(currentDirectory()), fs::canonical(dir.path()));
}

TEST(Folders, EntryKindsFollowLinks) {
    TempDir dir;
    writeBytes(dir / "File.txt", "x");
    fs::create_directory(dir / "Folder");
    fs::create_symlink(dir / "File.txt", dir / "filelink");
    fs::create_directory_symlink(dir / "Folder", dir / "folderlink");
    fs::create_symlink(dir / "none", dir / "dangling");
    ScopedWorkingDirectory cwd(dir.path());

    struct Case {
        const char* name;
        bool exists;
        bool directory;
        bool regular;
    };
    // The dangling link exists but is neither folder nor file: existence looks at the entry
    // itself, while the two kind tests look at what it points to.
    const Case cases[] = {
        {"file.txt", true, false, true},
        {"FOLDER", true, true, false},
        {"FileLink", true, false, true},
        {"folderlink", true, true, false},
        {"dangling", true, false, false},
        {"missing", false, false, false},
        {"folder\\..\\file.txt", true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryExists(c.name), c.exists) << c.name;
        EXPECT_EQ(isDirectory(c.name), c.directory) << c.name;
        EXPECT_EQ(isRegularFile(c.name), c.regular) << c.name;
    }
}

} // namespace
} // namespace velmora
