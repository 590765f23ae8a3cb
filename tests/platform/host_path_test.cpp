/*
 * Checks how game paths, written with backslashes and in any letter case, become host paths on a
 * file system where case counts. Separators, case folding and listing order are checked on strings
 * alone; resolveExisting and resolveForCreate are then run on temporary trees, where they match
 * components ignoring case and give no value for a path that cannot be used. A live
 * WriteConfinement narrows what resolveForCreate accepts, and firstLinkOnPath names the link a
 * path runs into. Relative paths start at the process's working directory, so those tests set it
 * before they resolve.
 */
#include "platform/host_path.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::ScopedWorkingDirectory;
using test::TempDir;
using test::writeBytes;

TEST(HostPath, BackslashesBecomeSlashesAndNothingElseChanges) {
    struct Case {
        const char* game;
        const char* host;
    };
    // The conversion works on the text alone: none of these paths has to exist, ".." is not
    // collapsed and a trailing separator stays.
    const Case cases[] = {
        {"ctp_data\\default\\gamedata\\Advance.txt", "ctp_data/default/gamedata/Advance.txt"},
        {"..\\..\\ctp_data", "../../ctp_data"},
        {"a/b\\c", "a/b/c"},
        {"S\\", "S/"},
        {"name with spaces\\x", "name with spaces/x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toHostSeparators(c.game), c.host) << c.game;
}

TEST(HostPath, AsciiCaseFoldingOnly) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("Advance.TXT", "advance.txt"));
    EXPECT_TRUE(equalsIgnoringAsciiCase("", ""));
    // A common beginning is not enough; the lengths must match too.
    EXPECT_FALSE(equalsIgnoringAsciiCase("abc", "abcd"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("a_b", "a-b"));
    // Bytes beyond ASCII are compared as they are ("\xe9" is not folded to "\xc9").
    EXPECT_FALSE(equalsIgnoringAsciiCase("caf\xe9", "CAF\xc9"));
}

// Folding upwards decides where '_' (0x5F) goes, as it lies between 'Z' (0x5A) and 'a' (0x61).
// "ABCD" precedes "A_" because 'B' is 0x42; folded downwards, 'b' (0x62) would come after it.
// Bytes count as unsigned, so "\xe9" is last and not a negative value before the letters.
TEST(HostPath, ListingOrderFoldsToUpperCaseThenBytes) {
    // Each name sorts before the next.
    const std::vector<std::string> ordered = {
        "", "a", "A1", "AB", "abc", "ABCD", "A_", "B", "Z", "_", "_a", "\xe9",
    };
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        // Each pair is tried both ways, so a comparison that is true in both directions fails.
        EXPECT_TRUE(precedesInListingOrder(ordered[i], ordered[i + 1]))
            << ordered[i] << " < " << ordered[i + 1];
        EXPECT_FALSE(precedesInListingOrder(ordered[i + 1], ordered[i]));
    }
    // Equal ignoring case: the bytes break the tie, upper case first.
    EXPECT_TRUE(precedesInListingOrder("ADVANCE.TXT", "Advance.txt"));
    EXPECT_TRUE(precedesInListingOrder("Advance.txt", "advance.txt"));
    // Equal names do not precede each other, as a strict ordering for std::sort requires.
    EXPECT_FALSE(precedesInListingOrder("same", "same"));
}

