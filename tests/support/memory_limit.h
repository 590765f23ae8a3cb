#pragma once
// Runs a piece of a test in a child process whose address space is limited to what it
// holds now plus a given number of bytes, so that a test can show that work stays within
// memory that grows with the input, or that running out of memory is reported, never an
// abort. The sanitizers reserve their shadow memory up front and end the process on an
// allocation failure of their own accord, so there the limit cannot be set.

#include <cstddef>
#include <functional>
#include <string>

namespace velmora::test {

// Whether this build can run code under a memory limit.
bool memoryLimitsWork();

struct LimitedRun {
    bool exited = false; // ended through exit, with status
    int status = -1;
    int signal = 0;     // or the signal that ended it (an abort: SIGABRT)
    bool threw = false; // or body let an exception out
    std::string output; // what body wrote into its text
};

// Runs body in a forked child, allowed extraBytes more address space than the test holds
// when it starts; the child exits with body's result and hands its text back.
LimitedRun runWithMemoryLimit(std::size_t extraBytes, const std::function<int(std::string&)>& body);

} // namespace velmora::test
