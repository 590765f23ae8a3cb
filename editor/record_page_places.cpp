// The places of a record page: where the record shown is used (the Used by list), the
// jumps to a record with one of its fields in focus, and Delete's question for a record
// that is used.

#include "editor/record_page.h"
#include "editor/used_by_list.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>

namespace velmora {

using namespace pageid;

int RecordPage::fieldControl(RefField field) const {
    int id = -1;
    switch (field) {
    case RefField::Identifier:
        id = kIdentifier;
        break;
    case RefField::Name:
        id = kName;
        break;
    case RefField::Icon:
        id = kIconId;
        break;
    case RefField::Enabling:
        id = kEnabling;
        break;
    case RefField::Obsolete:
        id = kObsolete;
        break;
    case RefField::Flags:
        id = kFlagsText; // the flags as text: what an unknown flag or sound is mended in
        break;
    default:
        break;
    }
    return control(id) ? id : -1;
}

void RecordPage::showUsedBy() {
    QListWidget* list = listBox(usedby::kList);
    if (!list)
        return;
    FillGuard guard(*this);
    if (current_)
        showUses(*list, session_->references().usesOf(*current_));
    else
        list->clear();
    enableControl(usedby::kGo, list->count() > 0);
}

void RecordPage::goToUse() {
    QListWidget* list = listBox(usedby::kList);
    const std::optional<UsePlace> place = usePlace(list ? list->currentItem() : nullptr);
    if (!place || !isRecordKind(place->kind))
        return;
    RecordList& records = velmora::recordList(ruleSet(), place->kind);
    RecordPage* page = pageFor(records);
    for (const auto& record : records.records)
        if (record.get() == place->record && page)
            showPlace(*page, *record, place->field);
}

bool RecordPage::showPlace(RecordPage& page, RuleRecord& record, RefField field) {
    goToRecord(page, record);
    if (page.current_ != &record || !sheet() || sheet()->activePage() != &page)
        return false;
    page.focusField(field);
    return true;
}

void RecordPage::focusField(RefField field) {
    const int id = fieldControl(field);
    QWidget* target = id >= 0 ? control(id) : nullptr;
    if (!target || !target->isEnabled()) {
        focusFirstControl();
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
}

bool RecordPage::mayDeleteUsed() {
    // Counted afresh: a wrong count here is a wrong answer to a question about losing data.
    const std::size_t uses = ReferenceIndex(ruleSet()).usesOf(*current_).size();
    if (uses == 0)
        return true;
    const std::string places = uses == 1 ? "1 place" : std::to_string(uses) + " places";
    // A record without a display string is named by its identifier.
    const std::string_view name =
        current_->displayName().empty() ? current_->identifier() : current_->displayName();
    return messages().askRisky(std::string(name) + " is used in " + places + ". Delete it anyway?");
}

} // namespace velmora