TEST(HostPath, ExistingPathsResolveIgnoringCaseInEveryComponent) {
    TempDir dir;
    // The spelling on disk differs from that of most requests below, so the results show which of
    // the two is returned.
    writeBytes(dir / "CTP_Data/Default/GameData/Advance.TXT", "x");
    writeBytes(dir / "ctp_program/ctp/civpaths.txt", "x");
    const std::string root = dir.str();

    struct Case {
        std::string game;
        std::string expected; // empty: does not resolve
    };
    // The result takes the spelling on disk and keeps a trailing separator. A component must match
    // as a whole, so "ctp_dat" does not find "CTP_Data", and a file cannot be passed through like
    // a folder, so "Advance.txt\more" gives nothing.
    const std::vector<Case> cases = {
        {root + "\\ctp_data\\default\\gamedata\\Advance.txt",
         root + "/CTP_Data/Default/GameData/Advance.TXT"},
        {root + "/CTP_DATA/DEFAULT/GAMEDATA/ADVANCE.TXT",
         root + "/CTP_Data/Default/GameData/Advance.TXT"},
        {root + "\\CTP_Data\\Default", root + "/CTP_Data/Default"},
        {root + "\\ctp_data\\default\\", root + "/CTP_Data/Default/"},
        {root + "\\ctp_data\\missing\\Advance.txt", ""},
        {root + "\\ctp_data\\default\\gamedata\\Advance.txt\\more", ""},
        {root + "\\ctp_dat", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> host = resolveExisting(c.game);
        // The fallback texts here and below let a wrong result fail with a message, where value()
        // on an empty optional would throw.
        if (c.expected.empty())
            EXPECT_FALSE(host.has_value()) << c.game << " gave " << host.value_or("");
        else
            EXPECT_EQ(host.value_or("<none>"), c.expected) << c.game;
    }
}

TEST(HostPath, RelativePathUpAndAcrossResolvesFromTheWorkingDirectory) {
    TempDir dir;
    writeBytes(dir / "CTP_DATA/Default/gamedata/gamefile.txt", "x");
    writeBytes(dir / "ctp_program/ctp/civpaths.txt", "x");
    // Two levels below dir, so "..\..\" leads back to it. Being declared after dir, this object is
    // destroyed first, while the folder still exists.
    ScopedWorkingDirectory cwd(dir / "ctp_program/ctp");

    // The ".." steps stay in the result, which remains relative; just the named components take
    // the spelling on disk.
    EXPECT_EQ(resolveExisting("..\\..\\ctp_data\\default").value_or("<none>"),
              "../../CTP_DATA/Default");
    EXPECT_EQ(
        resolveExisting("..\\..\\ctp_data\\default\\GAMEDATA\\GameFile.txt").value_or("<none>"),
        "../../CTP_DATA/Default/gamedata/gamefile.txt");
    // A bare name comes back without "./", while a "." that was given is kept.
    EXPECT_EQ(resolveExisting("CIVPATHS.TXT").value_or("<none>"), "civpaths.txt");
    EXPECT_EQ(resolveExisting(".\\civpaths.txt").value_or("<none>"), "./civpaths.txt");
    EXPECT_FALSE(resolveExisting("..\\..\\ctp_data\\nothing").has_value());
}

TEST(HostPath, ExactSpellingWinsOverOtherCasesAndOtherwiseTheFirstInListingOrder) {
    TempDir dir;
    // Three names that differ only in case can stand side by side only where the file system tells
    // case apart.
    writeBytes(dir / "advance.txt", "lower");
    writeBytes(dir / "Advance.TXT", "mixed");
    writeBytes(dir / "ADVANCE.txt", "upper");
    const std::string root = dir.str() + "/";

    // The exact match wins although "ADVANCE.txt" comes first in listing order.
    EXPECT_EQ(resolveExisting(root + "advance.txt").value(), root + "advance.txt");
    EXPECT_EQ(resolveExisting(root + "Advance.TXT").value(), root + "Advance.TXT");
    // No exact match: "ADVANCE.txt" < "Advance.TXT" < "advance.txt" by bytes.
    EXPECT_EQ(resolveExisting(root + "Advance.txt").value(), root + "ADVANCE.txt");
}

TEST(HostPath, CreatingUsesAnExistingEntryOfAnotherCaseAndSpellsNewOnesAsGiven) {
    TempDir dir;
    writeBytes(dir / "Data/Advance.TXT", "x");
    const std::string root = dir.str();

    struct Case {
        std::string game;
        std::string expected; // empty: cannot be created there
    };
    // The last component may be missing and then keeps the spelling given, even with a separator
    // after it, while an existing folder before it takes the spelling on disk: "DATA\NewFile.Txt"
    // becomes "Data/NewFile.Txt". A missing folder on the way gives nothing.
    const std::vector<Case> cases = {
        {root + "\\data\\advance.txt", root + "/Data/Advance.TXT"},
        {root + "\\DATA\\NewFile.Txt", root + "/Data/NewFile.Txt"},
        {root + "\\NewFolder", root + "/NewFolder"},
        {root + "\\data\\Sub\\", root + "/Data/Sub/"},
        {root + "\\missing\\file.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> host = resolveForCreate(c.game);
        if (c.expected.empty())
            EXPECT_FALSE(host.has_value()) << c.game << " gave " << host.value_or("");
        else
            EXPECT_EQ(host.value_or("<none>"), c.expected) << c.game;
    }
}

// Confined writing refuses a path that passes through a linked folder below the working
// directory, but still replaces a link that is the entry itself; outside the confinement
// links are followed as before.
TEST(HostPath, ConfinedCreationRefusesLinkedFoldersOnTheWay) {
    TempDir dir;
    std::filesystem::create_directories(dir / "pack");
    std::filesystem::create_directories(dir / "elsewhere/english");
    // The link leads out of pack to a folder that does hold "english", so the path exists whenever
    // links are followed.
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "pack/gamedata");
    writeBytes(dir / "pack/target.txt", "x");
    std::filesystem::create_symlink(dir / "pack/target.txt", dir / "pack/link.txt");
    ScopedWorkingDirectory cwd(dir / "pack");

    // Accepted here, so the refusal of the same path below comes from the confinement and not from
    // the tree.
    EXPECT_TRUE(resolveForCreate("gamedata\\english\\Units.txt").has_value());
    {
        // The confinement lasts as long as this object, to the end of the block; the check after
        // the block shows that links are followed again.
        const WriteConfinement confined;
        EXPECT_FALSE(resolveForCreate("gamedata\\english\\Units.txt").has_value());
        // Another case changes nothing: the name still matches the link on disk, and the path is
        // refused.
        EXPECT_FALSE(resolveForCreate("GAMEDATA\\english").has_value());
        EXPECT_TRUE(resolveForCreate("gamedata").has_value()); // the entry itself
        EXPECT_TRUE(resolveForCreate("link.txt").has_value());
        EXPECT_TRUE(resolveForCreate("new\\file.txt") == std::nullopt); // no such folder
        // A real folder made during the confinement is accepted, so it is links that are refused
        // and not subfolders.
        std::filesystem::create_directories(dir / "pack/real");
        EXPECT_TRUE(resolveForCreate("real\\file.txt").has_value());
    }
    EXPECT_TRUE(resolveForCreate("gamedata\\english\\Units.txt").has_value());
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

// The first link on a path is named as the path spells it, matched ignoring case like any
// other component; the walk ends where the path leaves what exists.
TEST(HostPath, TheFirstLinkOnAPathIsNamedAsSpelled) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir / "pack/real/inner");
    fs::create_directories(dir / "elsewhere/english");
    fs::create_directory_symlink(dir / "elsewhere", dir / "pack/gamedata");
    fs::create_directory_symlink(dir / "elsewhere", dir / "pack/real/linked");
    // Its target does not exist, so a check that follows links would take the entry for missing;
    // it has to be looked at as a link.
    fs::create_symlink(dir / "missing", dir / "pack/dangling");
    ScopedWorkingDirectory cwd(dir / "pack");
    struct Case {
        const char* path;
        const char* link; // "-" for none
    };
    // The result is the beginning of the path as given, separators and case included:
    // "real/LINKED" comes back unchanged though the disk has "linked". In "new\gamedata" the walk
    // ends at "new", which does not exist, so the link called gamedata in the working directory
    // plays no part.
    const Case cases[] = {
        {"gamedata", "gamedata"},
        {"gamedata\\english", "gamedata"},
        {"GameData\\english\\new", "GameData"},
        {"real\\linked\\english", "real\\linked"},
        {"real/LINKED", "real/LINKED"},
        {"dangling", "dangling"},
        {"dangling\\x", "dangling"},
        {"real\\inner", "-"},
        {"real\\inner\\new\\newer", "-"},
        {"new\\gamedata", "-"},
        {".\\real\\.\\inner", "-"},
        {"", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstLinkOnPath(c.path).value_or("-"), c.link) << c.path;
    // An absolute path is walked from the root (through folders that are real here).
    const fs::path real = fs::canonical(dir.path());
    EXPECT_EQ(firstLinkOnPath((real / "pack/real/inner").string()), std::nullopt);
    // The link is named with all that leads to it from the root, and "english" after it is
    // dropped.
    EXPECT_EQ(firstLinkOnPath((real / "pack/gamedata/english").string()),
              (real / "pack/gamedata").string());
}

} // namespace
} // namespace velmora
