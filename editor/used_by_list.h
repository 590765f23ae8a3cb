#pragma once
// The "Used by" list of every record page: each place that names the record shown, from
// the reference index, one line each ("unit Warrior: enabling"). The list and its Go
// button are added to the right of every page's own template, so that the pages share
// one list and one behaviour.

#include "ruleset/reference_index.h"
#include "ui/dialog_template.h"

#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace velmora {

namespace usedby {
inline constexpr int kList = 1510;
inline constexpr int kGo = 1511;
} // namespace usedby

// The template of a record page with the Used by list at its right. It lives as long as
// the program, as a page needs its template for its own life.
const ui::DialogTemplate& withUsedBy(int pageTemplateId);

// Fills list with one line per place, in the order given.
void showUses(QListWidget& list, const std::vector<const Reference*>& uses);

// The place a line of the list stands for. The record is compared as an address only: it
// may be gone since the line was shown.
struct UsePlace {
    RefKind kind;
    const RuleRecord* record;
    RefField field;
};
std::optional<UsePlace> usePlace(const QListWidgetItem* item);

} // namespace velmora
