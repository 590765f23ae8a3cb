#pragma once
// The monkey itself: installed as the hook every modal dialog of the editor runs through,
// it shows the dialog and acts on it and the windows in front of it until the dialog
// ends, every action logged and timed. It writes a pack at random points (then checked
// in a new process once the run of the editor ends) and checks that the quit question
// comes whenever quitting loses changes.

#include "core/messages.h"
#include "editor/tools/monkey/choices.h"
#include "editor/tools/monkey/options.h"
#include "editor/tools/monkey/watchdog.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

class QDialog;

namespace velmora {
class CVelmoraSheet;
class RuleSet;
} // namespace velmora

namespace velmora::monkey {

class Player {
public:
    // replay: the actions of a kept log, performed instead of random ones.
    Player(const Options& options, ActionLog& log, Watchdog& watchdog, std::vector<Action> replay,
           bool replaying);

    // The modal hook: the dialog's result.
    int play(QDialog& dialog);

    // A run of the editor (from its start to its end) is over: checks what it wrote.
    void editorRunEnded(const std::filesystem::path& root);
    // A load of the rule set begins (the progress window opens for it).
    void loadStarting();

    // No more actions, or a finding: no further run of the editor.
    bool finished() const { return finding_ || (ending_ && !plan_); }
    bool foundFault() const { return finding_; }
    long long actions() const { return number_; }
    int writes() const { return writes_; }
    int editorRuns() const { return editorRuns_; }

private:
    struct Plan {
        QString folder;
        int steps = 0;
        bool typedName = false;
    };

    Choice next(QDialog& dialog, int& windDownSteps);
    std::optional<Choice> nextReplayed(const std::vector<FrontWindow>& front);
    // Loading messages come in boxes: the rule set is not settled before they are answered.
    void perform(const Choice& choice, bool inBox, int depthOfModal);
    bool budgetUsed() const;
    void startPlan();
    void finding(const QString& what);

    void sheetStarts(CVelmoraSheet& sheet);
    void sheetEnds(int result);
    void descriptionEnds(QDialog& dialog, int result);
    bool pagesModified() const;
    std::string ruleSetPrint();

    const Options& options_;
    ActionLog& log_;
    Watchdog& watchdog_;
    std::mt19937_64 random_;
    Chooser chooser_;
    std::vector<Action> replay_;
    std::size_t replayed_ = 0;
    const bool replaying_;
    QElapsedTimer clock_;
    ShowOrder showOrder_;
    QTemporaryDir scratch_;

    long long number_ = 0;
    int depth_ = 0;
    bool ending_ = false;
    bool finding_ = false;
    std::optional<Plan> plan_;

    // The editor's run now going on.
    CVelmoraSheet* sheet_ = nullptr;
    RuleSet* rules_ = nullptr;
    std::filesystem::path scenarioRoot_;
    std::string baseline_;
    bool rebaseline_ = false;
    bool quitAsked_ = false;
    bool modifiedBefore_ = false;
    bool sheetShown_ = false;
    // The description was cancelled: the run's sheet comes back, with the rule set's
    // baseline of the load, not of the edits it stored on OK.
    bool backToSheet_ = false;
    std::optional<std::pair<std::string, int>> written_; // pack folder and choice
    int writes_ = 0;
    int editorRuns_ = 0;
};

// The progress interface the editor gets: the real progress window, and the player told
// when a load begins.
class WatchedProgress final : public Progress {
public:
    WatchedProgress(Progress& inner, Player& player) : inner_(inner), player_(player) {}
    void open(const std::string& title) override;
    void setRange(int low, int high) override { inner_.setRange(low, high); }
    void setPosition(int position) override { inner_.setPosition(position); }
    void setFileLabel(const std::string& text) override { inner_.setFileLabel(text); }
    void close() override { inner_.close(); }

private:
    Progress& inner_;
    Player& player_;
};

} // namespace velmora::monkey
