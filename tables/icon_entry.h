#pragma once
// One line of an icon file: an icon identifier with its eight file names (Great Library
// images and texts, the small icon). The five text slots can hold an edited text.
//
// A large rule set has thousands of icon entries, so an entry is kept small: the
// identifier and the eight names share one string, and the Great Library texts, which
// only the editor loads or edits, live in a block of their own made on first use.

#include "core/game_paths.h"
#include "core/messages.h"
#include "core/packed_strings.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

class IconEntry {
public:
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

    IconEntry() = default;
    // An entry as a line of an icon file has it: the identifier, then the eight names.
    IconEntry(std::string_view id, std::span<const std::string, SlotCount> names);
    IconEntry(const IconEntry& other);
    IconEntry& operator=(const IconEntry& other);
    IconEntry(IconEntry&&) noexcept = default;
    IconEntry& operator=(IconEntry&&) noexcept = default;
    ~IconEntry() = default;

    std::string_view id() const { return idAndNames_[IdText]; }
    void setId(std::string_view id);

    // A slot's file name as read: "Null" when the line had none, empty for a new entry.
    std::string_view fileName(Slot s) const;
    void setFileName(Slot s, std::string_view name);
    // All eight names at once, in file order (still image, rotating image, gameplay,
    // historical, left, right, icon, production), as a reader has them; the identifier
    // stays.
    void setFileNames(std::span<const std::string, SlotCount> names);

    // A slot is untouched until its Great Library text is loaded or edited; the writer
    // writes only the texts of touched slots.
    bool untouched(Slot s) const { return !texts_ || !(*texts_)[s]; }
    // The loaded or edited text ("\r\n" line ends, as loaded); empty while untouched.
    std::string_view libraryText(Slot s) const;
    // Takes text as the slot's loaded or edited text: the slot is touched from now on.
    void setLibraryText(Slot s, std::string text);
    // Makes the slot untouched again: its text is not written.
    void forgetLibraryText(Slot s);

    static bool isTextSlot(Slot s);
    static const char* slotLabel(Slot s); // "GL Still Image [.tga]", ...

private:
    using Texts = std::array<std::optional<std::string>, SlotCount>;

    // The slots' names in slot order, then the identifier.
    static constexpr std::size_t IdText = SlotCount;

    void assign(std::string_view id, std::span<const std::string, SlotCount> names);

    PackedStrings<SlotCount + 1> idAndNames_;
    std::unique_ptr<Texts> texts_; // null until a text is loaded or edited
};

// Loads a Great Library text into an untouched slot from the reading folder, each line
// followed by "\r\n"; "A new file will be created" when the file is missing.
void loadLibraryText(IconEntry& entry, IconEntry::Slot slot, GamePaths& paths, Messages& messages);

} // namespace velmora
