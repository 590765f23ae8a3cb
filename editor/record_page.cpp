#include "editor/record_page.h"

#include "editor/icon_files_dialog.h"
#include "editor/record_references.h"
#include "platform/number_format.h"
#include "ui/windows1252.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <unordered_set>

namespace velmora {

using namespace pageid;

QString shownText(const std::string& bytes) {
    return ui::decode1252(bytes);
}

bool itemBytes(const QString& item, std::string& bytes) {
    return ui::encode1252(item, bytes);
}

RecordPage::RecordPage(EditorSession& session, RecordList& list, const PageKind& kind)
    : PropertyPage(kind.dialogId), session_(&session), list_(&list), kind_(&kind) {
    connectCommon();
    resetToFirstRecord();
}

void RecordPage::connectCommon() {
    connect(this, &TemplateWidget::changed, this, [this](int id) {
        if (id == kIdentifier || id == kName || id == kIconId)
            markModified();
        else
            onControlChanged(id);
    });
    connect(this, &TemplateWidget::clicked, this, [this](int id) {
        switch (id) {
        case kFind:
            findRecord();
            break;
        case kReset:
            onReset();
            break;
        case kNew:
            newRecord();
            break;
        case kDelete:
            deleteRecord();
            break;
        case kIconFiles:
            editIconFiles();
            break;
        case kIconNew:
            newIcon();
            break;
        case kEnablingGo:
            goToAdvance(kEnabling);
            break;
        case kObsoleteGo:
            goToAdvance(kObsolete);
            break;
        case kEnablingAdd:
            addAdvance(kEnabling);
            break;
        case kObsoleteAdd:
            addAdvance(kObsolete);
            break;
        case kEnablingDel:
            removeAdvance(kEnabling);
            break;
        case kObsoleteDel:
            removeAdvance(kObsolete);
            break;
        default:
            onControlClicked(id);
            break;
        }
    });
    connect(this, &TemplateWidget::doubleClicked, this,
            [this](int id) { onControlDoubleClicked(id); });
    connect(this, &TemplateWidget::spun, this, [this](int id, bool up) {
        if (id == kSpin)
            stepRecord(up);
    });
}

void RecordPage::resetToFirstRecord() {
    current_ = list_->records.empty() ? nullptr : list_->records.front().get();
}

RecordPage* RecordPage::pageFor(const RecordList& list) const {
    if (!sheet())
        return nullptr;
    for (int i = 0; i < sheet()->pageCount(); ++i)
        if (auto* page = dynamic_cast<RecordPage*>(sheet()->page(i)); page && page->list_ == &list)
            return page;
    return nullptr;
}

void RecordPage::exchange(ui::DataExchange& dx) {
    dx.text(kIdentifier, idText_);
    dx.text(kName, nameText_);
    dx.text(kIconId, iconText_);
    exchangeOwnFields(dx);
}

void RecordPage::markModified() {
    setModified(true);
    enableControl(kReset, true);
}

void RecordPage::clearModified() {
    setModified(false);
    enableControl(kReset, false);
}

void RecordPage::showRecord() {
    FillGuard guard(*this);
    const bool have = current_ != nullptr;
    for (int id : {kIdentifier, kName, kIconId, kFind, kNew, kIconFiles, kSpin})
        enableControl(id, have);
    if (!have) {
        idText_.clear();
        nameText_.clear();
        iconText_.clear();
        enableControl(kIconNew, false);
        enableControl(kDelete, false);
        ui::DataExchange dx(*this, false, messages());
        exchange(dx);
        children_.refill();
        return;
    }
    idText_ = current_->identifier();
    nameText_ = current_->displayName();
    iconText_ = current_->iconEntry ? current_->iconEntry->id : std::string();
    enableControl(kIconNew,
                  current_->iconEntry && list_->iconUsedOnce(current_->iconEntry->id) == 0);
    showOwnFields();
    if (AdvanceRefs refs = enablingRefs(*current_); refs.resolved)
        showAdvanceCombo(kEnabling, refs.resolved);
    if (AdvanceRefs refs = obsoleteRefs(*current_); refs.resolved)
        showAdvanceCombo(kObsolete, refs.resolved);
    enableControl(kDelete, current_->loadedFromFile == 0);
    children_.refill();
    ui::DataExchange dx(*this, false, messages());
    exchange(dx);
}

void RecordPage::showAdvanceCombo(int comboId, const std::vector<AdvanceRecord*>* advances) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    combo->clear();
    for (const AdvanceRecord* advance : *advances)
        if (advance)
            combo->addItem(shownText(advance->displayName()));
    combo->setEditText(QString());
}

