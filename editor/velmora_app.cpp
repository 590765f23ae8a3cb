#include "editor/velmora_app.h"

#include "editor/editor_session.h"
#include "editor/gathered_load.h"
#include "editor/installation_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/velmora_sheet.h"
#include "platform/file_system.h"
#include "ruleset/start_sequence.h"

namespace velmora {
namespace {

// Passes every message on, and notes when the user declines to overwrite an existing
// pack folder: the writer then writes nothing, and the user means to pick another folder,
// not to lose every edit of the run.
class OverwriteWatch final : public Messages {
public:
    explicit OverwriteWatch(Messages& inner) : inner_(inner) {}
    void show(const std::string& text) override { inner_.show(text); }
    bool ask(const std::string& question) override {
        const bool yes = inner_.ask(question);
        if (!yes && question.starts_with("Folder ") &&
            question.find(" exists.\nWould you like to overwrite it?") != std::string::npos)
            declined = true;
        return yes;
    }
    bool declined = false;

private:
    Messages& inner_;
};

// Into the installation root: the folder given, else the working directory when it is
// one, else the folder the user chooses. False when there is none to go on with.
bool enterInstallation(const std::string& folder, Messages& messages) {
    std::string root = folder;
    if (root.empty() && !holdsInstallation("")) {
        std::optional<std::string> chosen = chooseInstallation(messages);
        if (!chosen)
            return false;
        root = std::move(*chosen);
    }
    if (!root.empty() && !changeDirectory(root)) {
        messages.show("Cannot open the folder " + root);
        return false;
    }
    return true;
}

// Until something is written or the user cancels: a folder that cannot be made, or an
// existing pack the user would not overwrite, brings the dialog back, with the working
// directory and dataRoot as they were, so another pack folder can be chosen. False when
// the user cancelled the dialog.
bool describeAndWrite(EditorSession& session, OverwriteWatch& watch) {
    RuleSet& rules = session.ruleSet;
    GamePaths& paths = rules.paths();
    ScenarioInfo& info = rules.names.scenario;
    for (;;) {
        CScenarioDescriptionDialog dialog(session);
        dialog.takeFrom(info);
        if (ui::runModal(dialog) != 1)
            return false;
        dialog.giveTo(info);
        const ScenarioInfo chosen = info;
        const std::string directory = currentDirectory();
        const std::string dataRoot = paths.dataRoot;
        watch.declined = false;
        std::optional<std::string> failed = rules.writeScenario();
        if (failed)
            session.messages.show("Error creating " + *failed);
        else if (!watch.declined)
            return true;
        changeDirectory(directory);
        paths.dataRoot = dataRoot;
        info = chosen;
    }
}

} // namespace

int CVelmoraApp::initInstance(const std::string& folder, Messages& messages, Progress& progress) {
    if (!enterInstallation(folder, messages))
        return 0;
    // What opening and loading say is shown in one window when they are done; questions
    // and what the sheet's pages say go straight to the user.
    GamePaths paths;
    GatheringMessages gathering(messages);
    OverwriteWatch watch(gathering);
    RuleSet rules(paths, watch, progress);
    EditorSession session(rules, messages);
    session.loadGathering = &gathering;
    if (!runGatheredLoad(session, nullptr, [&] {
            return openInstallation(paths, gathering) && loadInstallation(rules);
        }))
        return 0;

    // Cancelling the description goes back to the sheet as it was left, the same page and
    // record in front; only the sheet's own Cancel ends the run without writing.
    CVelmoraSheet sheet(session);
    for (;;) {
        if (ui::runModal(sheet) != 1)
            return 0;
        if (describeAndWrite(session, watch))
            return 0;
    }
}

} // namespace velmora
