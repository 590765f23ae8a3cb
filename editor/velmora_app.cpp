#include "editor/velmora_app.h"

#include "editor/editor_session.h"
#include "editor/scenario_description_dialog.h"
#include "editor/velmora_sheet.h"
#include "platform/file_system.h"
#include "ruleset/start_sequence.h"

namespace velmora {

int CVelmoraApp::initInstance(const std::string& folder, Messages& messages, Progress& progress) {
    if (!folder.empty() && !changeDirectory(folder)) {
        messages.show("Cannot open the folder " + folder);
        return 0;
    }
    GamePaths paths;
    if (!openInstallation(paths, messages))
        return 0;
    RuleSet rules(paths, messages, progress);
    if (!loadInstallation(rules))
        return 0;

    EditorSession session(rules, messages);
    {
        CVelmoraSheet sheet(session);
        if (ui::runModal(sheet) != 1)
            return 0;
    }

    // Until something is written or the user gives up: a folder that cannot be made
    // brings the dialog back, with the working directory and dataRoot as they were, so
    // another pack folder can be chosen.
    ScenarioInfo& info = rules.names.scenario;
    for (;;) {
        CScenarioDescriptionDialog dialog(session);
        dialog.takeFrom(info);
        if (ui::runModal(dialog) != 1)
            return 0;
        dialog.giveTo(info);
        const ScenarioInfo chosen = info;
        const std::string directory = currentDirectory();
        const std::string dataRoot = paths.dataRoot;
        std::optional<std::string> failed = rules.writeScenario();
        if (!failed)
            return 0;
        messages.show("Error creating " + *failed);
        changeDirectory(directory);
        paths.dataRoot = dataRoot;
        info = chosen;
    }
}

} // namespace velmora
