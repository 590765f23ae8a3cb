#include "editor/advance_page.h"

#include "ui/windows1252.h"

#include <QKeyEvent>
#include <QListWidget>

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
    CAdvancePage::kDialogId, "No such advance!", advanceIdTaken, advanceIconTaken,
    "ADVANCE_NEW_",          "New Advance",      "ICON_ADVANCE", "ICON_ADVANCE",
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
    control(kRequiresName)->installEventFilter(this);
}

bool CAdvancePage::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the box of a name to add is Add: a modder typing a required advance means
    // to add it, not to close the sheet with OK.
    if (watched == control(kRequiresName) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addRequirement();
            return true;
        }
    }
    return RecordPage::eventFilter(watched, event);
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

QString CAdvancePage::allowsEntry(const RuleRecord& dependent) {
    RuleSet& rules = ruleSet();
    const std::string& id = dependent.identifier();
    // The kind is that of the first list holding the identifier, in this order.
    const std::pair<RecordList*, const char*> kinds[] = {
        {&rules.advances, " (A)"},     {&rules.governments, " (G)"}, {&rules.wonders, " (W)"},
        {&rules.improvements, " (I)"}, {&rules.terrain, " (T)"},     {&rules.units, " (U)"},
    };
    QString entry = shownText(dependent.displayName());
    for (const auto& [list, suffix] : kinds) {
        if (list->findRecordByName(id, true)) {
            entry += QLatin1String(suffix);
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
            requiredList->addItem(shownText(prerequisite->displayName()));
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
        std::string name;
        AdvanceRecord* found = nullptr;
        if (itemBytes(requiredList->item(i)->text(), name))
            found = ruleSet().advances.find(name, false);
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

void CAdvancePage::newRecordExtras(RuleRecord&) {
    // A new advance's dependents, power points and total costs are settled by the rule
    // set's newRecord, which the common New calls.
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
    std::string name;
    if (!itemBytes(item->text(), name))
        return;
    if (AdvanceRecord* target = ruleSet().advances.find(name, false))
        goToRecord(*this, *target);
}

void CAdvancePage::goToAllowed() {
    QListWidget* allows = listBox(kAllows);
    QListWidgetItem* item = allows->currentItem();
    if (!item || !item->isSelected())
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
