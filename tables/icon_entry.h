#pragma once
// One line of an icon file: an icon identifier with its eight file slots (Great Library
// images and texts, the small icon). The five text slots can hold an edited text.

#include "core/game_paths.h"
#include "core/messages.h"

#include <array>
#include <string>

namespace velmora {

// One file slot of an icon entry: the file name as read ("Null" when the line had none)
// and, for a Great Library text, its text once loaded or edited.
struct LibrarySlot {
    std::string fileName;
    std::string text;  // "\r\n" line ends, as loaded
    int untouched = 1; // 0 once text holds a loaded or edited text
};

struct IconEntry {
    enum Slot : int {
        StillImage = 0,
        RotatingImage,
        GameplayText,
        HistoricalText,
        LeftText,
        RightText,
        Icon,
        ProductionText,
        SlotCount
    };

    std::string id;
    // File order: still image, rotating image, gameplay, historical, left, right, icon,
    // production. Each slot's fileName is "Null" when the line had no name for it.
    std::array<LibrarySlot, SlotCount> slots;

    LibrarySlot& slot(Slot s) { return slots[s]; }
    const LibrarySlot& slot(Slot s) const { return slots[s]; }

    static bool isTextSlot(Slot s);
    static const char* slotLabel(Slot s); // "GL Still Image [.tga]", ...
};

// Loads a Great Library text into an untouched slot from the reading folder, each line
// followed by "\r\n"; "A new file will be created" when the file is missing.
void loadLibraryText(LibrarySlot& slot, GamePaths& paths, Messages& messages);

} // namespace velmora
