#pragma once
// Replacing a file atomically: the new bytes go to a temporary file beside it, which is
// flushed to disk and then renamed over the old one, so that a crash, a killed process or a
// full disk leaves the old file or the whole new one, never a torn one. A WriteBatch holds
// the flushes and renames of a set of files back until its commit, where the flushes run
// together instead of each being waited for in turn.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The temporary file of one atomic replace, written piece by piece while the file is
// assembled, so that no second copy of a large file is held in memory.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() { abandon(); }

    // Creates the temporary file beside hostPath; false when it cannot be. name is the
    // file's name as the writer spelled it, for reporting a failure later. The first write
    // into a folder (of a batch, or any write outside one) first removes the temporary
    // files that processes no longer running left there.
    bool begin(const std::string& hostPath, std::string_view name);
    void write(const char* data, std::size_t size);
    // Writes the last bytes and replaces the old file: at once, or, inside a WriteBatch,
    // when the batch commits. False on any failure seen so far; then the temporary file
    // is removed and the old file is left as it was.
    bool commit(std::string_view last);
    // Removes the temporary file of a replace that is not committed.
    void abandon();

private:
    bool fail();
    bool takeOverOldMode();

    int fd_ = -1;
    bool failed_ = false;
    std::string hostPath_;
    std::string tempPath_;
    std::string name_;
};

// While a batch lives, files replaced are written and flushed towards the disk but keep
// their temporary names; its commit waits for all their flushes together, then renames
// each over its old file in the order they were written, then flushes each folder once.
// A crash at any point still leaves every file old or new. Batches nest; files go to the
// innermost one. Reading or appending to a file still waiting in a batch sees its new
// bytes.
class WriteBatch {
public:
    // A file that could not be committed: its place in the order files were handed to the
    // batch (0 for the first) and its name as the writer spelled it.
    struct Failure {
        std::size_t order;
        std::string name;
    };

    WriteBatch();
    ~WriteBatch(); // commits what is still waiting
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // How many files were handed to the batch so far.
    std::size_t fileCount() const { return handedIn_; }
    // Commits every file still waiting and returns, in order, the ones that failed since
    // the last commit.
    std::vector<Failure> commit();

private:
    friend class FileReplacement;
    struct Waiting;
    struct Folder;
    struct SweptFolder;
    // True the first time the batch writes into the folder, which is when the leftovers of
    // killed writes are removed from it.
    bool firstWriteInto(const std::string& folderPath);
    void add(int fd, const std::string& hostPath, const std::string& tempPath,
             const std::string& name);
    void flushWaiting();
    const Waiting* find(const std::string& hostPath) const;
    friend std::optional<std::string> waitingName(const std::string& hostPath);
    friend bool readWaitingBytes(const std::string& hostPath, std::string& bytes);
    friend bool anyFileWaiting();

    WriteBatch* outer_;
    std::vector<Waiting> waiting_;
    std::vector<Folder> folders_;
    std::vector<SweptFolder> swept_;
    std::vector<Failure> failures_;
    std::size_t handedIn_ = 0;
};

// Does any batch hold a file back? When none does, nothing below needs looking up.
bool anyFileWaiting();
// When the file at hostPath waits in a batch (same folder, name equal exactly or else
// ignoring ASCII case, as the folder would match it once renamed), the name it will have.
std::optional<std::string> waitingName(const std::string& hostPath);
// When the file at hostPath waits in a batch, its new bytes; false otherwise.
bool readWaitingBytes(const std::string& hostPath, std::string& bytes);

// Writes bytes exactly as given by an atomic replace (no text-mode translation).
bool writeFileAtomically(const std::string& hostPath, std::string_view bytes);

// The folder part of a host path ("." for a bare name).
std::string parentFolderOf(const std::string& hostPath);

// Test seam: when set, the atomic writer consults it at each step and fails that step
// when it returns false, as a full disk or a crash would: "write" when part of the bytes
// are in the temporary file (half of a small file's), "sync" before flushing it to disk,
// "rename" before it replaces the old file. hostPath is the file being replaced.
using WriteFaultHook = bool (*)(std::string_view step, std::string_view hostPath);
void setWriteFaultHook(WriteFaultHook hook);

} // namespace velmora
