/*
 * Checks the text layer against real files in a temporary folder. Reading drops the "\r" of each
 * "\r\n" and stops at the first Ctrl-Z, and the tables hold three ways of reading (line by line,
 * whole, in pieces) to the same text. Writing and appending go the other way without conversion:
 * bytes land as given, and appendDiskText or diskText makes the line ends beforehand. A write
 * counts as done once the file is closed or destroyed, so the tests look at the disk only after
 * that.
 */
#include "platform/text_file.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::ScopedWorkingDirectory;
using test::TempDir;
using test::writeBytes;

// Collects lines until readLine returns false, so text after the last line end still counts as a
// line. A file that can't be opened gives a marker line that no table row expects, and so can't
// pass for an empty file.
std::vector<std::string> readLines(const std::string& gamePath) {
    std::vector<std::string> lines;
    TextFile file;
    if (!file.openForReading(gamePath))
        return {"<cannot open>"};
    std::string line;
    while (file.readLine(line))
        lines.push_back(line);
    return lines;
}

TEST(TextFileReading, TextModeLineTable) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only the one "\r" directly before a "\n" is dropped, so "a\r\r\nb" gives "a\r" and "b".
    // Ctrl-Z ends the file even in mid-line, and one right after a line end adds no empty line.
    // The s suffix keeps the bytes after an embedded null, which a plain literal would lose on the
    // way into std::string.
    const std::vector<Case> cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\r\n", {"one", "two"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"lone\rcr\n", {"lone\rcr"}},
        {"ends\r", {"ends\r"}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"stop\x1ahere\nnot read\n", {"stop"}},
        {"one\r\n\x1a", {"one"}},
        {"\x1a\n", {}},
        {"nul\0byte\n"s, {"nul\0byte"s}},
        {"high \xe9\xff bytes\n", {"high \xe9\xff bytes"}},
    };
    TempDir dir;
    const std::string path = (dir / "file.txt").string();
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(readLines(path), c.lines) << "bytes: " << c.bytes;

        std::string whole;
        ASSERT_TRUE(readTextFile(path, whole));
        // Every expected line gets a "\n" here, one too many when the file ends without one. For
        // "one\r\ntwo" whole has 7 characters and joined 8, so whole is given the missing one; a
        // larger difference is left alone and fails.
        std::string joined;
        for (const std::string& line : c.lines)
            joined += line + "\n";
        // readRest gives the same text, with the last line's end only when it had one.
        if (!joined.empty() && whole.size() + 1 == joined.size())
            whole += "\n";
        EXPECT_EQ(whole, joined) << "bytes: " << c.bytes;
    }
}

// The whole text a reader in pieces hands out, each piece from pieceBytes bytes of the file.
std::string readInPieces(const std::string& gamePath, std::size_t pieceBytes) {
    TextPieceReader reader;
    if (!reader.open(gamePath, pieceBytes))
        return "<cannot open>";
    std::string text;
    // The body is empty because appendPiece adds to text itself and returns false when nothing
    // more comes. That false alone doesn't tell the end of the file from a read error, so both
    // flags are checked afterwards.
    while (reader.appendPiece(text)) {
    }
    EXPECT_TRUE(reader.ended());
    EXPECT_FALSE(reader.failed());
    return text;
}

