#pragma once
// Text files in the game's text mode: reading turns "\r\n" into "\n" (a lone "\r" stays)
// and stops at a Ctrl-Z byte; writing turns every "\n" into "\r\n". Every file written goes
// to a temporary file beside it and is committed by an atomic replace when it is closed, so
// a crash leaves the old file or the new one, never a torn one.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class FileReplacement; // the temporary file of a write in progress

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
    void startReplacement(std::string hostPath);

    Mode mode_ = Mode::Closed;
    std::string hostPath_;
    std::string contents_; // text-mode text being read, or disk bytes not yet passed on
    std::size_t readPos_ = 0;
    std::unique_ptr<FileReplacement> replacement_; // while writing
};

// Reads a whole file in text mode. Returns false when it cannot be opened for reading.
bool readTextFile(std::string_view gamePath, std::string& text);

// Writes bytes exactly as given by an atomic replace (no text-mode translation).
bool writeFileAtomically(const std::string& hostPath, std::string_view bytes);

// While one exists, the folders that atomic replaces renamed files into are flushed to
// disk once, when the last one ends, instead of after every file. Each file is flushed
// before its rename all the same, so a crash still leaves every file old or new; the batch
// only delays making the renames themselves durable until the whole set is written.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
};

// Test seam: when set, the atomic writer consults it at each step and fails that step
// when it returns false, as a full disk or a crash would: "write" when part of the bytes
// are in the temporary file (half of a small file's), "sync" before flushing it to disk,
// "rename" before it replaces the old file. hostPath is the file being replaced.
using WriteFaultHook = bool (*)(std::string_view step, std::string_view hostPath);
void setWriteFaultHook(WriteFaultHook hook);

} // namespace velmora