bool RecordPage::storeRecord() {
    if (!current_)
        return true;
    if (!children_.pageInFront())
        return children_.storeEdits(); // its own controls are stale there
    ui::DataExchange dx(*this, true, messages());
    exchange(dx);
    const bool complete = !dx.failed();

    // Identifier: another record's identifier is refused, the rest is still stored.
    if (idText_ != current_->identifier()) {
        RuleRecord* other = list_->findRecordByName(idText_, true);
        if (other && other != current_) {
            messages().show(kind_->idTaken(idText_));
        } else if (!other) {
            if (auto* advance = dynamic_cast<AdvanceRecord*>(current_))
                renameAdvanceReferences(ruleSet(), *advance, advance->identifier(), idText_);
            if (current_->nameEntry)
                current_->nameEntry->id = idText_;
            current_->id = idText_;
        }
    }
    if (current_->nameEntry)
        current_->nameEntry->value = nameText_;
    else
        nameText_ = current_->displayName();

    const std::string ownIcon = current_->iconEntry ? current_->iconEntry->id : current_->iconId;
    if (iconText_ != ownIcon) {
        auto taken = std::find_if(list_->icons.begin(), list_->icons.end(),
                                  [&](const auto& entry) { return entry->id == iconText_; });
        if (taken != list_->icons.end()) {
            messages().show(kind_->iconTaken(iconText_));
        } else {
            // The entry itself stays: every record sharing it sees the new identifier.
            if (current_->iconEntry)
                current_->iconEntry->id = iconText_;
            current_->iconId = iconText_;
        }
    }

    storeOwnFields();
    if (AdvanceRefs refs = enablingRefs(*current_); refs.resolved)
        storeAdvanceCombo(kEnabling, refs, true);
    if (AdvanceRefs refs = obsoleteRefs(*current_); refs.resolved)
        storeAdvanceCombo(kObsolete, refs, false);
    const bool childrenStored = children_.storeEdits();
    session_->changed = true;
    afterStore();
    return complete && childrenStored;
}

void RecordPage::storeAdvanceCombo(int comboId, AdvanceRefs refs, bool dependents) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    if (dependents)
        for (AdvanceRecord* advance : *refs.resolved)
            if (advance)
                advance->removeDependent(current_);
    refs.resolved->clear();
    // The identifiers follow the references, so a later re-resolution gives the same list.
    if (refs.ids)
        refs.ids->clear();
    for (int i = 0; i < combo->count(); ++i) {
        std::string name;
        if (!itemBytes(combo->itemText(i), name))
            continue;
        AdvanceRecord* advance = ruleSet().advances.find(name, false);
        if (!advance)
            continue; // names that match no advance are dropped
        refs.resolved->push_back(advance);
        if (refs.ids)
            refs.ids->push_back(advance->identifier());
        if (dependents)
            advance->addDependent(current_);
    }
}

bool RecordPage::settlePendingChanges() {
    if (isControlEnabled(kReset) && messages().ask("Apply changes?")) {
        if (!onApply())
            return false;
    }
    children_.forgetEdits();
    clearModified();
    return true;
}

void RecordPage::onSetActive() {
    clearModified();
    showRecord();
}

bool RecordPage::validate() {
    if (!current_)
        return true;
    ui::DataExchange dx(*this, true, messages());
    exchange(dx);
    return !dx.failed();
}

bool RecordPage::onKillActive() {
    return validate() && settlePendingChanges();
}

bool RecordPage::onApply() {
    clearModified();
    const bool complete = storeRecord();
    afterApply();
    if (complete) {
        showRecord();
    } else {
        // What could not be stored stays in its box, and the page stays modified.
        markModified();
    }
    return complete;
}

void RecordPage::onReset() {
    children_.forgetEdits();
    showRecord();
    clearModified();
}

void RecordPage::onPostedMessage(int message, int parameter) {
    if (children_.handle(message, parameter))
        return;
    if (message == ui::kChildChanged)
        markModified();
}

void RecordPage::stepRecord(bool previous) {
    if (!current_ || !settlePendingChanges())
        return;
    const int count = list_->size();
    int index = list_->indexOf(current_);
    index = previous ? (index <= 0 ? count - 1 : index - 1) : (index + 1 >= count ? 0 : index + 1);
    current_ = list_->records[static_cast<std::size_t>(index)].get();
    showRecord();
}

void RecordPage::findRecord() {
    std::string name;
    RuleRecord* found = nullptr;
    if (itemBytes(controlText(kName), name))
        found = list_->findRecordByName(name, false);
    if (!found) {
        messages().show(kind_->findFailure);
        return;
    }
    // The name box doubles as the search box: what was typed there is not an edit.
    clearModified();
    current_ = found;
    showRecord();
}

