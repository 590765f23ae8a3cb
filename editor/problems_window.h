#pragma once
// The Problems window of the main sheet: every problem of the rule set, a line each
// ("error unresolved-prerequisite advance ADVANCE_X prerequisites: ..."), narrowed by a
// text and by severity, and refreshed after each change of the rule set (Apply, New,
// Delete, a reload). Show, Enter or a double click shows the record on its page with the
// field in focus. It is a window of its own beside the sheet, so the user can go through
// the list while mending the records.

#include "ruleset/problems.h"
#include "ui/template_dialog.h"

#include <vector>

namespace velmora {

class CVelmoraSheet;
struct EditorSession;

class CProblemsWindow : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 176;
    static constexpr int kFind = 1520;
    static constexpr int kSeverity = 1521;
    static constexpr int kList = 1522;
    static constexpr int kCount = 1523;
    static constexpr int kShow = 1524;
    // The choices of the severity list, in order.
    enum Shown { All, Errors, Warnings };

    CProblemsWindow(CVelmoraSheet& sheet, EditorSession& session);
    ~CProblemsWindow() override;

    // Finds the problems afresh and shows those the text and severity let through.
    void refresh();
    // The problems found by the last refresh, and the one each line of the list shows.
    const std::vector<Problem>& problems() const { return problems_; }
    const Problem* lineProblem(int row) const;
    // Shows the record of the selected line on its page; false when it has none.
    bool showSelected();

protected:
    void onInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void showLines();
    bool matches(const Problem& problem, const QString& line) const;
    void changeCame();
    void updateShow();

    CVelmoraSheet& sheet_;
    EditorSession& session_;
    std::vector<Problem> problems_;
    std::vector<int> lineProblems_; // the problem of each line, by its index in problems_
    bool refreshDue_ = true;
};

// One line of the list, as velmora-cli check --all prints it.
QString problemLine(const Problem& problem);

} // namespace velmora
