#pragma once
// The Wonders page: one wonder at a time with its cost, its movie's file name, its
// description, its enabling and obsolete advances, and its flags as text or in the
// Wonder Flags dialog.

#include "editor/flags_text_dialog.h"
#include "editor/kind_page.h"
#include "editor/wonder_flags_dialog.h"

namespace velmora {

class CWonderPage : public KindPage<WonderRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 142;
    static constexpr int kCost = 1008;
    static constexpr int kDescription = 1009;
    static constexpr int kMovie = 1155;
    static constexpr int kText = 1060;
    static constexpr int kVisual = 1064;

    explicit CWonderPage(EditorSession& session);

    CFlagsTextDialog& flagsText() { return text_; }
    CWonderFlagsDialog& flagsDialog() { return visual_; }

protected:
    AdvanceRefs enablingRefs(RuleRecord& record) override;
    AdvanceRefs obsoleteRefs(RuleRecord& record) override;
    void onControlClicked(int id) override;

private:
    void bindFields();

    CFlagsTextDialog text_;
    CWonderFlagsDialog visual_;
};

extern const PageKind kWonderPageKind;

} // namespace velmora
