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
            FolderChoice pack;
            if (pick(findPacks(rules_.paths()), pack) != CLoadScenarioDialog::kLoad ||
                pack.folder.empty() || !mayReplaceChanges(pack))
                return;
            if (load([&] { return loadPack(rules_, pack.folder); }) == FlowLoad::DescriptionFailed)
                return;
            loaded();
            FolderChoice scenario;
            const int answer = pick(findScenarios(rules_.paths()), scenario);
            if (answer == CLoadScenarioDialog::kBack)
                continue; // the pack stays loaded
            if (answer == CLoadScenarioDialog::kLoad && !scenario.folder.empty() &&
                load([&] { return loadScenario(rules_, scenario.folder); }) !=
                    FlowLoad::DescriptionFailed)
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

    // Shows the choices; the button that ended the list, and the line selected (its folder
    // empty for none).
    int pick(const std::vector<FolderChoice>& choices, FolderChoice& chosen) {
        CLoadScenarioDialog dialog(&sheet_);
        for (const FolderChoice& choice : choices)
            dialog.items.push_back(choice.text);
        const int answer = ui::runModal(dialog);
        if (dialog.selection >= 0 && dialog.selection < static_cast<int>(choices.size()))
            chosen = choices[static_cast<std::size_t>(dialog.selection)];
        return answer;
    }

    // Loading replaces the records: what was applied but not written would be lost. The
    // question names what the user picked, as the list showed it.
    bool mayReplaceChanges(const FolderChoice& choice) {
        const bool blank = choice.text.find_first_not_of(" \t") == std::string::npos;
        return !session_.changed ||
               session_.messages.askRisky("Discard your unwritten changes and load " +
                                          (blank ? choice.folder : choice.text) + "?");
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
