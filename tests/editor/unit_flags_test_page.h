#pragma once
// A small owner for the Unit Flags sheet while the Units page is written elsewhere: the
// Advances page's template (the protocol needs only its common controls) over the units,
// owning a flags text dialog and the sheet as the Units page does (text first, so the
// sheet's values win), with "Text..." and "Visual..." as toggles. No fields of its own.

#include "editor/advance_page.h"
#include "editor/flags_text_dialog.h"
#include "editor/record_page.h"
#include "editor/unit_flag_sheet.h"
#include "records/kind_flags_text.h"
#include "records/unit_flags_text.h"

namespace velmora::test {

class UnitFlagsTestPage : public RecordPage {
public:
    explicit UnitFlagsTestPage(EditorSession& session)
        : RecordPage(session, session.ruleSet.units, kAdvancePageKind),
          text_(*this, session.messages,
                FlagsTextHooks{FlagFile::Units, [this] { return flagsToText(unit().flags); },
                               [this, &session](std::string_view text) {
                                   const FlagLookups lookups(session.ruleSet.names,
                                                             session.ruleSet.governments);
                                   textToFlags(text, unit().flags, unit().abilities, lookups,
                                               session.messages);
                               }}),
          sheet_(*this, session, [this] { return static_cast<UnitRecord*>(currentRecord()); }) {
        children().add(text_);
        children().add(sheet_);
    }

    UnitRecord& unit() { return static_cast<UnitRecord&>(*currentRecord()); }
    CUnitFlagSheet& flagSheet() { return sheet_; }
    CFlagsTextDialog& textDialog() { return text_; }
    void pressVisual() { children().toggle(sheet_); }
    void pressText() { children().toggle(text_); }

private:
    CFlagsTextDialog text_;
    CUnitFlagSheet sheet_;
};

} // namespace velmora::test
