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
class CGovernPage;
class RecordPage;

class CVelmoraSheet : public ui::PropertySheet {
    Q_OBJECT
public:
    static constexpr int kScenarioButton = 102;

    explicit CVelmoraSheet(EditorSession& session, QWidget* parent = nullptr);

    CAdvancePage& advancePage() { return *advancePage_; }
    CGovernPage& governPage() { return *governPage_; }
    QPushButton* scenarioButton() const { return scenario_; }
    QAction* aboutAction() const { return about_; }

    // Every page back to the first record of its list.
    void resetPages();
    // The help request: shows the About box, whatever was asked.
    void showHelp();

protected:
    bool queryCancel() override;
    bool event(QEvent* event) override;

private:
    EditorSession* session_;
    CAdvancePage* advancePage_;
    CGovernPage* governPage_;
    std::vector<RecordPage*> recordPages_;
    QPushButton* scenario_;
    QAction* about_;
};

} // namespace velmora
