#pragma once
// The main window: a modal property sheet with one page per record kind, a "Scenario"
// button beside its own buttons, the program icon and the About box.

#include "editor/editor_session.h"
#include "ui/property_sheet.h"

#include <vector>

class QAction;
class QPushButton;

namespace velmora {

class CAdvancePage;
class CWonderPage;
class CGovernPage;
class CTerrainPage;
class CImprovementPage;
class CUnitPage;
class CProblemsWindow;
class RecordPage;

class CVelmoraSheet : public ui::PropertySheet {
    Q_OBJECT
public:
    static constexpr int kScenarioButton = 102;

    explicit CVelmoraSheet(EditorSession& session, QWidget* parent = nullptr);

    CAdvancePage& advancePage() { return *advancePage_; }
    CWonderPage& wonderPage() { return *wonderPage_; }
    CGovernPage& governPage() { return *governPage_; }
    CTerrainPage& terrainPage() { return *terrainPage_; }
    CImprovementPage& improvementPage() { return *improvementPage_; }
    CUnitPage& unitPage() { return *unitPage_; }
    QPushButton* scenarioButton() const { return scenario_; }
    QAction* aboutAction() const { return about_; }
    EditorSession& session() const { return *session_; }
    // Every record page on the sheet, in page order.
    std::vector<RecordPage*> recordPages() const;

    // Every page back to the first record of its list; their child windows close.
    void resetPages();
    // Closes the child windows of every page (before a pack or scenario is loaded, and as
    // the sheet ends); with storeFirst what they hold is stored first. False when a page
    // refused that: its windows stay open.
    bool closeChildWindows(bool storeFirst);
    // The help request: shows the About box, whatever was asked.
    void showHelp();
    // The Problems window beside the sheet, made on first use; shows it.
    CProblemsWindow& showProblems();
    QPushButton* problemsButton() const { return problemsButton_; }

    // Ends the sheet: its child windows close with it, on OK stored first (a refusal keeps
    // the sheet open).
    void done(int result) override;

protected:
    bool queryCancel() override;
    bool event(QEvent* event) override;

private:
    EditorSession* session_;
    CAdvancePage* advancePage_;
    CWonderPage* wonderPage_;
    CGovernPage* governPage_;
    CTerrainPage* terrainPage_;
    CImprovementPage* improvementPage_;
    CUnitPage* unitPage_;
    std::vector<RecordPage*> recordPages_; // the pages it makes, in the order it adds them
    QPushButton* scenario_;
    QAction* about_;
    QPushButton* problemsButton_;
    CProblemsWindow* problems_ = nullptr;
};

} // namespace velmora