// Read a piece at a time, a file gives exactly the text it gives read whole, wherever the
// pieces are cut: in the middle of a "\r\n", right after a "\r", just before a Ctrl-Z.
TEST(TextFileReading, InPiecesCutAnywhereTheTextIsTheWholeReadsText) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::string text;
    };
    // A "\r" can't be settled until the next byte is known: before "\n" it goes, before Ctrl-Z or
    // at the end of the file it stays. The rows put such bytes where a small piece cuts between
    // them.
    const std::vector<Case> cases = {
        {"", ""},
        {"one", "one"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\n\r\n", "\n\n"},
        {"\r\r\n\r", "\r\n\r"},
        {"lone\rcr\r", "lone\rcr\r"},
        {"\r", "\r"},
        {"a\r\x1a\nb", "a\r"},
        {"ab\x1a\r\n", "ab"},
        {"\x1a", ""},
        {"x\r\n\x1a\r\n", "x\n"},
        {"nul\0\r\n"s, "nul\0\n"s},
        {"k\r\r\n\r\n\n\r \r\n\r\r\r\nend \"q\r\n\"\r", "k\r\n\n\n\r \n\r\r\nend \"q\n\"\r"},
        {std::string(40, 'w') + "\r\n" + std::string(23, 'v') + "\r\r\n\n",
         std::string(40, 'w') + "\n" + std::string(23, 'v') + "\r\n\n"},
    };
    TempDir dir;
    const std::string path = (dir / "file.txt").string();
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        std::string whole;
        ASSERT_TRUE(readTextFile(path, whole));
        EXPECT_EQ(whole, c.text) << "bytes: " << c.bytes;
        // Size 1 cuts after each byte, and the last size asks for one byte more than the file has.
        // An empty file still gets one run, with size 1.
        for (std::size_t piece = 1; piece <= c.bytes.size() + 1; ++piece)
            EXPECT_EQ(readInPieces(path, piece), c.text)
                << "bytes: " << c.bytes << " piece " << piece;
        EXPECT_EQ(readInPieces(path, TextPieceReader::kPieceBytes), c.text);
    }
}

TEST(TextFileReading, ReadRestAfterSomeLines) {
    TempDir dir;
    writeBytes(dir / "f.txt", "first\r\nsecond\r\nthird");
    TextFile file;
    ASSERT_TRUE(file.openForReading((dir / "f.txt").string()));
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "first");
    // readRest goes on from where readLine stopped, converts the line ends left and adds none
    // after "third". Nothing is left for the readLine that follows.
    EXPECT_EQ(file.readRest(), "second\nthird");
    EXPECT_FALSE(file.readLine(line));
    EXPECT_TRUE(file.close());
}

TEST(TextFileReading, OnlyRegularFilesOpen) {
    TempDir dir;
    writeBytes(dir / "real.txt", "data\n");
    fs::create_directory(dir / "folder.txt");
    fs::create_symlink(dir / "real.txt", dir / "link.txt");
    fs::create_directory_symlink(dir / "folder.txt", dir / "dirlink.txt");
    fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
    // A plain blocking open of a FIFO for reading waits for a writer. An open that didn't refuse
    // it would hang the test here instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);

    struct Case {
        const char* name;
        bool opens;
    };
    // Names are found ignoring case, and a link counts as what it leads to: link.txt opens, while
    // links to a folder or to nothing don't. The last name ends in one backslash, which makes it a
    // folder's path, so it must not fall back to real.txt.
    const Case cases[] = {
        {"real.txt", true},    {"REAL.TXT", true},     {"link.txt", true},
        {"folder.txt", false}, {"dirlink.txt", false}, {"dangling.txt", false},
        {"fifo.txt", false},   {"missing.txt", false}, {"real.txt\\", false},
    };
    for (const Case& c : cases) {
        TextFile file;
        // The path is joined with a backslash here and with "/" for readTextFile below, so both
        // separators have to work.
        EXPECT_EQ(file.openForReading(dir.str() + "\\" + c.name), c.opens) << c.name;
        EXPECT_EQ(file.isOpen(), c.opens) << c.name;
        std::string text;
        EXPECT_EQ(readTextFile(dir.str() + "/" + c.name, text), c.opens) << c.name;
        TextPieceReader pieces;
        EXPECT_EQ(pieces.open(dir.str() + "\\" + c.name), c.opens) << c.name;
        // A reader whose open was refused must give no piece. Only the return value matters, as
        // text may still hold what readTextFile put there.
        EXPECT_EQ(pieces.appendPiece(text), c.opens) << c.name;
    }
}

