#pragma once
// Text files in the game's text mode: reading turns "\r\n" into "\n" (a lone "\r" stays)
// and stops at a Ctrl-Z byte; writing turns every "\n" into "\r\n". Every file written goes
// to a temporary file beside it and is committed by an atomic replace when it is closed, so
// a crash leaves the old file or the new one, never a torn one; inside a WriteBatch the
// replace waits for the batch's commit, and reading the file meanwhile gives its new bytes.

#include "platform/atomic_replace.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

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

    bool isOpen() const { return mode_ != Mode::Closed; }

    // Reads one line without its line end; false at the end of the file. A last line
    // without a line end is still a line; an empty file has no lines.
    bool readLine(std::string& line);
    // The whole remaining text of a file opened for reading, in text mode.
    std::string readRest();

    // Appends text to a file being written ("\n" becomes "\r\n" on disk).
    void write(std::string_view text);
    // Writes text gathered so far and empties it once it has grown large, so that a writer
    // assembling a large file piece by piece never holds all of it.
    void writeGathered(std::string& text);

    // Commits a written file (the temporary file it went to is flushed to disk and renamed
    // over the old one, permission bits kept) or releases a read one. Returns false when the commit
    // failed; then the old file is untouched and no temporary file is left.
    bool close();

private:
    enum class Mode { Closed, Reading, Writing };
    void startReplacement(std::string hostPath, std::string_view gamePath);

    Mode mode_ = Mode::Closed;
    std::string hostPath_;
    std::string contents_; // text-mode text being read, or disk bytes not yet passed on
    std::size_t readPos_ = 0;
    std::unique_ptr<FileReplacement> replacement_; // while writing
};

// Reads a whole file in text mode. Returns false when it cannot be opened for reading.
bool readTextFile(std::string_view gamePath, std::string& text);

} // namespace velmora
