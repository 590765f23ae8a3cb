/*
 * Measures the address space in use, forks, and lets the child cap itself at that size plus the
 * allowance before it calls the body. The body's text comes back through a pipe and its result
 * through the exit status, which the parent sorts into exit, exception or signal. The limit is not
 * checked against memoryLimitsWork here, so callers ask that first.
 */
#include "tests/support/memory_limit.h"

#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_TEST_ASAN 1
#endif

namespace velmora::test {

namespace {

// The address space the process holds now, in bytes.
std::size_t addressSpace() {
    // The first number in statm is the total size in pages. If it cannot be read, zero is used and
    // extraBytes alone becomes the limit.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Shares the range of exit statuses with body's own results, so a body must not return 126.
constexpr int kThrew = 126;

void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
        if (got <= 0)
            return;
        written += static_cast<std::size_t>(got);
    }
}

} // namespace

bool memoryLimitsWork() {
#if defined(VELMORA_TEST_ASAN)
    return false;
#else
    return true;
#endif
}

LimitedRun runWithMemoryLimit(std::size_t extraBytes,
                              const std::function<int(std::string&)>& body) {
    LimitedRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return run;
    // Text still buffered here would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return run;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        const rlim_t bytes = addressSpace() + extraBytes;
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(125);
        std::string output;
        int status = kThrew;
        try {
            status = body(output);
        } catch (...) {
            // What an uncaught exception would have done: the child must not go on
            // running the test that forked it.
        }
        writeAll(pipeEnds[1], output);
        ::close(pipeEnds[1]);
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    // Reading to the end comes before waitpid: a child with more text than the pipe holds would
    // otherwise block in write while the parent waits for it.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return run;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kThrew) {
        run.threw = true;
    } else if (WIFEXITED(status)) {
        run.exited = true;
        run.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}

} // namespace velmora::test
