#include "tables/icon_entry.h"

#include "platform/text_file.h"

namespace velmora {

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

void loadLibraryText(LibrarySlot& slot, GamePaths& paths, Messages& messages) {
    // A name from an icon file must not reach outside the Great Library folder. The
    // refusal says why nothing is loaded; promising a new file would be wrong, since the
    // writer refuses the name too.
    if (!paths.admitFileName(slot.fileName, messages))
        return;
    TextFile file;
    if (!file.openForReading(paths.libraryReadFolder() + "\\" + slot.fileName)) {
        if (slot.untouched)
            messages.show("A new file will be created");
        return;
    }
    if (!slot.untouched)
        return; // an edited or already loaded text is kept, not reread
    slot.text.clear();
    std::string line;
    while (file.readLine(line)) {
        slot.text += line;
        slot.text += "\r\n";
    }
    slot.untouched = 0;
}

} // namespace velmora
