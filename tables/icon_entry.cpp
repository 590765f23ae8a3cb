#include "tables/icon_entry.h"

#include "platform/text_file.h"

#include <algorithm>

namespace velmora {

IconEntry::IconEntry(std::string_view id, std::span<const std::string, SlotCount> names) {
    assign(id, names);
}

IconEntry::IconEntry(const IconEntry& other)
    : idAndNames_(other.idAndNames_),
      texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr) {}

IconEntry& IconEntry::operator=(const IconEntry& other) {
    if (this != &other)
        *this = IconEntry(other);
    return *this;
}

void IconEntry::setId(std::string_view id) {
    idAndNames_.set(IdText, id);
}

std::string_view IconEntry::fileName(Slot s) const {
    return idAndNames_[static_cast<std::size_t>(s)];
}

void IconEntry::setFileName(Slot s, std::string_view name) {
    idAndNames_.set(static_cast<std::size_t>(s), name);
}

void IconEntry::setFileNames(std::span<const std::string, SlotCount> names) {
    assign(id(), names);
}

// id may view the identifier held now: the texts are joined anew before they replace it.
void IconEntry::assign(std::string_view id, std::span<const std::string, SlotCount> names) {
    std::array<std::string_view, SlotCount + 1> texts;
    std::copy(names.begin(), names.end(), texts.begin());
    texts[IdText] = id;
    idAndNames_.assign(texts);
}

std::string_view IconEntry::libraryText(Slot s) const {
    return untouched(s) ? std::string_view() : std::string_view(*(*texts_)[s]);
}

void IconEntry::setLibraryText(Slot s, std::string text) {
    if (!texts_)
        texts_ = std::make_unique<Texts>();
    (*texts_)[s] = std::move(text);
}

void IconEntry::forgetLibraryText(Slot s) {
    if (texts_)
        (*texts_)[s].reset();
}

bool IconEntry::isTextSlot(Slot s) {
    switch (s) {
    case GameplayText:
    case HistoricalText:
    case LeftText:
    case RightText:
    case ProductionText:
        return true;
    default:
        return false;
    }
}

const char* IconEntry::slotLabel(Slot s) {
    switch (s) {
    case StillImage:
        return "GL Still Image [.tga]";
    case RotatingImage:
        return "GL Rotating Image [.avi]";
    case GameplayText:
        return "GL Gameplay Section Text";
    case HistoricalText:
        return "GL Historical Section Text";
    case LeftText:
        return "GL Left Window Text";
    case RightText:
        return "GL Right Window Text";
    case Icon:
        return "Icon [.tga]";
    case ProductionText:
        return "Production Tab Text";
    default:
        return "";
    }
}

void loadLibraryText(IconEntry& entry, IconEntry::Slot slot, GamePaths& paths, Messages& messages) {
    // A name from an icon file must not reach outside the Great Library folder. The
    // refusal says why nothing is loaded; promising a new file would be wrong, since the
    // writer refuses the name too.
    const std::string fileName(entry.fileName(slot));
    if (!paths.admitFileName(fileName, messages))
        return;
    TextFile file;
    if (!file.openForReading(paths.libraryReadFolder() + "\\" + fileName)) {
        if (entry.untouched(slot))
            messages.show("A new file will be created");
        return;
    }
    if (!entry.untouched(slot))
        return; // an edited or already loaded text is kept, not reread
    std::string text;
    std::string line;
    while (file.readLine(line)) {
        text += line;
        text += "\r\n";
    }
    entry.setLibraryText(slot, std::move(text));
}

} // namespace velmora
