#pragma once
// The behaviour every record page shares: one record of one list shown at a time,
// stepping with wrap-around, Find by display name, New as a copy, Delete of records made
// in this run, renaming the record and its icon, the icon's own copy and its Great Library
// files, the Enabling and Obsolete advance lists, jumps to other pages, and the modified
// state with its "Apply changes?" question. Each page adds its own fields.

#include "editor/editor_session.h"
#include "editor/page_kind.h"
#include "editor/record_page_children.h"
#include "ui/data_exchange.h"
#include "ui/posted_message.h"
#include "ui/property_sheet.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;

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

    // The page of the sheet that shows list, or null.
    RecordPage* pageFor(const RecordList& list) const;

    // Closes the page's child windows (the sheet ends, a pack or scenario is about to be
    // loaded); with storeFirst what they hold is stored first. False when that was
    // refused: they stay open.
    bool closeChildren(bool storeFirst) { return children_.closeAll(storeFirst); }

    void onSetActive() override;
    bool onKillActive() override;
    bool validate() override;
    bool onApply() override;
    void onReset() override;
    void onPostedMessage(int message, int parameter) override;

protected:
    // The page's own part of showRecord (its members and lists) and storeRecord.
    virtual void showOwnFields() {}
    virtual void exchangeOwnFields(ui::DataExchange&) {}
    virtual void storeOwnFields() {}
    // After the common and own fields are stored (the Advances page re-links here).
    virtual void afterStore() {}
    virtual void afterApply() {}
    // An empty record of the page's kind, and the kind's copyFrom.
    virtual std::unique_ptr<RuleRecord> makeRecord() = 0;
    virtual void copyRecord(RuleRecord& to, const RuleRecord& from) = 0;
    virtual void newRecordExtras(RuleRecord&) {}
    virtual void deleteRecordExtras(RuleRecord&) {}
    // The record's enabling and obsolete advances, on pages that have those lists.
    struct AdvanceRefs {
        std::vector<AdvanceRecord*>* resolved = nullptr;
        std::vector<std::string>* ids = nullptr;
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
    void exchange(ui::DataExchange& dx);
    void showAdvanceCombo(int comboId, const std::vector<AdvanceRecord*>* advances);
    void storeAdvanceCombo(int comboId, AdvanceRefs refs, bool dependents);
    std::string newIdentifier() const;

    EditorSession* session_;
    RecordList* list_;
    const PageKind* kind_;
    RuleRecord* current_ = nullptr;
    std::string idText_;
    std::string nameText_;
    std::string iconText_;
    bool storeComplete_ = true;
    RecordPageChildren children_{*this};
};

// Makes a display text of the game's files fit for a list or combo box, and back.
QString shownText(const std::string& bytes);
// The bytes a list or combo item stands for; false when it has no Windows-1252 form.
bool itemBytes(const QString& item, std::string& bytes);

} // namespace velmora
