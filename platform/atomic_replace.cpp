#include "platform/atomic_replace.h"

#include "platform/host_path.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace velmora {

namespace {

WriteFaultHook faultHook = nullptr;
WriteBatch* innermostBatch = nullptr;

// A batch keeps each waiting file open; past this many it commits the ones it holds early,
// well inside the host's limit of open files.
constexpr std::size_t kMostWaiting = 128;
// Flushes waited for at once: enough for the disk to take them together.
constexpr std::size_t kFlushThreads = 4;

bool stepAllowed(std::string_view step, const std::string& hostPath) {
    return faultHook == nullptr || faultHook(step, hostPath);
}

std::string lastComponent(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".velmora-";
constexpr std::string_view kTemporaryEnd = ".tmp";

// The process that made a temporary file of this writer, from its name ("." + the name it
// replaces + ".velmora-" + process id + "-" + counter + ".tmp"); 0 for any other name.
pid_t writerOfTemporary(std::string_view name) {
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTemporaryEnd))
        return 0;
    name.remove_suffix(kTemporaryEnd.size());
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < 2)
        return 0;
    const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos)
        return 0;
    // Written by std::to_string: digits only, no leading zero.
    auto isNumber = [](std::string_view digits) {
        return !digits.empty() && digits.front() != '0' &&
               digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string_view pid = numbers.substr(0, dash);
    if (!isNumber(pid) || !isNumber(numbers.substr(dash + 1)))
        return 0;
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), writer);
    return error == std::errc() && end == pid.data() + pid.size() ? writer : 0;
}

// A killed write cannot remove its temporary files, and nothing else would: the next write
// into the folder removes those whose process is gone. A temporary file of a process that
// still runs (this one included) may yet be renamed into place, and stays.
void removeAbandonedTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = writerOfTemporary(entry->d_name);
        if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

int createTemporaryBeside(const std::string& hostPath, std::string& tempPath) {
    static unsigned counter = 0;
    const std::size_t slash = hostPath.rfind('/');
    std::string base = lastComponent(hostPath);
    // Shortened so that the temporary name stays within the host's name length limit.
    if (base.size() > 100)
        base.resize(100);
    const std::string prefix =
        (slash == std::string::npos ? std::string() : parentFolderOf(hostPath) + "/") + "." + base +
        std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + std::to_string(++counter) + std::string(kTemporaryEnd);
        // Mode 0666 lets the umask decide, as for any newly created file. Opened for
        // reading too, so that a batch can hand out the bytes of a file still waiting.
        int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Runs work(0) .. work(count - 1) on a few threads, this one included.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < std::min(count, kFlushThreads); ++t) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break; // this thread does the rest
        }
    }
    run();
}

