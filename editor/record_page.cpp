/*
 * Drives a property page that edits one record of a list at a time: showRecord copies current_
 * into the controls and storeRecord copies the controls back. The handlers set up in connectCommon
 * either mark the page modified or run an operation, and what they don't know goes to virtual
 * hooks. Stepping and creating settle pending edits first, then change current_ and call
 * showRecord. The enabled state of the Reset button doubles as the flag for pending edits. Child
 * windows are filled and stored along with the page through children_, and the advance boxes find
 * their records again through the address kept with each line.
 */
#include "editor/record_page.h"

#include "editor/icon_files_dialog.h"
#include "editor/used_by_list.h"
#include "ruleset/record_edits.h"
#include "ruleset/record_references.h"
#include "ui/windows1252.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QVariant>
#include <algorithm>

namespace velmora {

using namespace pageid;

QString shownText(std::string_view bytes) {
    return ui::decode1252(bytes);
}

bool itemBytes(const QString& item, std::string& bytes) {
    return ui::encode1252(item, bytes);
}

// The address is stored as a plain number, not as a pointer to follow. itemRecord turns it back
// into a record by comparing it with the records still in the list.
QVariant recordData(const RuleRecord& record) {
    return QVariant::fromValue(reinterpret_cast<quintptr>(&record));
}

QListWidgetItem* recordItem(const RuleRecord& record) {
    auto* item = new QListWidgetItem(shownText(record.displayName()));
    item->setData(Qt::UserRole, recordData(record));
    return item;
}

RuleRecord* itemRecord(RecordList& list, const QString& text, const QVariant& data) {
    if (data.isValid()) {
        // Compared as an address only: the record may be gone since the line was shown.
        const auto address = data.value<quintptr>();
        // A stored address is matched against the live records and is not dereferenced itself, so
        // a line whose record was deleted falls through to the search by name.
        for (const auto& record : list.records)
            if (reinterpret_cast<quintptr>(record.get()) == address)
                return record.get();
    }
    // Reached for typed text, which carries no data, and for lines whose record is gone. Text with
    // no Windows-1252 form gives null, as does a name that isn't found.
    std::string name;
    return itemBytes(text, name) ? list.findRecordByName(name, false) : nullptr;
}

// Session, list and kind are kept as addresses, so all three must outlive the page. Construction
// only picks the record; the controls are filled when the page is activated.
RecordPage::RecordPage(EditorSession& session, RecordList& list, const PageKind& kind)
    : PropertyPage(withUsedBy(kind.dialogId)), session_(&session), list_(&list), kind_(&kind) {
    connectCommon();
    resetToFirstRecord();
}

namespace {

// The first listed advance stands in an Enabling or Obsolete box left empty, as a hint
// rather than a value: Add of the unchanged box adds nothing, and its Go goes there.
void followFirstAdvance(QComboBox& combo) {
    // The lambda holds the combo by reference. The combo is also the context object of the
    // connections below, so Qt drops them when it is destroyed and the reference can't outlive it.
    const auto showFirst = [&combo] {
        if (QLineEdit* edit = combo.lineEdit())
            edit->setPlaceholderText(combo.count() > 0 ? combo.itemText(0) : QString());
    };
    // The model is fetched once, here. A combo given a different model later would no longer
    // refresh its hint.
    QAbstractItemModel* model = combo.model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &combo, showFirst);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &combo, showFirst);
    QObject::connect(model, &QAbstractItemModel::modelReset, &combo, showFirst);
}

} // namespace

void RecordPage::connectCommon() {
    // A page whose template lacks one of these boxes gets null and goes without the hint.
    for (int id : {kEnabling, kObsolete})
        if (QComboBox* combo = comboBox(id))
            followFirstAdvance(*combo);
    // The three common text boxes and the bound fields just mark the page. Other ids go to the
    // derived page, which decides for itself whether the change counts as an edit.
    connect(this, &TemplateWidget::changed, this, [this](int id) {
        if (id == kIdentifier || id == kName || id == kIconId || marksModified(id))
            markModified();
        else
            onControlChanged(id);
    });
    connect(this, &TemplateWidget::clicked, this, [this](int id) {
        if (marksModified(id)) {
            markModified(); // a bound check box or radio button
            return;
        }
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
        case usedby::kGo:
            goToUse();
            break;
        // Buttons that are not common to the pages end up here, so a derived page handles its own
        // in onControlClicked.
        default:
            onControlClicked(id);
            break;
        }
    });
    connect(this, &TemplateWidget::doubleClicked, this,
            [this](int id) { id == usedby::kList ? goToUse() : onControlDoubleClicked(id); });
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
    // Pages of other kinds may sit in the same sheet, so the cast filters them out. Lists are
    // compared by address, which means the argument must be the very list the page was built with.
    for (int i = 0; i < sheet()->pageCount(); ++i)
        if (auto* page = dynamic_cast<RecordPage*>(sheet()->page(i)); page && page->list_ == &list)
            return page;
    return nullptr;
}

