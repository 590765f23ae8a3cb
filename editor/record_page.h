#pragma once
// The behaviour every record page shares: one record of one list shown at a time,
// stepping with wrap-around, Find by display name, New as a copy, Delete of records made
// in this run, renaming the record and its icon, the icon's own copy and its Great Library
// files, the Enabling and Obsolete advance lists, jumps to other pages, and the modified
// state with its "Apply changes?" question. Each page adds its own fields.

#include "editor/editor_session.h"
#include "editor/page_kind.h"
#include "editor/record_page_children.h"
#include "ruleset/reference_fields.h"
#include "ui/binding.h"
#include "ui/data_exchange.h"
#include "ui/posted_message.h"
#include "ui/property_sheet.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QListWidgetItem;
class QVariant;

namespace velmora {

// Ids shared by every page.
namespace pageid {
inline constexpr int kIdentifier = 1003;
inline constexpr int kIconId = 1004;
inline constexpr int kName = 1029;
inline constexpr int kFind = 1030;
inline constexpr int kReset = 1037;
inline constexpr int kNew = 1038;
inline constexpr int kDelete = 1039;
inline constexpr int kSpin = 1040;
inline constexpr int kIconFiles = 1065;
inline constexpr int kIconNew = 1173;
inline constexpr int kEnabling = 1170;
inline constexpr int kEnablingGo = 1067;
inline constexpr int kEnablingAdd = 1069;
inline constexpr int kEnablingDel = 1070;
inline constexpr int kObsolete = 1058;
inline constexpr int kObsoleteGo = 1068;
inline constexpr int kObsoleteAdd = 1071;
inline constexpr int kObsoleteDel = 1072;
inline constexpr int kFlagsText = 1060;
} // namespace pageid

class RecordPage : public ui::PropertyPage, public ui::PostedMessageTarget {
    Q_OBJECT
public:
    RecordPage(EditorSession& session, RecordList& list, const PageKind& kind);

    RecordList& recordList() { return *list_; }
    RuleRecord* currentRecord() const { return current_; }
    // Sets the record shown next (the sheet's reset, jumps from other pages).
    void setCurrentRecord(RuleRecord* record) { current_ = record; }
    void resetToFirstRecord();

    // The operations of every page.
    void showRecord();
    // Stores the controls into the record; false when some text could not be taken (it
    // was reported; the rest is stored).
    bool storeRecord();
    void markModified();
    // Asks "Apply changes?" when the page holds edits. False only when Yes could not
    // store everything: the caller then stays where it is.
    bool settlePendingChanges();
    void stepRecord(bool previous);
    void findRecord();
    void newRecord();
    void deleteRecord();
    void newIcon();
    void editIconFiles();
    void goToAdvance(int fieldId);
    void goToRecord(RecordPage& page, RuleRecord& record);
    void addAdvance(int comboId);
    void removeAdvance(int comboId);

    // Shows record on page, as goToRecord does, with the focus on the control that shows
    // field; false when the page in front would not be left.
    bool showPlace(RecordPage& page, RuleRecord& record, RefField field);
    // The control of the page that shows field of its record; -1 when none does.
    virtual int fieldControl(RefField field) const;

    // The controls the page's binding table binds, for checking them against the template.
    virtual std::vector<ui::BoundControl> boundControls() const { return {}; }

    // The page of the sheet that shows list, or null.
    RecordPage* pageFor(const RecordList& list) const;
    // The advance a Requires, Enabling or Obsolete line stands for (see itemRecord).
    AdvanceRecord* itemAdvance(const QString& text, const QVariant& data);

    // Closes the page's child windows (the sheet ends, a pack or scenario is about to be
    // loaded); with storeFirst what they hold is stored first. False when that was
    // refused: they stay open.
    bool closeChildren(bool storeFirst) { return children_.closeAll(storeFirst); }
    // Every window the page owns, opened over the current record; and how many are open.
    void openChildren() { children_.openAll(); }
    int openChildCount() const { return children_.openCount(); }

