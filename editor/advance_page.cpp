#include "editor/advance_page.h"

#include "ui/windows1252.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVariant>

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
    : RecordPage(session, session.ruleSet.advances, kAdvancePageKind) {
    connect(this, &TemplateWidget::dropDown, this, [this](int id) {
        if (id == kBranch)
            markModified();
    });
}

void CAdvancePage::onControlChanged(int id) {
    switch (id) {
    case kAgeIndex:
    case kPowerPoints:
    case kCost:
    case kPollutionProduction:
    case kPollutionSize:
    case kBranch:
        markModified();
        break;
    default:
        break; // the Requires name box is not part of the record
    }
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
    default:
        break;
    }
    for (const FlagBox& box : kFlagBoxes)
        if (box.id == id)
            markModified();
}

void CAdvancePage::onControlDoubleClicked(int id) {
    if (id == kRequires)
        goToRequirement();
    else if (id == kAllows)
        goToAllowed();
}

QListWidgetItem* CAdvancePage::allowsEntry(const RuleRecord& dependent) {
    RuleSet& rules = ruleSet();
    const std::string& id = dependent.identifier();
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
    AdvanceRecord& record = advance();
    cost_ = record.cost;
    ageIndex_ = record.ageIndex;
    powerPoints_ = record.powerPoints;
    totalCost_ = record.totalCost;
    pollutionProduction_ = record.pollutionProductionModifier;
    pollutionSize_ = record.pollutionSizeModifier;
    branch_ = record.branch ? record.branch->displayName : std::string();
    branchShown_ = branch_;
    flags_.fill(false);
    for (const FlagEntry& flag : record.flags)
        for (std::size_t i = 0; i < kFlagBoxes.size(); ++i)
            if (flag.name == kFlagBoxes[i].flag)
                flags_[i] = true;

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

void CAdvancePage::exchangeOwnFields(ui::DataExchange& dx) {
    dx.integer(kAgeIndex, ageIndex_);
    dx.integer(kPowerPoints, powerPoints_);
    dx.integer(kCost, cost_);
    if (!dx.saving())
        dx.integer(kTotalCost, totalCost_); // shown only
    dx.text(kBranch, branch_);
    dx.integer(kPollutionProduction, pollutionProduction_);
    dx.integer(kPollutionSize, pollutionSize_);
    for (std::size_t i = 0; i < kFlagBoxes.size(); ++i)
        dx.check(kFlagBoxes[i].id, flags_[i]);
}

void CAdvancePage::storeOwnFields() {
    AdvanceRecord& record = advance();
    record.cost = cost_;
    record.ageIndex = ageIndex_;
    record.powerPoints = powerPoints_;
    record.pollutionProductionModifier = pollutionProduction_;
    record.pollutionSizeModifier = pollutionSize_;

    // A branch box the user left alone keeps the key the file had, known or not.
    if (branch_ != branchShown_) {
        record.branch = ruleSet().advances.findBranch(branch_, false);
        record.branchKey = record.branch ? record.branch->key : std::string();
    }

    record.flags.clear();
    for (std::size_t i = 0; i < kFlagBoxes.size(); ++i)
        if (flags_[i])
            record.flags.emplace_back(kFlagBoxes[i].flag);

    QListWidget* requiredList = listBox(kRequires);
    std::vector<std::string> ids;
    for (int i = 0; i < requiredList->count(); ++i) {
        const AdvanceRecord* found =
            itemAdvance(requiredList->item(i)->text(), requiredList->item(i)->data(Qt::UserRole));
        ids.push_back(found ? found->identifier() : std::string());
    }
    record.prerequisiteIds = std::move(ids);
}

void CAdvancePage::afterStore() {
    // Every reference of the rule set is resolved again from the identifiers.
    ruleSet().unlinkReferences();
    ruleSet().validateReferences();
}

void CAdvancePage::afterApply() {
    ruleSet().advances.computeTotalCosts();
}

std::unique_ptr<RuleRecord> CAdvancePage::makeRecord() {
    return std::make_unique<AdvanceRecord>();
}

void CAdvancePage::copyRecord(RuleRecord& to, const RuleRecord& from) {
    static_cast<AdvanceRecord&>(to).copyFrom(static_cast<const AdvanceRecord&>(from));
}

void CAdvancePage::newRecordExtras(RuleRecord& record) {
    auto& made = static_cast<AdvanceRecord&>(record);
    made.dependents.clear();
    made.powerPoints = ruleSet().advances.recordCount;
    // The copy requires what the original requires, so it is among their dependents.
    for (AdvanceRecord* prerequisite : made.prerequisites)
        if (prerequisite)
            prerequisite->addDependent(&made);
    ruleSet().advances.computeTotalCosts();
}

void CAdvancePage::addRequirement() {
    const QString text = controlText(kRequiresName);
    if (text.isEmpty())
        return;
    QListWidget* requiredList = listBox(kRequires);
    int row = 0;
    while (row < requiredList->count() &&
           QString::compare(requiredList->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
        ++row;
    requiredList->insertItem(row, text);
    {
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
    if (!item || !item->isSelected())
        return;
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
    if (AdvanceRecord* target = rules.advances.find(name, false))
        goToRecord(*this, *target);
}

} // namespace velmora
