#pragma once

#include <string>

namespace velmora {

// One identifier with its value: a display string, a sound file, an effect, a sprite.
struct TableEntry {
    TableEntry() = default;
    TableEntry(std::string identifier, std::string text)
        : id(std::move(identifier)), value(std::move(text)) {}

    std::string id = "new";
    std::string value = " ";
    int live = 1; // 0 only for a none-entry filled in by linkMedia and not really used
};

} // namespace velmora