    void onSetActive() override;
    bool onKillActive() override;
    bool validate() override;
    bool onApply() override;
    void onReset() override;
    void onPostedMessage(int message, int parameter) override;

protected:
    // The page's bound fields (its binding table): shown, pulled from the controls (the
    // values read so far kept until applied), and applied to the record.
    virtual void showBoundFields(ui::DataExchange&) {}
    virtual void pullBoundFields(ui::DataExchange&) {}
    virtual void applyBoundFields() {}
    // Whether a user's change or click of the control marks the page (a bound field).
    virtual bool marksModified(int) const { return false; }
    // The page's own part of showRecord and storeRecord beyond its bound fields (lists).
    virtual void showOwnFields() {}
    virtual void storeOwnFields() {}
    // After the common and own fields are stored (the Advances page re-links here).
    virtual void afterStore() {}
    // False when the last store refused one of the page's own fields (the page told the
    // user): the page then stays modified with what was typed.
    virtual bool ownFieldsAccepted() const { return true; }
    virtual void afterApply() {}
    // The record's enabling and obsolete advances, on pages that have those lists.
    struct AdvanceRefs {
        std::vector<AdvanceRecord*>* resolved = nullptr;
        PackedStringList* ids = nullptr;
    };
    virtual AdvanceRefs enablingRefs(RuleRecord&) { return {}; }
    virtual AdvanceRefs obsoleteRefs(RuleRecord&) { return {}; }

    // Called with each control's id when the user changes or clicks it, for the page's
    // own sources of markModified and its buttons.
    virtual void onControlChanged(int) {}
    virtual void onControlClicked(int) {}
    virtual void onControlDoubleClicked(int) {}

    // The windows the page owns (its flags text, its visual flag editor).
    RecordPageChildren& children() { return children_; }

    EditorSession& session() { return *session_; }
    RuleSet& ruleSet() { return session_->ruleSet; }
    Messages& messages() { return session_->messages; }
    const PageKind& kind() const { return *kind_; }
    // Brings the Reset button and the modified mark back to clean.
    void clearModified();

private:
    friend class RecordPageChildren;

    void connectCommon();
    void showEmptyList();
    void exchange(ui::DataExchange& dx);
    void showAdvanceCombo(int comboId, const std::vector<AdvanceRecord*>* advances);
    // Files... only for a record with an icon entry; without one its tip says why.
    void showIconFilesState();
    // The Used by list: where the record shown is used, and a jump to the place chosen.
    void showUsedBy();
    void goToUse();
    void focusField(RefField field);
    // Delete of a record other records name asks first.
    bool mayDeleteUsed();
    void storeAdvanceCombo(int comboId, AdvanceRefs refs, bool dependents);
    // A display name the user changed to another record's asks whether to keep both:
    // lines that name records by display name could not tell them apart.
    bool keepsNameApart();

    EditorSession* session_;
    RecordList* list_;
    const PageKind* kind_;
    RuleRecord* current_ = nullptr;
    std::string idText_;
    std::string nameText_;
    std::string iconText_;
    // The controls an empty list disabled, enabled again once there is a record.
    std::vector<int> disabledWhileEmpty_;
    RecordPageChildren children_{*this};
};

// Makes a display text of the game's files fit for a list or combo box, and back.
QString shownText(std::string_view bytes);
// The item data of a list or combo line that stands for record, so that storing keeps
// that very record even when another one has the same display name.
QVariant recordData(const RuleRecord& record);
// A list line showing record's display name, with the record as its data.
QListWidgetItem* recordItem(const RuleRecord& record);
// The record of list a line stands for: the one it was shown for while that is still in
// the list, else (a name the user typed) the first record with that display name.
RuleRecord* itemRecord(RecordList& list, const QString& text, const QVariant& data);
// The bytes a list or combo item stands for; false when it has no Windows-1252 form.
bool itemBytes(const QString& item, std::string& bytes);

} // namespace velmora
