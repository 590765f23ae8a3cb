/*
 * Edits one advance of a rule set: its numbers, branch, flags and prerequisites, beside a list of
 * the records that depend on it. Plain values travel through the bindings made in bindFields,
 * while showOwnFields and storeOwnFields carry the list boxes. Changes to the prerequisites stay
 * in the list box until they are stored as identifiers; references are then resolved again and
 * total costs recomputed. Jumps to other records go through goToRecord, and a choice in the tech
 * tree arrives as a posted message.
 */
#include "editor/advance_page.h"

#include "ui/windows1252.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVariant>
#include <algorithm>

namespace velmora {

namespace {

std::string advanceIdTaken(const std::string& id) {
    return "Sorry, the advance ID \"" + id + "\" already exists";
}
std::string advanceIconTaken(const std::string& id) {
    return "Sorry, the icon ID \"" + id + "\" already exists";
}

} // namespace

const PageKind kAdvancePageKind = {
    CAdvancePage::kDialogId, "No such advance!", advanceIdTaken, advanceIconTaken, "ADVANCE_NEW_",
    "New Advance",           "ICON_ADVANCE",     "ICON_ADVANCE", "advance",
};

// The order here is also the order in which storeOwnFields writes a record's flags, so moving a
// row changes the stored order.
const std::array<CAdvancePage::FlagBox, 11> CAdvancePage::kFlagBoxes = {{
    {"ALLOWS_ALIEN_LIFE", 1021},
    {"ALLOWS_CAPITALIZATION", 1015},
    {"ALLOWS_DEEP_OCEAN", 1017},
    {"ALLOWS_INFRASTRUCTURE", 1014},
    {"ALLOWS_MAGLEV", 1022},
    {"NO_INDEX", 1024},
    {"ALLOWS_NUKE", 1018},
    {"ALLOWS_RAILROADS", 1016},
    {"ALLOWS_ROADS", 1012},
    {"ALLOWS_TRANSFORM", 1013},
    {"ALLOWS_TUNNELS", 1023},
}};

CAdvancePage::CAdvancePage(EditorSession& session)
    : KindPage(session, session.ruleSet.advances, kAdvancePageKind),
      tree_(*this, session.ruleSet.advances, [this] { return currentRecord(); }) {
    bindFields();
    children().add(tree_);
    // The branch box's dropDown signal is enough to mark the page modified, whether or not another
    // branch is then picked.
    connect(this, &TemplateWidget::dropDown, this, [this](int id) {
        if (id == kBranch)
            markModified();
    });
}

namespace {

bool hasFlag(const RuleRecord& record, const char* flag) {
    return std::any_of(record.flags.begin(), record.flags.end(),
                       [&](const FlagEntry& entry) { return entry.name == flag; });
}

} // namespace

void CAdvancePage::bindFields() {
    const AdvanceList& advances = ruleSet().advances;
    fields()
        .integer(kAgeIndex, &AdvanceRecord::ageIndex)
        .integer(kPowerPoints, &AdvanceRecord::powerPoints)
        .integer(kCost, &AdvanceRecord::cost)
        .add<int>(kTotalCost, ui::FieldKind::Int,
                  [](const AdvanceRecord& r) { return r.totalCost; })
        // Stored only when the user changed the box, so a key the table does not know
        // survives an Apply; typed text that names no branch clears it.
        .add<std::string>(
            kBranch, ui::FieldKind::Text,
            [](const AdvanceRecord& r) { return r.branch ? r.branch->displayName : std::string(); },
            [&advances](AdvanceRecord& r, const std::string& text) {
                // The pointer and the key are set together, so they never disagree after a store:
                // no match leaves a null branch and an empty key.
                r.branch = advances.findBranch(text, false);
                r.branchKey = r.branch ? r.branch->key : std::string();
            })
        .integer(kPollutionProduction, &AdvanceRecord::pollutionProductionModifier)
        .integer(kPollutionSize, &AdvanceRecord::pollutionSizeModifier);
    for (const FlagBox& box : kFlagBoxes)
        fields().add<bool>(
            box.id, ui::FieldKind::Check,
            [flag = box.flag](const AdvanceRecord& r) { return hasFlag(r, flag); },
            [flag = box.flag](AdvanceRecord& r, const bool& on) {
                // Switching on appends without looking for an existing entry, while switching off
                // removes every entry of that name. storeOwnFields later reduces repeats to one.
                if (on)
                    r.flags.emplace_back(flag);
                else
                    std::erase_if(r.flags, [&](const FlagEntry& e) { return e.name == flag; });
            });
}

// The prerequisites have their own list box on this page; the other reference fields keep the base
// page's controls.
int CAdvancePage::fieldControl(RefField field) const {
    return field == RefField::Prerequisites ? kRequires : KindPage::fieldControl(field);
}

void CAdvancePage::onControlClicked(int id) {
    switch (id) {
    case kRequiresAdd:
        addRequirement();
        return;
    case kRequiresDelete:
        removeRequirement();
        return;
    case kRequiresGo:
        goToRequirement();
        return;
    case kAllowsGo:
        goToAllowed();
        return;
    case kTechTree:
        children().toggle(tree_);
        return;
    default:
        break;
    }
}

void CAdvancePage::onControlDoubleClicked(int id) {
    if (id == kRequires)
        goToRequirement();
    else if (id == kAllows)
        goToAllowed();
}

// Builds a row for the allows list and tags it with its kind. An identifier present in both
// advances and units gets " (A)", because advances are searched first; one found in no list gets
// no tag.
QListWidgetItem* CAdvancePage::allowsEntry(const RuleRecord& dependent) {
    RuleSet& rules = ruleSet();
    const std::string_view id = dependent.identifier();
    // The kind is that of the first list holding the identifier, in this order.
    const std::pair<RecordList*, const char*> kinds[] = {
        {&rules.advances, " (A)"},     {&rules.governments, " (G)"}, {&rules.wonders, " (W)"},
        {&rules.improvements, " (I)"}, {&rules.terrain, " (T)"},     {&rules.units, " (U)"},
    };
    QListWidgetItem* entry = recordItem(dependent);
    for (const auto& [list, suffix] : kinds) {
        if (list->findRecordByName(id, true)) {
            entry->setText(entry->text() + QLatin1String(suffix));
            break;
        }
    }
    return entry;
}

void CAdvancePage::showOwnFields() {
    AdvanceRecord& record = this->record();
    QListWidget* allows = listBox(kAllows);
    allows->clear();
    for (const RuleRecord* dependent : record.dependents)
        if (dependent)
            allows->addItem(allowsEntry(*dependent));

    QListWidget* requiredList = listBox(kRequires);
    requiredList->clear();
    for (const AdvanceRecord* prerequisite : record.prerequisites)
        if (prerequisite)
            requiredList->addItem(recordItem(*prerequisite));
}

// The flags are read back from the record, not from the check boxes, so the setters bound in
// bindFields must have run before this.
void CAdvancePage::storeOwnFields() {
    AdvanceRecord& record = this->record();
    // The flags are the checked boxes in their fixed order; any other flag is dropped.
    std::vector<FlagEntry> flags;
    for (const FlagBox& box : kFlagBoxes)
        if (hasFlag(record, box.flag))
            flags.emplace_back(box.flag);
    record.flags = std::move(flags);

    QListWidget* requiredList = listBox(kRequires);
    PackedStringList ids;
    for (int i = 0; i < requiredList->count(); ++i) {
        const AdvanceRecord* found =
            itemAdvance(requiredList->item(i)->text(), requiredList->item(i)->data(Qt::UserRole));
        // A row that matches no advance still adds an empty identifier, keeping one entry per row
        // in the order shown.
        ids.push_back(found ? found->identifier() : std::string_view());
    }
    record.prerequisiteIds = std::move(ids);
}

void CAdvancePage::afterStore() {
    // Every reference of the rule set is resolved again from the identifiers.
    ruleSet().unlinkReferences();
    ruleSet().validateReferences();
}

void CAdvancePage::afterApply() {
    // Costs are recomputed for the whole list, not just this record. The total cost field has a
    // getter but no setter, so the page never stores a typed total.
    ruleSet().advances.computeTotalCosts();
}

void CAdvancePage::addRequirement() {
    const QString text = controlText(kRequiresName);
    if (text.isEmpty())
        return;
    QListWidget* requiredList = listBox(kRequires);
    int row = 0;
    // Finds the place that keeps the list sorted without regard to case. Equal names are passed
    // over, so adding "alphabet" to Alphabet, Bronze puts it at row 1; a repeated name is
    // accepted.
    while (row < requiredList->count() &&
           QString::compare(requiredList->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
        ++row;
    // The new row has text but no user data, so later lookups have only the typed name to go by.
    // Whether it names an advance is not checked here.
    requiredList->insertItem(row, text);
    {
        // The guard covers just the clearing of the name box and ends before markModified is
        // called.
        FillGuard guard(*this);
        setControlText(kRequiresName, QString());
    }
    markModified();
    // Ready for the next name, whether Add was clicked or Enter pressed in the box.
    lineEdit(kRequiresName)->setFocus(Qt::OtherFocusReason);
    lineEdit(kRequiresName)->selectAll();
}

void CAdvancePage::removeRequirement() {
    QListWidget* requiredList = listBox(kRequires);
    QListWidgetItem* item = requiredList->currentItem();
    // A Qt list can have a current item that is not selected, so both are tested before a row is
    // acted on.
    if (!item || !item->isSelected())
        return;
    // takeItem hands ownership of the row to the caller, which must delete it. The record keeps
    // its prerequisite until the page is stored.
    delete requiredList->takeItem(requiredList->row(item));
    markModified();
}

void CAdvancePage::goToRequirement() {
    QListWidget* requiredList = listBox(kRequires);
    QListWidgetItem* item = requiredList->currentItem();
    if (!item || !item->isSelected())
        return;
    if (AdvanceRecord* target = itemAdvance(item->text(), item->data(Qt::UserRole)))
        goToRecord(*this, *target);
}

// Finds the record from the row's data alone, passing an empty text. A list without a match or
// without a page is passed over; false tells goToAllowed to work from the row's text instead.
bool CAdvancePage::goToShownDependent(const QVariant& data) {
    RuleSet& rules = ruleSet();
    RecordList* const lists[] = {&rules.advances,     &rules.units,   &rules.governments,
                                 &rules.improvements, &rules.wonders, &rules.terrain};
    for (RecordList* list : lists) {
        RuleRecord* record = itemRecord(*list, QString(), data);
        RecordPage* page = record ? pageFor(*list) : nullptr;
        if (page) {
            goToRecord(*page, *record);
            return true;
        }
    }
    return false;
}

void CAdvancePage::goToAllowed() {
    QListWidget* allows = listBox(kAllows);
    QListWidgetItem* item = allows->currentItem();
    if (!item || !item->isSelected())
        return;
    if (goToShownDependent(item->data(Qt::UserRole)))
        return;
    QString text = item->text();
    // The text is split back into tag and name: "Phalanx (U)" gives the tag "(U)" and leaves
    // "Phalanx" with two blanks, which the loop cuts off.
    const QString tag = text.right(3);
    text.replace(tag, QStringLiteral(" "));
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    std::string name;
    if (!itemBytes(text, name))
        return;

    RuleSet& rules = ruleSet();
    const std::pair<RecordList*, const char*> kinds[] = {
        {&rules.units, "(U)"},   {&rules.governments, "(G)"}, {&rules.improvements, "(I)"},
        {&rules.wonders, "(W)"}, {&rules.terrain, "(T)"},
    };
    // The tag selects a single list, so the order of the table does not matter here, unlike in
    // allowsEntry.
    for (const auto& [list, kindTag] : kinds) {
        if (tag != QLatin1String(kindTag))
            continue;
        RecordPage* page = pageFor(*list);
        RuleRecord* target = list->findRecordByName(name, false);
        if (page && target) {
            goToRecord(*page, *target);
            return;
        }
    }
    // Rows tagged "(A)" end up here, since the table has no entry for advances. So do rows whose
    // tagged list gave no page or no record.
    if (AdvanceRecord* target = rules.advances.find(name, false))
        goToRecord(*this, *target);
}

void CAdvancePage::onPostedMessage(int message, int parameter) {
    if (message == ui::kTechTreeChosen)
        showChosenAdvance();
    else
        KindPage::onPostedMessage(message, parameter);
}

void CAdvancePage::showChosenAdvance() {
    AdvanceRecord* chosen = tree_.takeChosen();
    if (!chosen)
        return;
    // With a page already in front, the jump goes the same way as from the lists.
    if (children().pageInFront()) {
        goToRecord(*this, *chosen);
        return;
    }
    // Brought to the front on that advance; leaving the page in front settles its edits.
    RuleRecord* previous = currentRecord();
    // The record is set before the page is activated, so the page comes up on the chosen advance.
    // If activation is refused, the previous record is put back and the page stays as it was.
    setCurrentRecord(chosen);
    if (!sheet()->setActivePage(this))
        setCurrentRecord(previous);
}

} // namespace velmora
