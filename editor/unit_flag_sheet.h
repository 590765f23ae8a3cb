#pragma once
// "Unit Flags": the visual editor of a unit's ability flags, a modeless sheet of nine
// pages beside the main sheet, a child window of the Units page. It holds the unit's
// abilities as values of its own: loadFlagSheet copies the shown unit's into it and
// storeFlagSheet takes what the user changed of them back into the unit, rebuilding its
// flag entries. The pages
// post every change and their Apply and OK to the sheet, which hands them on to the page
// that owns it; the nine pages share one changed mark, set by any change and cleared by
// Apply or OK on any page.

#include "editor/flags_notice.h"
#include "records/unit_flags.h"
#include "ui/child_window.h"
#include "ui/modeless_sheet.h"

#include <functional>
#include <vector>

namespace velmora {

struct EditorSession;
struct UnitRecord;
class UnitFlagPage;
class CUnitTransportPage;
class CUnitGeneralPage;

class CUnitFlagSheet : public ui::ModelessSheet, public ui::ChildWindow {
    Q_OBJECT
public:
    // The pages in tab order.
    enum Tab { Combat, City, Transport, Terror, Religious, International, Space, Special, General };
    static constexpr int kTabCount = 9;

    using ShownUnit = std::function<UnitRecord*()>;
    // owner: the page that owns the sheet (a QWidget that is a PostedMessageTarget);
    // shownUnit gives the unit it shows, or null.
    CUnitFlagSheet(QWidget& owner, EditorSession& session, ShownUnit shownUnit);

    UnitFlagPage& flagPage(Tab tab) const;
    EditorSession& session() const { return *session_; }
    // The unit the pages were last filled from, or null.
    UnitRecord* unit() const { return unit_; }
    // What the pages hold: the unit's abilities as edited.
    UnitFlags& values() { return values_; }

    // The shown unit into the pages (its flag entries parsed first, with a warning for
    // those not recognized); no change, and no entry of any table changes.
    void loadFlagSheet();
    // The pages into the unit; false (after the message) when a box of the page in front
    // holds what cannot be taken. Only the values the user changed since the sheet was
    // filled are taken, over the unit's entries as they are now (a flags text stored just
    // before stays where the sheet was left alone); the words the pages cannot show stay
    // in the unit, after the entries rebuilt from them.
    bool storeFlagSheet();
    // The unit's flag entries as they are now were reported already (by the flags text
    // that took them, or by this sheet): filling the sheet from them warns no more, until
    // it is filled from another unit or other entries.
    void noteFlagsReported(const UnitRecord& unit);

    // The child-window protocol.
    int finishedMessage() const override { return ui::kUnitFlagsFinished; }
    bool isOpen() const override { return isWindowOpen(); }
    using ui::ModelessSheet::openWindow;
    void openWindow(QWidget* parentWindow) override;
    void closeWindow() override;
    void fill() override { loadFlagSheet(); }
    bool store() override { return storeFlagSheet(); }
    bool holdsEdits() const override { return changed_; }
    void forgetEdits() override { changed_ = false; }
    bool takeFinished() override;

    void onPostedMessage(int message, int parameter) override;

protected:
    bool queryCancel() override;

private:
    EditorSession* session_;
    ShownUnit shownUnit_;
    UnitRecord* unit_ = nullptr;
    UnitFlags values_;
    UnitFlags filled_; // the unit's abilities as the sheet was filled
    CUnitTransportPage* transport_;
    CUnitGeneralPage* general_;
    bool changed_ = false;
    int finishesOwed_ = 0;
    FlagsNotice notice_;
};

} // namespace velmora