// Small writes are gathered and large ones pass straight on: in any mix the disk holds
// every byte in order, nothing converted.
TEST(TextFileWriting, BytesReachTheDiskInOrderAsGiven) {
    const std::string large(200000, 'L');
    // Three bytes short of 64 KiB, 65533 in all. The "abcd" written next reaches that size with
    // its "c" and passes it with its "d", so one small write straddles the mark.
    const std::string nearPiece((std::size_t{64} << 10) - 3, 'p');
    const std::vector<std::vector<std::string>> cases = {
        {"a\nb", "\n\nc\r\nd\re \xe9\x1a\r\n"},
        {"head\r\n", large, "tail\r\n"},
        {large, large},
        {nearPiece, "abcd", "\r\n"},
        {"", "x", "", nearPiece, nearPiece},
    };
    for (const std::vector<std::string>& writes : cases) {
        TempDir dir;
        const std::string path = (dir / "out.txt").string();
        TextFile file;
        ASSERT_TRUE(file.create(path));
        std::string expected;
        for (const std::string& bytes : writes) {
            file.writeBytes(bytes);
            expected += bytes;
        }
        ASSERT_TRUE(file.close());
        EXPECT_EQ(readBytes(path), expected) << writes.size() << " writes";
        EXPECT_FALSE(file.isOpen());
    }
}

// A value's own line breaks go to disk as the game's text mode writes them; literals
// written with "\n" are made disk bytes the same way.
TEST(TextFileWriting, DiskTextEndsEachLineBreakWithTheLineEnd) {
    // Only "\n" is looked at, and a "\r" already before it isn't recognised: "\r\n" becomes
    // "\r\r\n". Text that has disk line ends already must therefore not be converted again.
    const struct {
        std::string_view text;
        std::string_view disk;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\n", "\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"\r\n", "\r\r\n"},
        {"lone\rcr", "lone\rcr"},
        {"\n\n\x1a\n", "\r\n\r\n\x1a\r\n"},
    };
    for (const auto& c : cases) {
        // Starts with text in it, because appendDiskText must add to its target and not replace
        // it.
        std::string out = "kept";
        appendDiskText(out, c.text);
        EXPECT_EQ(out, "kept" + std::string(c.disk)) << c.text;
    }
    // diskText takes its text as a template argument, so it works only for text known at compile
    // time; appendDiskText is for the rest.
    EXPECT_EQ(diskText<"}\n\n### DONE ###\n">, "}\r\n\r\n### DONE ###\r\n");
    EXPECT_EQ(diskText<"no line end">, "no line end");
}

TEST(TextFileWriting, RewritingAFileFoundIgnoringCaseKeepsItsNameOnDisk) {
    TempDir dir;
    writeBytes(dir / "GameData/Advance.TXT", "old\r\n");
    ScopedWorkingDirectory cwd(dir.path());

    std::string text;
    ASSERT_TRUE(readTextFile("gamedata\\Advance.txt", text));
    EXPECT_EQ(text, "old\n");

    TextFile file;
    ASSERT_TRUE(file.create("gamedata\\Advance.txt"));
    file.writeBytes("new\r\n");
    ASSERT_TRUE(file.close());

    // Folder and file were both asked for in another case. Where the disk tells case apart, a
    // create that used the given spelling would leave a second file beside the old one.
    EXPECT_EQ(test::namesIn(dir / "GameData"), std::vector<std::string>{"Advance.TXT"});
    EXPECT_EQ(readBytes(dir / "GameData/Advance.TXT"), "new\r\n");
}

