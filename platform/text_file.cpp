#include "platform/text_file.h"

#include "platform/host_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

constexpr char ctrlZ = '\x1a';
// How much a file being written gathers from small writes before passing it on to disk.
constexpr std::size_t kWritePiece = std::size_t{64} << 10;

// Opens a regular file for reading: -1 when it cannot be opened or is anything else.
int openRegularFile(const std::string& hostPath, struct stat& info) {
    // O_NONBLOCK keeps a FIFO placed at the path from blocking the open; it is refused
    // below like anything else that is not a regular file.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to size bytes, retrying when a signal interrupts; -1 when the read failed.
ssize_t readSome(int fd, char* into, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd, into, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// Reads every byte of a regular file in one go (sized by fstat, so one or two reads).
bool readRegularFile(const std::string& hostPath, std::string& bytes) {
    struct stat info;
    int fd = openRegularFile(hostPath, info);
    if (fd < 0)
        return false;
    bytes.clear();
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    bytes.resize(capacity);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t got = readSome(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return true;
}

// Where the text of size bytes ends: at the first Ctrl-Z, if any.
std::size_t textEnd(const char* data, std::size_t size) {
    const void* stop = std::memchr(data, ctrlZ, size);
    return stop == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(stop) - data);
}

// Turns each "\r\n" of size bytes into "\n" in place (a lone "\r" stays) and returns the
// size left.
std::size_t joinLineEnds(char* data, std::size_t size) {
    const void* cr = std::memchr(data, '\r', size);
    if (cr == nullptr)
        return size;
    std::size_t in = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    std::size_t out = in;
#if defined(__SSE2__)
    const __m128i wantCr = _mm_set1_epi8('\r');
#endif
    while (in < size) {
        // data[in] is a "\r": it goes only when a "\n" follows.
        if (in + 1 < size && data[in + 1] == '\n')
            ++in;
        data[out++] = data[in++];
        // Then the run up to the next "\r" moves down, sixteen bytes at a time where the
        // machine can; out never passes in, so nothing unread is overwritten.
#if defined(__SSE2__)
        while (in + 16 <= size) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + in));
            const unsigned mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wantCr)));
            if (mask != 0) {
                const std::size_t run = static_cast<std::size_t>(__builtin_ctz(mask));
                std::memmove(data + out, data + in, run);
                in += run;
                out += run;
                break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + out), chunk);
            in += 16;
            out += 16;
        }
        if (in < size && data[in] == '\r')
            continue;
#endif
        while (in < size && data[in] != '\r')
            data[out++] = data[in++];
    }
    return out;
}

} // namespace

void toTextMode(std::string& bytes) {
    bytes.resize(joinLineEnds(bytes.data(), textEnd(bytes.data(), bytes.size())));
}

namespace {

// The host path a new file is written to, or nothing when its folder does not exist, the
// name is a folder, or the folder cannot be written.
std::optional<std::string> targetForWriting(std::string_view gamePath) {
    std::optional<std::string> host = resolveForCreate(gamePath);
    if (!host || host->empty() || host->back() == '/')
        return std::nullopt;
    // A link in the last place is replaced, whatever it points to; a real folder is not.
    struct stat info;
    if (::lstat(host->c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return std::nullopt;
    std::string folder = parentFolderOf(*host);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::nullopt;
    // A new file still waiting in a batch under another case is the one written again.
    if (anyFileWaiting()) {
        if (std::optional<std::string> name = waitingName(*host))
            *host = (host->find('/') == std::string::npos ? std::string() : folder + "/") + *name;
    }
    return host;
}

// The file's own name as the writer spelled it, for reporting a failure.
std::string_view nameInPath(std::string_view gamePath) {
    const std::size_t split = gamePath.find_last_of("\\/");
    return split == std::string_view::npos ? gamePath : gamePath.substr(split + 1);
}

// The bytes of the file at a game path: its new ones while it waits in a batch, else
// those on disk.
bool readCurrentBytes(std::string_view gamePath, std::string& bytes, std::string& hostPath) {
    std::optional<std::string> host = resolveExisting(gamePath);
    if (anyFileWaiting()) {
        std::optional<std::string> written = host ? host : resolveForCreate(gamePath);
        if (written && readWaitingBytes(*written, bytes)) {
            hostPath = std::move(*written);
            return true;
        }
    }
    if (!host || !readRegularFile(*host, bytes))
        return false;
    hostPath = std::move(*host);
    return true;
}

} // namespace

void appendDiskText(std::string& out, std::string_view text) {
    for (std::size_t newline = text.find('\n'); newline != std::string_view::npos;
         newline = text.find('\n')) {
        out += text.substr(0, newline);
        out += kLineEnd;
        text.remove_prefix(newline + 1);
    }
    out += text;
}

TextFile::TextFile() = default;

TextFile::TextFile(TextFile&& other) noexcept
    : mode_(other.mode_), hostPath_(std::move(other.hostPath_)),
      contents_(std::move(other.contents_)), readPos_(other.readPos_),
      replacement_(std::move(other.replacement_)) {
    other.mode_ = Mode::Closed;
    other.readPos_ = 0;
}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        close();
        mode_ = other.mode_;
        hostPath_ = std::move(other.hostPath_);
        contents_ = std::move(other.contents_);
        readPos_ = other.readPos_;
        replacement_ = std::move(other.replacement_);
        other.mode_ = Mode::Closed;
        other.readPos_ = 0;
    }
    return *this;
}

TextFile::~TextFile() {
    close();
}

