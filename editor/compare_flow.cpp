/*
 * Runs one comparison from start to end: settles the pages' pending edits, asks which rule set to
 * compare with, loads it as an object of its own and hands the differences to the compare window.
 * A refused edit, a cancelled pack list or a failed load ends the run before the window is
 * touched, so an open window keeps its old lines. The flow object lives for a single run, while
 * the window is a child of the sheet and outlasts it.
 */
#include "editor/compare_flow.h"

#include "editor/compare_window.h"
#include "editor/editor_session.h"
#include "editor/load_scenario_dialog.h"
#include "editor/record_page.h"
#include "editor/velmora_sheet.h"
#include "ruleset/compared_rule_set.h"
#include "ruleset/pack_folders.h"
#include "ui/modal.h"

namespace velmora {
namespace {

// The first line of the pack list: the installation without any pack.
constexpr const char* kInstallationLine = "The installation itself";

class CompareFlow {
public:
    CompareFlow(CVelmoraSheet& sheet, EditorSession& session)
        : sheet_(sheet), session_(session), rules_(session.ruleSet) {}

    void run() {
        for (RecordPage* page : sheet_.recordPages())
            if (!page->settlePendingChanges())
                return;
        RuleSetChoice choice;
        std::string name;
        if (!choose(choice, name))
            return;
        const auto other =
            loadRuleSet(rules_.paths(), choice, session_.messages, rules_.progress());
        if (!other)
            return;
        // A second comparison refills the window of the first, found among the sheet's children,
        // instead of opening another beside it.
        CCompareWindow* window = sheet_.findChild<CCompareWindow*>();
        if (!window)
            window = new CCompareWindow(sheet_, session_);
        window->prepare();
        window->showDifferences(name, diffRuleSets(other->rules, rules_));
        window->show();
        window->raise();
        window->activateWindow();
    }

private:
    // The installation, a pack (Done in the scenario list) or a scenario (Load there); Back
    // returns to the packs. False when the user picked nothing.
    bool choose(RuleSetChoice& choice, std::string& name) {
        for (;;) {
            std::vector<FolderChoice> packs = findPacks(rules_.paths());
            // Inserted before the list is shown, so that the picked index fits this vector as it
            // stands: with two packs, index 0 is the installation and index 2 the second pack. The
            // empty folder is what marks the installation below.
            packs.insert(packs.begin(), FolderChoice{kInstallationLine, {}});
            const int picked = pick(packs);
            if (picked < 0)
                return false;
            const FolderChoice& pack = packs[static_cast<std::size_t>(picked)];
            name = pack.text;
            // The scenario is reset on each round, so that going back to the packs leaves nothing
            // behind from an earlier choice.
            choice = {pack.folder, {}};
            if (pack.folder.empty())
                return true;
            GamePaths inPack = rules_.paths();
            // The right side is worked out with the old root before the assignment replaces it.
            // Working on a copy keeps the paths of the edited rule set unchanged.
            inPack.dataRoot = inPack.scenarioRoot() + "\\" + pack.folder + "\\";
            const std::vector<FolderChoice> scenarios = findScenarios(inPack);
            int button = 0;
            const int scenario = pick(scenarios, &button);
            if (button == CLoadScenarioDialog::kBack)
                continue;
            // With no scenario picked, name and choice still describe the pack alone.
            if (scenario >= 0) {
                name = scenarios[static_cast<std::size_t>(scenario)].text;
                choice.scenario = scenarios[static_cast<std::size_t>(scenario)].folder;
            }
            return true;
        }
    }

    // The index of the line picked with Load, else -1; the button that ended the list.
    int pick(const std::vector<FolderChoice>& choices, int* button = nullptr) {
        CLoadScenarioDialog dialog(&sheet_);
        dialog.setWindowTitle(QStringLiteral("Compare with"));
        for (const FolderChoice& choice : choices)
            dialog.items.push_back(choice.text);
        const int answer = ui::runModal(dialog);
        // Handed out before the pick is judged, because Back also returns -1 and the caller can
        // tell it apart by the button alone.
        if (button)
            *button = answer;
        const bool picked = answer == CLoadScenarioDialog::kLoad && dialog.selection >= 0 &&
                            dialog.selection < static_cast<int>(choices.size());
        return picked ? dialog.selection : -1;
    }

    CVelmoraSheet& sheet_;
    EditorSession& session_;
    RuleSet& rules_;
};

} // namespace

void runCompareFlow(CVelmoraSheet& sheet, EditorSession& session) {
    CompareFlow(sheet, session).run();
}

} // namespace velmora