TEST(TextFileWriting, NewFilesAreSpelledAsGivenAndNeedTheirFolder) {
    TempDir dir;
    fs::create_directory(dir / "Scenario");
    fs::create_directory(dir / "Scenario/busy.txt");
    ScopedWorkingDirectory cwd(dir.path());

    TextFile file;
    // The existing folder is found ignoring case, but the new file keeps the spelling it was
    // given.
    ASSERT_TRUE(file.create("SCENARIO\\NewName.Txt"));
    ASSERT_TRUE(file.close());
    EXPECT_TRUE(fs::is_regular_file(dir / "Scenario/NewName.Txt"));

    // The same TextFile is used again after its close, and each refused open below has to leave it
    // closed.
    EXPECT_FALSE(file.create("missing\\file.txt"));
    EXPECT_FALSE(file.create("scenario\\busy.txt")); // a folder is in the way
    EXPECT_FALSE(file.create(""));
    EXPECT_FALSE(file.openForAppending("missing\\file.txt"));
    EXPECT_FALSE(file.isOpen());
}

TEST(TextFileWriting, AnOpenWriteIsCommittedWhenTheFileGoes) {
    TempDir dir;
    const std::string path = (dir / "scoped.txt").string();
    {
        // There is no close() in this block, so the destructor has to bring the bytes to disk
        // before readBytes looks.
        TextFile file;
        ASSERT_TRUE(file.create(path));
        file.writeBytes("kept\r\n");
    }
    EXPECT_EQ(readBytes(path), "kept\r\n");
}

TEST(TextFileWriting, AMovedFileCommitsOnlyOnce) {
    TempDir dir;
    const std::string path = (dir / "moved.txt").string();
    {
        TextFile first;
        ASSERT_TRUE(first.create(path));
        first.writeBytes("once\r\n");
        // The move hands over the bytes already written along with the file, so "once" reaches the
        // disk through third. At the end of the block three objects are destroyed, but only third
        // still has a file to commit.
        TextFile second(std::move(first));
        EXPECT_FALSE(first.isOpen());
        EXPECT_TRUE(second.isOpen());
        TextFile third;
        third = std::move(second);
        second.writeBytes("lost\r\n"); // closed: ignored
        third.writeBytes("more\r\n");
    }
    EXPECT_EQ(readBytes(path), "once\r\nmore\r\n");
}

TEST(TextFileAppending, OldBytesComeFirstUnchanged) {
    TempDir dir;
    const std::string path = (dir / "scen_str.txt").string();
    // The literal is split because a hex escape takes in all hex digits that follow: "\x1a" joined
    // to "after" would swallow the "af" as well.
    const std::string old = "A \"x\"\r\nlone\rcr\nB\x1a"
                            "after ctrl-z";
    writeBytes(path, old);

    TextFile file;
    ASSERT_TRUE(file.openForAppending(path));
    // Appending starts at the real end of the file, not at the Ctrl-Z where reading would stop.
    // The text after it and the lone "\r" must survive.
    file.writeBytes("C \"y\"\r\n");
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readBytes(path), old + "C \"y\"\r\n");
}

TEST(TextFileAppending, AMissingFileIsCreatedAndAFolderRefused) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    TextFile file;
    // A missing file is no error when appending, as long as its folder exists.
    ASSERT_TRUE(file.openForAppending((dir / "new.txt").string()));
    file.writeBytes("x\r\n");
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readBytes(dir / "new.txt"), "x\r\n");
    EXPECT_FALSE(file.openForAppending((dir / "folder").string()));
}

TEST(TextFileAppending, FindsTheFileIgnoringCaseAndKeepsItsName) {
    TempDir dir;
    writeBytes(dir / "Scen_Str.TXT", "old\r\n");
    ScopedWorkingDirectory cwd(dir.path());
    TextFile file;
    ASSERT_TRUE(file.openForAppending("scen_str.txt"));
    file.writeBytes("new\r\n");
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readBytes(dir / "Scen_Str.TXT"), "old\r\nnew\r\n");
    // A second file under the asked-for spelling would mean that the append had missed the old
    // one. The check needs a disk that tells case apart.
    EXPECT_FALSE(fs::exists(dir / "scen_str.txt"));
}

} // namespace
} // namespace velmora