bool TextFile::openForReading(std::string_view gamePath) {
    close();
    std::string bytes;
    std::string host;
    if (!readCurrentBytes(gamePath, bytes, host))
        return false;
    toTextMode(bytes);
    contents_ = std::move(bytes);
    hostPath_ = std::move(host);
    readPos_ = 0;
    mode_ = Mode::Reading;
    return true;
}

bool TextFile::create(std::string_view gamePath) {
    close();
    std::optional<std::string> host = targetForWriting(gamePath);
    if (!host)
        return false;
    startReplacement(std::move(*host), gamePath);
    return true;
}

bool TextFile::openForAppending(std::string_view gamePath) {
    std::string old;
    if (!openForRewriting(gamePath, old))
        return false;
    replacement_->write(old.data(), old.size());
    return true;
}

bool TextFile::openForRewriting(std::string_view gamePath, std::string& old) {
    close();
    old.clear();
    std::optional<std::string> host = targetForWriting(gamePath);
    if (!host)
        return false;
    struct stat info;
    if (anyFileWaiting() && readWaitingBytes(*host, old)) {
        // The version still waiting in a batch is the one appended to.
    } else if (::stat(host->c_str(), &info) == 0) {
        // Something is there: only a regular file's bytes can be kept.
        if (!S_ISREG(info.st_mode) || !readRegularFile(*host, old))
            return false;
    }
    startReplacement(std::move(*host), gamePath);
    return true;
}

void TextFile::startReplacement(std::string hostPath, std::string_view gamePath) {
    hostPath_ = std::move(hostPath);
    contents_.clear();
    readPos_ = 0;
    mode_ = Mode::Writing;
    // A temporary file that cannot be made fails the write when it is closed, like any
    // other failure on the way.
    replacement_ = std::make_unique<FileReplacement>();
    replacement_->begin(hostPath_, nameInPath(gamePath));
}

bool TextFile::readLine(std::string& line) {
    if (mode_ != Mode::Reading || readPos_ >= contents_.size())
        return false;
    std::size_t nl = contents_.find('\n', readPos_);
    if (nl == std::string::npos) {
        line.assign(contents_, readPos_, std::string::npos);
        readPos_ = contents_.size();
    } else {
        line.assign(contents_, readPos_, nl - readPos_);
        readPos_ = nl + 1;
    }
    return true;
}

std::string TextFile::readRest() {
    if (mode_ != Mode::Reading)
        return {};
    std::string rest;
    if (readPos_ == 0)
        rest = std::move(contents_);
    else if (readPos_ < contents_.size())
        rest = contents_.substr(readPos_);
    contents_.clear();
    readPos_ = 0;
    return rest;
}

void TextFile::writeBytes(std::string_view bytes) {
    if (mode_ != Mode::Writing)
        return;
    // Small writes are gathered; a large one goes straight on, after what was gathered.
    if (contents_.size() + bytes.size() < kWritePiece) {
        contents_ += bytes;
        return;
    }
    if (!contents_.empty()) {
        replacement_->write(contents_.data(), contents_.size());
        contents_.clear();
    }
    replacement_->write(bytes.data(), bytes.size());
}

void TextFile::writeGatheredBytes(std::string& bytes) {
    if (bytes.size() >= kWritePiece) {
        writeBytes(bytes);
        bytes.clear();
    }
}

bool TextFile::close() {
    bool ok = true;
    if (mode_ == Mode::Writing)
        ok = replacement_->commit(contents_);
    else if (mode_ == Mode::Closed)
        ok = false;
    replacement_.reset();
    mode_ = Mode::Closed;
    hostPath_.clear();
    contents_.clear();
    contents_.shrink_to_fit();
    readPos_ = 0;
    return ok;
}

bool readTextFile(std::string_view gamePath, std::string& text) {
    TextFile file;
    if (!file.openForReading(gamePath))
        return false;
    text = file.readRest();
    return true;
}

TextPieceReader::~TextPieceReader() {
    close();
}

bool TextPieceReader::open(std::string_view gamePath, std::size_t pieceBytes) {
    close();
    failed_ = false;
    pieceBytes_ = std::max<std::size_t>(pieceBytes, 1);
    std::optional<std::string> host = resolveExisting(gamePath);
    if (anyFileWaiting()) {
        std::optional<std::string> written = host ? host : resolveForCreate(gamePath);
        if (written && readWaitingBytes(*written, waiting_)) {
            toTextMode(waiting_);
            ended_ = false;
            return true;
        }
    }
    struct stat info;
    if (!host || (fd_ = openRegularFile(*host, info)) < 0)
        return false;
    ended_ = false;
    return true;
}

bool TextPieceReader::appendPiece(std::string& text) {
    if (ended_)
        return false;
    if (fd_ < 0) {
        text += waiting_;
        close();
        return true;
    }
    const std::size_t start = text.size();
    if (heldCr_)
        text += '\r';
    heldCr_ = false;
    const std::size_t fresh = text.size();
    text.resize(fresh + pieceBytes_);
    ssize_t got = readSome(fd_, text.data() + fresh, pieceBytes_);
    if (got < 0) {
        failed_ = true;
        got = 0;
    }
    const std::size_t kept = textEnd(text.data() + fresh, static_cast<std::size_t>(got));
    text.resize(fresh + kept);
    const bool lastPiece = got == 0 || kept < static_cast<std::size_t>(got);
    // A "\r" ending a piece is decided by the first byte of the next one.
    if (!lastPiece && text.size() > start && text.back() == '\r') {
        text.pop_back();
        heldCr_ = true;
    }
    text.resize(start + joinLineEnds(text.data() + start, text.size() - start));
    if (lastPiece)
        close();
    return true;
}

void TextPieceReader::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    waiting_.clear();
    waiting_.shrink_to_fit();
    heldCr_ = false;
    ended_ = true;
}

} // namespace velmora
