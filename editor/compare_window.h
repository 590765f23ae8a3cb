#pragma once
// The window "Compare with..." leaves open beside the sheet: every difference between the
// rule set being edited and the one it was compared with, one line each. Show, Enter or a
// double click brings the record of the selected line to its page; the window stays, so
// the user can go down the list.

#include "ruleset/rule_set_diff.h"
#include "ui/template_dialog.h"

#include <string>
#include <vector>

namespace velmora {

class CVelmoraSheet;
struct EditorSession;

class CCompareWindow : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 170;
    static constexpr int kSummary = 1490;
    static constexpr int kList = 1491;
    static constexpr int kShow = 1492;

    CCompareWindow(CVelmoraSheet& sheet, EditorSession& session);

    // Replaces the lines by the differences against the rule set named comparedWith.
    void showDifferences(const std::string& comparedWith,
                         std::vector<RuleSetDifference> differences);
    const std::vector<RuleSetDifference>& differences() const { return differences_; }

    // The selected line's record on its page; a line whose record the rule set being
    // edited does not have (a removed record) says so.
    void showSelected();

protected:
    void onOK() override { showSelected(); }

private:
    CVelmoraSheet& sheet_;
    EditorSession& session_;
    std::vector<RuleSetDifference> differences_;
};

} // namespace velmora
