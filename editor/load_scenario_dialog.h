#pragma once
// The list a pack or a scenario of a pack is picked from: Load (or a double click) takes
// the selected line, Done ends the choosing, Back returns from the scenarios to the packs.

#include "ui/template_dialog.h"

#include <string>
#include <vector>

namespace velmora {

class CLoadScenarioDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 157;
    static constexpr int kList = 1465;
    static constexpr int kLoad = 1;
    static constexpr int kDone = 2;
    static constexpr int kBack = 1466;

    explicit CLoadScenarioDialog(QWidget* parent = nullptr);

    // The lines to show, in order, as bytes of the game's files: a line's index is its
    // index here.
    std::vector<std::string> items;
    // The line selected when the dialog ended, -1 for none.
    int selection = -1;

protected:
    void onInitDialog() override;
    void onOK() override;
    void onCancel() override;

private:
    // Takes the selection and ends the dialog with button.
    void end(int button);
};

} // namespace velmora
