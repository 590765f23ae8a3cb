#include "editor/scenario_flow.h"

#include "editor/editor_session.h"
#include "editor/gathered_load.h"
#include "editor/load_scenario_dialog.h"
#include "editor/record_page.h"
#include "editor/velmora_sheet.h"
#include "ruleset/pack_folders.h"
#include "ruleset/start_sequence.h"
#include "ui/modal.h"

#include <functional>

namespace velmora {
namespace {

class ScenarioFlow {
public:
    ScenarioFlow(CVelmoraSheet& sheet, EditorSession& session)
        : sheet_(sheet), session_(session), rules_(session.ruleSet) {}

    void run() {
        if (!settlePages())
            return;
        choose();
        finish();
    }

private:
    // Edits that are only in the pages' controls or their child windows: stored or
    // dropped as the user answers, before anything is replaced. False when a page could
    // not store what the user wanted stored.
    bool settlePages() {
        for (RecordPage* page : sheet_.recordPages())
            if (!page->settlePendingChanges())
                return false;
        return sheet_.closeChildWindows(false);
    }

    void choose() {
        for (;;) {
            std::string pack;
            if (pick(findPacks(rules_.paths()), pack) != CLoadScenarioDialog::kLoad ||
                pack.empty() || !mayReplaceChanges())
                return;
            if (load([&] { return loadPack(rules_, pack); }) == FlowLoad::DescriptionFailed)
                return;
            loaded();
            std::string scenario;
            const int answer = pick(findScenarios(rules_.paths()), scenario);
            if (answer == CLoadScenarioDialog::kBack)
                continue; // the pack stays loaded
            if (answer == CLoadScenarioDialog::kLoad && !scenario.empty() &&
                load([&] { return loadScenario(rules_, scenario); }) != FlowLoad::DescriptionFailed)
                loaded();
            return;
        }
    }

    // A pack or scenario loaded with what it says gathered into one window.
    FlowLoad load(const std::function<FlowLoad()>& loading) {
        FlowLoad result = FlowLoad::Loaded;
        runGatheredLoad(session_, &sheet_, [&] {
            result = loading();
            return result == FlowLoad::Loaded ? 1 : 0;
        });
        return result;
    }

    // Shows the choices; the button that ended the list, and the folder of the line
    // selected (empty for none).
    int pick(const std::vector<FolderChoice>& choices, std::string& folder) {
        CLoadScenarioDialog dialog(&sheet_);
        for (const FolderChoice& choice : choices)
            dialog.items.push_back(choice.text);
        const int answer = ui::runModal(dialog);
        if (dialog.selection >= 0 && dialog.selection < static_cast<int>(choices.size()))
            folder = choices[static_cast<std::size_t>(dialog.selection)].folder;
        return answer;
    }

    // Loading replaces the records: what was applied but not written would be lost.
    bool mayReplaceChanges() {
        return !session_.changed ||
               session_.messages.askRisky("Quit without writing your changes?");
    }

    // The pages point into records that are gone now; nothing may show them again.
    void loaded() {
        session_.changed = false;
        sheet_.resetPages();
    }

    void finish() {
        sheet_.resetPages();
        endScenarioFlow(rules_.paths());
        if (ui::PropertyPage* front = sheet_.activePage())
            front->onSetActive();
    }

    CVelmoraSheet& sheet_;
    EditorSession& session_;
    RuleSet& rules_;
};

} // namespace

void runScenarioFlow(CVelmoraSheet& sheet, EditorSession& session) {
    ScenarioFlow(sheet, session).run();
}

} // namespace velmora