AdvanceRecord* RecordPage::itemAdvance(const QString& text, const QVariant& data) {
    // The downcast holds because the search runs over the rule set's own advance list.
    return static_cast<AdvanceRecord*>(itemRecord(ruleSet().advances, text, data));
}

// Serves both directions, chosen by dx. The three texts are exchanged even without a record, so
// that showEmptyList can blank the boxes; bound fields need a record and are skipped.
void RecordPage::exchange(ui::DataExchange& dx) {
    dx.text(kIdentifier, idText_);
    dx.text(kName, nameText_);
    dx.text(kIconId, iconText_);
    if (!current_)
        return;
    if (dx.saving())
        pullBoundFields(dx);
    else
        showBoundFields(dx);
}

// Enabling Reset is more than cosmetic: settlePendingChanges reads that state to decide whether
// there is anything to ask about.
void RecordPage::markModified() {
    setModified(true);
    enableControl(kReset, true);
}

void RecordPage::clearModified() {
    setModified(false);
    enableControl(kReset, false);
}

void RecordPage::showEmptyList() {
    // Nothing to show or edit: only New, which makes the first record.
    for (const ui::ControlTemplate& control : dialogTemplate().controls) {
        // Controls that are already disabled are not recorded, so showRecord won't enable
        // something that was off for another reason. It also keeps a second call on an empty list
        // from adding ids twice.
        if (control.id < 0 || control.id == kNew || !isControlEnabled(control.id))
            continue;
        enableControl(control.id, false);
        disabledWhileEmpty_.push_back(control.id);
    }
    idText_.clear();
    nameText_.clear();
    iconText_.clear();
    ui::DataExchange dx(*this, false, messages());
    exchange(dx);
    children_.refill();
    showUsedBy();
}

void RecordPage::showRecord() {
    FillGuard guard(*this);
    if (!current_) {
        showEmptyList();
        return;
    }
    // These are enabled before the lines below set the icon and Delete buttons from the record.
    // Done afterwards, it would undo those decisions.
    for (int id : disabledWhileEmpty_)
        enableControl(id, true);
    disabledWhileEmpty_.clear();
    idText_ = current_->identifier();
    nameText_ = current_->displayName();
    iconText_ = current_->iconEntry ? std::string(current_->iconEntry->id()) : std::string();
    enableControl(kIconNew,
                  current_->iconEntry && list_->iconUsedOnce(current_->iconEntry->id()) == 0);
    showIconFilesState();
    showOwnFields();
    // Pages without such a list return empty refs from the default hook, and the box is left
    // alone.
    if (AdvanceRefs refs = enablingRefs(*current_); refs.resolved)
        showAdvanceCombo(kEnabling, refs.resolved);
    if (AdvanceRefs refs = obsoleteRefs(*current_); refs.resolved)
        showAdvanceCombo(kObsolete, refs.resolved);
    enableControl(kDelete, current_->loadedFromFile == 0);
    children_.refill();
    ui::DataExchange dx(*this, false, messages());
    exchange(dx);
    showUsedBy();
}

void RecordPage::showAdvanceCombo(int comboId, const std::vector<AdvanceRecord*>* advances) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    combo->clear();
    for (const AdvanceRecord* advance : *advances)
        if (advance)
            combo->addItem(shownText(advance->displayName()), recordData(*advance));
    // Qt puts the first item added to an empty editable combo into its edit box. Clearing the text
    // brings back the placeholder, so the hint isn't mistaken for a choice.
    combo->setEditText(QString());
}

