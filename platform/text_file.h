#pragma once
// Text files in the game's text mode: reading turns "\r\n" into "\n" (a lone "\r" stays)
// and stops at a Ctrl-Z byte. Writers hand over the bytes as they go to disk, their lines
// ended with kLineEnd while the text was built, so nothing is converted on the way. Every
// file written goes to a temporary file beside it and is committed by an atomic replace
// when it is closed, so a crash leaves the old file or the new one, never a torn one;
// inside a WriteBatch the replace waits for the batch's commit, and reading the file
// meanwhile gives its new bytes.

#include "platform/atomic_replace.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

// The line end of every file the game reads.
inline constexpr std::string_view kLineEnd = "\r\n";

// A text literal written with "\n" line ends, for diskText below.
template <std::size_t N> struct LiteralText {
    consteval LiteralText(const char (&literal)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = literal[i];
    }
    consteval std::size_t diskSize() const {
        std::size_t size = N - 1;
        for (std::size_t i = 0; i + 1 < N; ++i)
            size += text[i] == '\n' ? kLineEnd.size() - 1 : 0;
        return size;
    }
    char text[N]{};
};

template <LiteralText Literal> struct DiskLiteral {
    static constexpr std::array<char, Literal.diskSize()> bytes = [] {
        std::array<char, Literal.diskSize()> disk{};
        std::size_t out = 0;
        for (std::size_t i = 0; i + 1 < sizeof Literal.text; ++i) {
            if (Literal.text[i] == '\n') {
                for (char c : kLineEnd)
                    disk[out++] = c;
            } else {
                disk[out++] = Literal.text[i];
            }
        }
        return disk;
    }();
};

// The disk bytes of a literal whose lines end in "\n", made at compile time, so a writer
// keeps its layout readable: out += diskText<"}\n\n### DONE ###\n">.
template <LiteralText Literal>
inline constexpr std::string_view diskText{DiskLiteral<Literal>::bytes.data(),
                                           DiskLiteral<Literal>::bytes.size()};

// Appends a text that may hold line breaks of its own (a value the user typed) as its disk
// bytes: each "\n" becomes kLineEnd, as the game's text mode writes it; a "\r" or any other
// byte stays as it is.
void appendDiskText(std::string& out, std::string_view text);

class TextFile {
public:
    TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    // A moved-from file is closed, so only one of the two commits the write.
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;
    ~TextFile(); // an open write is committed, as closing a buffered file would

    // Opens an existing regular file for reading (symbolic links followed); a folder or
    // anything else counts as missing. Returns false when it cannot be opened.
    bool openForReading(std::string_view gamePath);
    // Starts a new file that replaces any old one when closed. Returns false when the
    // folder for it does not exist or the name cannot be used.
    bool create(std::string_view gamePath);
    // Like create, but the old bytes (if any) come first, unchanged, and writes append.
    bool openForAppending(std::string_view gamePath);
    // Like openForAppending, but the old bytes (if any) are handed to the caller instead:
    // the file holds only what is then written.
    bool openForRewriting(std::string_view gamePath, std::string& old);

    bool isOpen() const { return mode_ != Mode::Closed; }

    // Reads one line without its line end; false at the end of the file. A last line
    // without a line end is still a line; an empty file has no lines.
    bool readLine(std::string& line);
    // The whole remaining text of a file opened for reading, in text mode.
    std::string readRest();

    // Appends bytes to a file being written, exactly as they go to disk.
    void writeBytes(std::string_view bytes);
    // Writes the bytes gathered so far and empties them once they have grown large, so
    // that a writer assembling a large file piece by piece never holds all of it.
    void writeGatheredBytes(std::string& bytes);

    // Commits a written file (the temporary file it went to is flushed to disk and renamed
    // over the old one, permission bits kept) or releases a read one. Returns false when the commit
    // failed; then the old file is untouched and no temporary file is left.
    bool close();

private:
    enum class Mode { Closed, Reading, Writing };
    void startReplacement(std::string hostPath, std::string_view gamePath);

    Mode mode_ = Mode::Closed;
    std::string hostPath_;
    std::string contents_; // text-mode text being read, or small writes not yet passed on
    std::size_t readPos_ = 0;
    std::unique_ptr<FileReplacement> replacement_; // while writing
};

// Text-mode reading of bytes in place: the text ends at the first Ctrl-Z, "\r\n" becomes
// "\n", a lone "\r" stays.
void toTextMode(std::string& bytes);

// Reads a whole file in text mode. Returns false when it cannot be opened for reading.
bool readTextFile(std::string_view gamePath, std::string& text);

// A file's text in text mode handed out a piece at a time, exactly as readTextFile gives it
// whole (a "\r\n" cut between two pieces still becomes one "\n"), so that reading a large
// file never holds all of its text. A file waiting in a write batch gives its new bytes, in
// one piece.
class TextPieceReader {
public:
    static constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

    TextPieceReader() = default;
    TextPieceReader(const TextPieceReader&) = delete;
    TextPieceReader& operator=(const TextPieceReader&) = delete;
    ~TextPieceReader();

    // Opens as TextFile::openForReading does; each piece is read from pieceBytes bytes of
    // the file (at least one). Returns false when the file cannot be opened for reading.
    bool open(std::string_view gamePath, std::size_t pieceBytes = kPieceBytes);
    // Appends the text of the next piece to text (possibly nothing, as when the piece ends
    // in a "\r" that the next one decides). False once the text has ended: at the end of
    // the file, after a Ctrl-Z, or when a read failed.
    bool appendPiece(std::string& text);
    bool ended() const { return ended_; }
    // Whether a read failed after the file was opened: the text handed out is not whole.
    bool failed() const { return failed_; }
    void close();

private:
    int fd_ = -1;
    std::string waiting_; // the new bytes of a file waiting in a write batch
    std::size_t pieceBytes_ = kPieceBytes;
    bool ended_ = true;
    bool failed_ = false;
    bool heldCr_ = false; // the last piece ended in a "\r": the next byte decides whether it stays
};

} // namespace velmora