// Makes a rename in the folder of hostPath durable.
void syncFolderOf(const std::string& hostPath) {
    int fd = ::open(parentFolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string parentFolderOf(const std::string& hostPath) {
    std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return hostPath.substr(0, slash);
}

void setWriteFaultHook(WriteFaultHook hook) {
    faultHook = hook;
}

bool FileReplacement::begin(const std::string& hostPath, std::string_view name) {
    if (hostPath.empty() || hostPath.back() == '/')
        return false;
    hostPath_ = hostPath;
    name_ = std::string(name);
    const std::string folder = parentFolderOf(hostPath);
    if (innermostBatch == nullptr || innermostBatch->firstWriteInto(folder))
        removeAbandonedTemporaries(folder);
    fd_ = createTemporaryBeside(hostPath, tempPath_);
    return fd_ >= 0;
}

void FileReplacement::write(const char* data, std::size_t size) {
    if (fd_ >= 0 && !failed_ && !writeAll(fd_, data, size))
        failed_ = true; // reported when committing
}

// Keeps the permission bits of a regular file being replaced; a symbolic link in its place
// is replaced itself, so the new file gets the usual mode. A folder is never replaced.
bool FileReplacement::takeOverOldMode() {
    struct stat old;
    if (::lstat(hostPath_.c_str(), &old) != 0)
        return true;
    if (S_ISDIR(old.st_mode))
        return false;
    return !S_ISREG(old.st_mode) || ::fchmod(fd_, old.st_mode & 07777) == 0;
}

bool FileReplacement::commit(std::string_view last) {
    if (fd_ < 0)
        return false;
    if (failed_ || !takeOverOldMode())
        return fail();
    const std::size_t half = last.size() / 2;
    if (!writeAll(fd_, last.data(), half))
        return fail();
    if (!stepAllowed("write", hostPath_) || !writeAll(fd_, last.data() + half, last.size() - half))
        return fail();
    if (innermostBatch != nullptr) {
        innermostBatch->add(fd_, hostPath_, tempPath_, name_);
        fd_ = -1;
        return true;
    }
    // The bytes reach the disk before the new file takes the old one's place: whenever a
    // crash comes, the name holds the old file or the whole new one.
    if (!stepAllowed("sync", hostPath_) || ::fsync(fd_) != 0)
        return fail();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || !stepAllowed("rename", hostPath_) ||
        ::rename(tempPath_.c_str(), hostPath_.c_str()) != 0) {
        ::unlink(tempPath_.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself durable.
    syncFolderOf(hostPath_);
    return true;
}

void FileReplacement::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(tempPath_.c_str());
        fd_ = -1;
    }
}

bool FileReplacement::fail() {
    abandon();
    return false;
}

// A file written and on its way to the disk, under its temporary name until the commit.
// The names are relative to its folder, which stays open, so that a change of the working
// directory before the commit does not matter.
struct WriteBatch::Waiting {
    int fd;
    std::size_t folder;   // in folders_
    std::string hostPath; // as the writer gave it, for the test seam
    std::string name;     // the name it replaces in its folder
    std::string tempName;
    std::string reportName;
    std::size_t order;
};

struct WriteBatch::Folder {
    dev_t device;
    ino_t inode;
    int fd;
    bool renamedInto;
};

struct WriteBatch::SweptFolder {
    dev_t device;
    ino_t inode;
};

bool WriteBatch::firstWriteInto(const std::string& folderPath) {
    struct stat info;
    if (::stat(folderPath.c_str(), &info) != 0)
        return true;
    for (const SweptFolder& folder : swept_) {
        if (folder.device == info.st_dev && folder.inode == info.st_ino)
            return false;
    }
    swept_.push_back({info.st_dev, info.st_ino});
    return true;
}

WriteBatch::WriteBatch() : outer_(innermostBatch) {
    innermostBatch = this;
}

WriteBatch::~WriteBatch() {
    flushWaiting();
    innermostBatch = outer_;
}

std::vector<WriteBatch::Failure> WriteBatch::commit() {
    flushWaiting();
    std::vector<Failure> failures = std::move(failures_);
    failures_.clear();
    std::sort(failures.begin(), failures.end(),
              [](const Failure& a, const Failure& b) { return a.order < b.order; });
    return failures;
}

void WriteBatch::add(int fd, const std::string& hostPath, const std::string& tempPath,
                     const std::string& name) {
    const std::size_t order = handedIn_++;
    // Open the folder once for all its files; one that cannot be opened still takes the
    // file, under the path it has now.
    struct stat info;
    const std::string folderPath = parentFolderOf(hostPath);
    std::size_t folder = folders_.size();
    if (::stat(folderPath.c_str(), &info) == 0) {
        for (std::size_t i = 0; i < folders_.size(); ++i) {
            if (folders_[i].device == info.st_dev && folders_[i].inode == info.st_ino)
                folder = i;
        }
    }
    if (folder == folders_.size()) {
        const int folderFd = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0 || ::fstat(folderFd, &info) != 0) {
            // Without its folder the rename could not follow the file: it fails now, as a
            // file that cannot be written, and leaves no temporary file.
            if (folderFd >= 0)
                ::close(folderFd);
            ::close(fd);
            ::unlink(tempPath.c_str());
            failures_.push_back({order, name});
            return;
        }
        folders_.push_back({info.st_dev, info.st_ino, folderFd, false});
    }
#if defined(__linux__)
    // Starts the write-back now, so that the disk works while the next files are made.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    waiting_.push_back(
        {fd, folder, hostPath, lastComponent(hostPath), lastComponent(tempPath), name, order});
    if (waiting_.size() >= kMostWaiting)
        flushWaiting();
}