bool RecordPage::storeRecord() {
    if (!current_)
        return true;
    if (!children_.pageInFront())
        return children_.storeEdits(); // its own controls are stale there
    // Reads the boxes into the text members and the bound values into the page. The record itself
    // is untouched until the name question below is answered, so a No there leaves it as it was.
    ui::DataExchange dx(*this, true, messages());
    exchange(dx);
    const bool complete = !dx.failed();
    if (!keepsNameApart())
        return false;

    // Identifier: another record's identifier is refused, the rest is still stored.
    if (idText_ != current_->identifier()) {
        RuleRecord* other = list_->findRecordByName(idText_, true);
        if (other && other != current_) {
            messages().show(kind_->idTaken(idText_));
        } else if (!other) {
            // References are renamed while the record still has its old identifier, which is
            // passed as a separate string so that later assignments can't alter it.
            renameReferences(ruleSet(), *list_, *current_, std::string(current_->identifier()),
                             idText_);
            if (current_->nameEntry)
                current_->nameEntry->setId(idText_);
            current_->id = idText_;
        }
    }
    // The display name is stored in the name entry. A record without one can't be renamed here, so
    // the typed text is replaced by the name it already shows.
    if (current_->nameEntry)
        current_->nameEntry->setValue(nameText_);
    else
        nameText_ = current_->displayName();

    const std::string_view ownIcon =
        current_->iconEntry ? current_->iconEntry->id() : std::string_view(current_->iconId);
    if (iconText_ != ownIcon) {
        auto taken = std::find_if(list_->icons.begin(), list_->icons.end(),
                                  [&](const auto& entry) { return entry->id() == iconText_; });
        if (taken != list_->icons.end()) {
            messages().show(kind_->iconTaken(iconText_));
        } else {
            // The entry itself stays: every record sharing it sees the new identifier.
            if (current_->iconEntry)
                current_->iconEntry->setId(iconText_);
            current_->iconId = iconText_;
        }
    }

    // Values pulled by exchange above are written only now, once the name question has passed.
    applyBoundFields();
    storeOwnFields();
    // Only the enabling list keeps back links: its advances record this record as a dependent,
    // while the obsolete list is stored without them.
    if (AdvanceRefs refs = enablingRefs(*current_); refs.resolved)
        storeAdvanceCombo(kEnabling, refs, true);
    if (AdvanceRefs refs = obsoleteRefs(*current_); refs.resolved)
        storeAdvanceCombo(kObsolete, refs, false);
    const bool childrenStored = children_.storeEdits();
    session_->changed = true;
    afterStore();
    // The results are combined at the end rather than returned early, so a refused text or child
    // window doesn't stop the other parts from being stored.
    return complete && childrenStored && ownFieldsAccepted();
}

bool RecordPage::keepsNameApart() {
    if (nameText_ == current_->displayName())
        return true; // names alike that came from the files are the modder's own business
    for (const auto& record : list_->records)
        if (record.get() != current_ && record->displayName() == nameText_)
            return messages().ask(std::string("Another ") + kind_->recordNoun +
                                  " is already named " + nameText_ + ". Keep both?");
    return true;
}

void RecordPage::storeAdvanceCombo(int comboId, AdvanceRefs refs, bool dependents) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    // Back links are removed from the old list before it is cleared, then added for the new one.
    // Going from A, B to B, C unlinks A and B, then links B and C. Clearing first would leave A
    // still naming this record.
    if (dependents)
        for (AdvanceRecord* advance : *refs.resolved)
            if (advance)
                advance->removeDependent(current_);
    refs.resolved->clear();
    // The identifiers follow the references, so a later re-resolution gives the same list.
    if (refs.ids)
        refs.ids->clear();
    for (int i = 0; i < combo->count(); ++i) {
        // Lines filled by showAdvanceCombo resolve by address; those added by the user have no
        // data and resolve by display name.
        AdvanceRecord* advance = itemAdvance(combo->itemText(i), combo->itemData(i));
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
    // After Yes, a failed onApply has already marked the page modified again, so returning here
    // keeps the edits and the Reset button. Both No and a successful Yes go on to drop what is
    // left.
    if (isControlEnabled(kReset) && messages().ask("Apply changes?")) {
        if (!onApply())
            return false;
    }
    children_.forgetEdits();
    clearModified();
    return true;
}

void RecordPage::onSetActive() {
    // Cleared before showing, because refill inside showRecord may mark the page again for a child
    // window that still holds edits of this record.
    clearModified();
    showRecord();
}

bool RecordPage::validate() {
    if (!current_)
        return true;
    // Saving here fills the page's own members, not the record, so a failed check changes nothing
    // in the rule set.
    ui::DataExchange dx(*this, true, messages());
    exchange(dx);
    return !dx.failed();
}

