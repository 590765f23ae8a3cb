#pragma once
// What to write when the sheet is confirmed: the name and description of the pack or
// scenario, its pack folder, and whether to write a pack or a scenario. Cancel goes back
// to the sheet.

#include "editor/editor_session.h"
#include "tables/scenario_info.h"
#include "ui/template_dialog.h"

#include <string>

namespace velmora {

class CScenarioDescriptionDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 158;
    static constexpr int kDescription = 1009;
    static constexpr int kName = 1467;
    static constexpr int kPack = 1469;
    static constexpr int kScenario = 1470;
    static constexpr int kPackFolder = 1471;

    explicit CScenarioDescriptionDialog(EditorSession& session, QWidget* parent = nullptr);

    // The fields, as bytes of the game's files; choice 0 is "Pack", 1 "Scenario", -1 none.
    std::string description;
    std::string name;
    int choice = -1;
    std::string packFolder;

    // Fills the fields from the description (a count of -1 proposes a scenario), and
    // back (a pack has the count 0, a scenario -1).
    void takeFrom(const ScenarioInfo& info);
    void giveTo(ScenarioInfo& info) const;

    std::vector<ui::BoundControl> boundControls() const override { return fields_.controls(); }

protected:
    void onInitDialog() override;
    void onOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exchange(bool saving, bool& failed);

    EditorSession* session_;
    ui::BindingTable<CScenarioDescriptionDialog> fields_;
};

} // namespace velmora
