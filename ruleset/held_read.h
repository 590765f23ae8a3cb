#pragma once
// Reading a file the process cannot hold (one of gigabytes, or a zero-filled one left by
// a crash that reads as a single endless word) runs out of memory somewhere in its read.
// That stops the start or the load as a broken file does, with a message naming the
// file, instead of ending the program.

#include "core/messages.h"

#include <new>
#include <string>
#include <string_view>

namespace velmora {

// read's result, or false after "File too large to read: " + name was shown because
// read ran out of memory.
template <class Read>
bool readWithinMemory(Messages& messages, std::string_view name, Read&& read) {
    try {
        return static_cast<bool>(read());
    } catch (const std::bad_alloc&) {
        messages.show("File too large to read: " + std::string(name));
        return false;
    }
}

} // namespace velmora