bool RecordPage::onKillActive() {
    // Text that can't be read keeps the page in front before the user is asked about applying it.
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
    // The windows must drop their edits first: refill keeps a window that holds edits of the same
    // record, and would leave the old text standing.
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
    // Wraps at both ends. With 3 records, previous from index 0 gives 2 and next from index 2
    // gives 0. An index of -1 also lands in range: previous gives 2, next gives 0.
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

void RecordPage::newRecord() {
    // Settled before the copy is made, so edits the user agrees to apply are already in the record
    // being copied.
    if (!settlePendingChanges())
        return;
    const NewRecordNames names{kind_->newIdPrefix, kind_->newName, kind_->newIconPrefix};
    // The qualifier is needed because the member function of the same name hides the free one. An
    // empty list has nothing to copy, so its first record is made separately.
    current_ = current_ ? &velmora::newRecord(ruleSet(), *list_, *current_, names)
                        : &newFirstRecord(ruleSet(), *list_, names);
    session_->changed = true;
    showRecord();
}

void RecordPage::deleteRecord() {
    // The question comes before the deletion, which may itself refuse. Once it succeeds current_
    // points to a record that is gone, so it must be reset before anything reads it.
    if (!current_ || !mayDeleteUsed() || !velmora::deleteRecord(ruleSet(), *list_, *current_))
        return;
    session_->changed = true;
    resetToFirstRecord();
    // The edits were those of the record that is gone.
    clearModified();
    // Read before showRecord, since Qt takes the focus away from a button when it is disabled.
    const bool focused = button(kDelete) && button(kDelete)->hasFocus();
    showRecord();
    // Delete is disabled now; the focus stays on the page rather than jumping past it.
    if (focused && isControlEnabled(kNew))
        control(kNew)->setFocus(Qt::OtherFocusReason);
}

void RecordPage::newIcon() {
    if (!current_ || !list_->newIcon(*current_, kind_->iconPrefix))
        return;
    session_->changed = true;
    // Only the icon box is refreshed, so other edits pending on the page stay.
    FillGuard guard(*this);
    iconText_ = current_->iconEntry->id();
    setControlText(kIconId, shownText(iconText_));
    enableControl(kIconNew, false);
}

void RecordPage::showIconFilesState() {
    const bool entry = current_ && current_->iconEntry;
    enableControl(kIconFiles, entry);
    if (QWidget* files = control(kIconFiles))
        files->setToolTip(entry ? QString()
                                : QStringLiteral("The icon ID names no entry of the icon file, "
                                                 "so there are no files to edit"));
}

void RecordPage::editIconFiles() {
    if (!current_ || !current_->iconEntry)
        return;
    CIconFilesDialog dialog(*session_, *current_->iconEntry, this);
    ui::runModal(dialog);
}

void RecordPage::goToAdvance(int fieldId) {
    QString text = controlText(fieldId);
    QVariant data; // a line of the combo's list still showing stands for its own advance
    if (QComboBox* combo = comboBox(fieldId); combo && text.isEmpty() && combo->count() > 0) {
        text = combo->itemText(0); // the hint an empty box shows
        data = combo->itemData(0);
    } else if (combo && combo->currentIndex() >= 0 &&
               combo->itemText(combo->currentIndex()) == text) {
        data = combo->itemData(combo->currentIndex());
    }
    AdvanceRecord* advance = itemAdvance(text, data);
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
    // Set before the switch, because activating a page shows its current_. If the page in front
    // won't be left, the target gets its earlier record back.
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
    // The text is added unchecked and without data. storeAdvanceCombo looks it up by display name
    // when the record is stored, and drops it if no advance matches.
    combo->addItem(text);
    markModified();
}

void RecordPage::removeAdvance(int comboId) {
    QComboBox* combo = comboBox(comboId);
    if (!combo)
        return;
    // The start of a name is enough, and the first match is taken: with "Bronze Working" listed,
    // typing "Bronze" removes it.
    int index = combo->findText(combo->currentText(), Qt::MatchStartsWith);
    if (index < 0) {
        messages().show("Not in list.");
        return;
    }
    FillGuard guard(*this);
    combo->removeItem(index);
    // After a removal Qt may show a neighbouring line in the box; clearing it brings back the
    // hint.
    combo->setEditText(QString());
    markModified();
}

} // namespace velmora
