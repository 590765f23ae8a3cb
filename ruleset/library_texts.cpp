/*
 * Answers who else reads a given library text file and proposes a file name that nobody uses yet.
 * Both functions walk the icon entries of the rule set's record lists and compare names without
 * regard to ASCII case. The first looks at text slots only and reports people-readable names; the
 * second looks at every slot and at the disk too, since a new file must not collide with anything.
 */
#include "ruleset/library_texts.h"

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "tables/free_name.h"

namespace velmora {

std::vector<std::string> libraryTextSharers(RuleSet& rules, const IconEntry& entry,
                                            std::string_view fileName) {
    std::vector<std::string> sharers;
    // Without this, unused slots holding an empty name or "Null" would count as sharing a file.
    if (fileName.empty() || equalsIgnoringAsciiCase(fileName, "Null"))
        return sharers;
    for (RecordList* list : rules.recordLists()) {
        for (const std::unique_ptr<IconEntry>& other : list->icons) {
            // Compared by address, so entry must be the object the list owns, not a copy.
            if (other.get() == &entry)
                continue;
            // One flag for the whole entry, so naming the file in two text slots does not list its
            // records twice.
            bool names = false;
            for (int s = 0; s < IconEntry::SlotCount; ++s) {
                const auto slot = static_cast<IconEntry::Slot>(s);
                names = names || (IconEntry::isTextSlot(slot) &&
                                  equalsIgnoringAsciiCase(other->fileName(slot), fileName));
            }
            if (!names)
                continue;
            // An unchanged size after the loop means that no record is bound to this entry, so its
            // identifier stands in.
            const std::size_t before = sharers.size();
            for (const std::unique_ptr<RuleRecord>& record : list->records) {
                if (record && record->iconEntry == other.get())
                    sharers.emplace_back(record->displayName());
            }
            if (sharers.size() == before)
                sharers.emplace_back(other->id());
        }
    }
    return sharers;
}

std::string freeLibraryTextName(RuleSet& rules, const std::string& proposed) {
    GamePaths& paths = rules.paths();
    auto taken = [&](const std::string& name) {
        for (RecordList* list : rules.recordLists()) {
            for (const std::unique_ptr<IconEntry>& entry : list->icons) {
                for (int s = 0; s < IconEntry::SlotCount; ++s) {
                    if (equalsIgnoringAsciiCase(entry->fileName(static_cast<IconEntry::Slot>(s)),
                                                name))
                        return true;
                }
            }
        }
        // The read and write folders can differ, so a file in either one rules the name out.
        return entryExists(paths.libraryReadFolder() + "\\" + name) ||
               entryExists(paths.libraryWriteFolder() + "\\" + name);
    };
    return firstFreeFileName(proposed, taken);
}

} // namespace velmora