void WriteBatch::flushWaiting() {
    if (waiting_.empty() && folders_.empty())
        return;
    // The test seam is asked in order, on this thread; the flushes themselves run together.
    std::vector<char> flushed(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        flushed[i] = stepAllowed("sync", waiting_[i].hostPath);
    inParallel(waiting_.size(), [this, &flushed](std::size_t i) {
        if (flushed[i] && ::fsync(waiting_[i].fd) != 0)
            flushed[i] = 0;
    });
    // Only whole files are renamed, each over its old file, in the order they were written
    // (a file written twice ends with its second version).
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        const Waiting& file = waiting_[i];
        Folder& folder = folders_[file.folder];
        const bool closed = ::close(file.fd) == 0;
        if (flushed[i] && closed && stepAllowed("rename", file.hostPath) &&
            ::renameat(folder.fd, file.tempName.c_str(), folder.fd, file.name.c_str()) == 0) {
            folder.renamedInto = true;
            continue;
        }
        ::unlinkat(folder.fd, file.tempName.c_str(), 0);
        failures_.push_back({file.order, file.reportName});
    }
    waiting_.clear();
    // Flushing the folders makes the renames durable; it decides nothing about tearing.
    inParallel(folders_.size(), [this](std::size_t i) {
        if (folders_[i].renamedInto)
            ::fsync(folders_[i].fd);
    });
    for (const Folder& folder : folders_)
        ::close(folder.fd);
    folders_.clear();
}

const WriteBatch::Waiting* WriteBatch::find(const std::string& hostPath) const {
    if (waiting_.empty())
        return nullptr;
    struct stat info;
    if (::stat(parentFolderOf(hostPath).c_str(), &info) != 0)
        return nullptr;
    const std::string name = lastComponent(hostPath);
    auto inFolder = [&](const Waiting& file) {
        const Folder& folder = folders_[file.folder];
        return folder.device == info.st_dev && folder.inode == info.st_ino;
    };
    // The newest version of the name; one that differs in case only while nothing of
    // this exact name is on disk, as the folder would match it once renamed.
    for (auto file = waiting_.rbegin(); file != waiting_.rend(); ++file) {
        if (file->name == name && inFolder(*file))
            return &*file;
    }
    struct stat onDisk;
    if (::lstat(hostPath.c_str(), &onDisk) == 0)
        return nullptr;
    for (auto file = waiting_.rbegin(); file != waiting_.rend(); ++file) {
        if (equalsIgnoringAsciiCase(file->name, name) && inFolder(*file))
            return &*file;
    }
    return nullptr;
}

std::optional<std::string> waitingName(const std::string& hostPath) {
    for (const WriteBatch* batch = innermostBatch; batch != nullptr; batch = batch->outer_) {
        if (const WriteBatch::Waiting* file = batch->find(hostPath))
            return file->name;
    }
    return std::nullopt;
}

bool readWaitingBytes(const std::string& hostPath, std::string& bytes) {
    for (const WriteBatch* batch = innermostBatch; batch != nullptr; batch = batch->outer_) {
        const WriteBatch::Waiting* file = batch->find(hostPath);
        if (file == nullptr)
            continue;
        struct stat info;
        if (::fstat(file->fd, &info) != 0)
            return false;
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::pread(file->fd, bytes.data() + filled, bytes.size() - filled,
                                        static_cast<off_t>(filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            filled += static_cast<std::size_t>(got);
        }
        return true;
    }
    return false;
}

bool anyFileWaiting() {
    for (const WriteBatch* batch = innermostBatch; batch != nullptr; batch = batch->outer_) {
        if (!batch->waiting_.empty())
            return true;
    }
    return false;
}

bool writeFileAtomically(const std::string& hostPath, std::string_view bytes) {
    FileReplacement replacement;
    return replacement.begin(hostPath, lastComponent(hostPath)) && replacement.commit(bytes);
}

} // namespace velmora