std::string RecordPage::newIdentifier() const {
    std::unordered_set<std::string_view> used;
    for (const auto& record : list_->records)
        used.insert(record->identifier());
    for (int n = list_->recordCount;; ++n) {
        std::string id = kind_->newIdPrefix + formatInt(n);
        if (!used.count(id) || n == INT32_MAX)
            return id;
    }
}

void RecordPage::newRecord() {
    if (!current_ || !settlePendingChanges())
        return;
    list_->newNames.emplace_back();
    TableEntry* name = &list_->newNames.back();
    list_->icons.push_back(std::make_unique<IconEntry>());
    IconEntry* icon = list_->icons.back().get();
    ++list_->iconCount;

    std::unique_ptr<RuleRecord> record = makeRecord();
    record->nameEntry = name;
    record->iconEntry = icon;
    copyRecord(*record, *current_);
    // Identifiers left by deleted records may repeat recordCount: take the first free one.
    const std::string id = newIdentifier();
    ++list_->recordCount;
    name->id = id;
    name->value = kind_->newName;
    record->id = id;
    icon->id = makeIconId(*record, kind_->newIconPrefix);
    record->iconId = icon->id;
    current_ = record.get();
    list_->records.push_back(std::move(record));
    // After the record is in its list, so what the extras compute over the list counts it.
    newRecordExtras(*current_);
    session_->changed = true;
    showRecord();
}

void RecordPage::deleteRecord() {
    if (!current_ || current_->loadedFromFile != 0)
        return;
    RuleRecord* doomed = current_;
    deleteRecordExtras(*doomed);
    forgetRecord(ruleSet(), *doomed);
    list_->newNames.remove_if([&](const TableEntry& entry) { return &entry == doomed->nameEntry; });
    auto icon = std::find_if(list_->icons.begin(), list_->icons.end(),
                             [&](const auto& entry) { return entry.get() == doomed->iconEntry; });
    if (icon != list_->icons.end()) {
        list_->icons.erase(icon);
        --list_->iconCount;
    }
    auto it = std::find_if(list_->records.begin(), list_->records.end(),
                           [&](const auto& record) { return record.get() == doomed; });
    list_->records.erase(it);
    --list_->recordCount;
    session_->changed = true;
    resetToFirstRecord();
    // The edits were those of the record that is gone.
    clearModified();
    const bool focused = button(kDelete) && button(kDelete)->hasFocus();
    showRecord();
    // Delete is disabled now; the focus stays on the page rather than jumping past it.
    if (focused && isControlEnabled(kNew))
        control(kNew)->setFocus(Qt::OtherFocusReason);
}

void RecordPage::newIcon() {
    if (!current_ || !current_->iconEntry)
        return;
    list_->icons.push_back(std::make_unique<IconEntry>(*current_->iconEntry));
    ++list_->iconCount;
    current_->iconEntry = list_->icons.back().get();
    current_->iconEntry->id = makeIconId(*current_, kind_->iconPrefix);
    current_->iconId = current_->iconEntry->id;
    session_->changed = true;
    // Only the icon box is refreshed, so other edits pending on the page stay.
    FillGuard guard(*this);
    iconText_ = current_->iconEntry->id;
    setControlText(kIconId, shownText(iconText_));
    enableControl(kIconNew, false);
}

void RecordPage::editIconFiles() {
    if (!current_ || !current_->iconEntry)
        return;
    CIconFilesDialog dialog(*session_, *current_->iconEntry, this);
    ui::runModal(dialog);
}

void RecordPage::goToAdvance(int fieldId) {
    std::string name;
    AdvanceRecord* advance = nullptr;
    if (itemBytes(controlText(fieldId), name))
        advance = ruleSet().advances.find(name, false);
    RecordPage* page = pageFor(ruleSet().advances);
    if (!advance || !page) {
        messages().show("No such advance!");
        return;
    }
    goToRecord(*page, *advance);
}

void RecordPage::goToRecord(RecordPage& page, RuleRecord& record) {
    if (&page == this) {
        if (!settlePendingChanges())
            return;
        current_ = &record;
        showRecord();
        return;
    }
    RuleRecord* previous = page.current_;
    page.current_ = &record;
    if (!sheet() || !sheet()->setActivePage(&page))
        page.current_ = previous;
}

void RecordPage::addAdvance(int comboId) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;
    if (combo->findText(text, Qt::MatchStartsWith) >= 0) {
        messages().show("Advance already in list.");
        return;
    }
    FillGuard guard(*this);
    combo->addItem(text);
    markModified();
}

void RecordPage::removeAdvance(int comboId) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    int index = combo->findText(combo->currentText(), Qt::MatchStartsWith);
    if (index < 0) {
        messages().show("Not in list.");
        return;
    }
    FillGuard guard(*this);
    combo->removeItem(index);
    combo->setEditText(QString());
    markModified();
}

} // namespace velmora
