/*
 * Plays each modal dialog that runMonkey's hook hands over: play picks an action, performs it and
 * repeats until the dialog is gone. An action that opens another dialog re-enters play one level
 * deeper, so the state kept between dialogs lives in members. Sheet starts and ends bracket a
 * fingerprint of the rule set, which shows whether closing lost changes. A confirmed description
 * is remembered until editorRunEnded, which must follow each run of the editor and checks the pack
 * on disk. The first finding turns all further choices into closing windows.
 */
#include "editor/tools/monkey/player.h"

#include "editor/record_page.h"
#include "editor/scenario_description_dialog.h"
#include "editor/tools/monkey/checks.h"
#include "editor/velmora_sheet.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <utility>

namespace velmora::monkey {
namespace {

// Compared with the whole text of a message box, so it must match the editor's wording exactly;
// otherwise a proper quit would be reported as a finding.
constexpr char kQuitQuestion[] = "Quit without writing your changes?";
// Steps of writing before it is given up (a box the user would have to mend first).
constexpr int kPlanSteps = 40;
// Steps of closing one window at the end before it counts as a window that never closes.
constexpr int kWindDownSteps = 60;

// Handling one event can post others, such as a show followed by a layout and a repaint, so a
// single pass may leave work pending.
void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

// The chooser draws from this same generator, so its choices follow one sequence fixed by the
// seed.
Player::Player(const Options& options, ActionLog& log, Watchdog& watchdog,
               std::vector<Action> replay, bool replaying)
    : options_(options), log_(log), watchdog_(watchdog), random_(options.seed),
      chooser_(random_, options.page), replay_(std::move(replay)), replaying_(replaying) {
    clock_.start();
}

// Tells whether the run should start ending. A replay lasts as long as its log, whatever the
// limits say. Otherwise either limit is enough, and a negative one is off: 2.5 seconds end the run
// at 2500 ms, while 0 actions end it at once.
bool Player::budgetUsed() const {
    if (replaying_)
        return replayed_ >= replay_.size();
    if (options_.actions >= 0 && number_ >= options_.actions)
        return true;
    return options_.seconds >= 0 &&
           static_cast<double>(clock_.elapsed()) >= options_.seconds * 1000;
}

void Player::finding(const QString& what) {
    const QByteArray text = what.toUtf8();
    std::fprintf(stderr, "monkey: FINDING %s\n", text.constData());
    std::fflush(stderr);
    // The log is read line by line, so a line break inside the text would leave its remainder
    // outside the comment.
    log_.comment(QStringLiteral("FINDING ") +
                 QString(what).replace(QLatin1Char('\n'), QLatin1String(" | ")));
    finding_ = true;
}

// With three writes done, one time in four this picks Monkey1 to Monkey3, otherwise Monkey4.
// Before any write it is Monkey1.
void Player::startPlan() {
    // Mostly a new pack; now and then one written before, which is then overwritten.
    const int number =
        writes_ > 0 && chooser_.chance(0.25) ? 1 + chooser_.below(writes_) : writes_ + 1;
    plan_ = Plan{QStringLiteral("Monkey%1").arg(number)};
    log_.comment(QStringLiteral("write the pack %1").arg(plan_->folder));
}

int Player::play(QDialog& dialog) {
    ++depth_;
    const int depthOfModal = depth_;
    QPointer<QDialog> guard(&dialog);
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box) {
        log_.comment(QStringLiteral("box: ") +
                     QString(box->text()).replace(QLatin1Char('\n'), QLatin1String(" | ")));
        // Only gathers here; perform clears it at the outermost level, so the answer is still
        // there when the sheet ends after the box has closed.
        quitAsked_ = quitAsked_ || box->text() == QLatin1String(kQuitQuestion);
    }
    auto* sheet = dynamic_cast<CVelmoraSheet*>(&dialog);
    if (sheet)
        sheetStarts(*sheet);
    if (dynamic_cast<CScenarioDescriptionDialog*>(&dialog))
        written_.reset();
    dialog.show();
    dialog.activateWindow();
    settle();

    int windDownSteps = 0;
    while (guard && dialog.isVisible()) {
        const Choice choice = next(dialog, windDownSteps);
        if (windDownSteps > kWindDownSteps) {
            finding(QStringLiteral("the window %1 does not close").arg(choice.action.window));
            dialog.hide();
            break;
        }
        if (!choice.window)
            continue;
        perform(choice, box != nullptr, depthOfModal);
    }
    int result = dialog.result();
    // Callers of a message box expect the standard button that was clicked, or NoButton when it
    // closed without one.
    if (box)
        result = box->clickedButton() ? box->standardButton(box->clickedButton())
                                      : QMessageBox::NoButton;
    if (sheet)
        sheetEnds(result);
    if (dynamic_cast<CScenarioDescriptionDialog*>(&dialog))
        descriptionEnds(dialog, result);
    --depth_;
    return result;
}

// The order of the tests matters: a plan under way goes on even after the budget is used up, a
// finding overrides the plan, and only then come replayed or random actions. The step count
// belongs to one dialog: 60 closing steps are performed, and the 61st makes play report the
// window.
Choice Player::next(QDialog& dialog, int& windDownSteps) {
    const std::vector<FrontWindow> front = frontWindows(dialog, showOrder_);
    if (!finding_ && !ending_ && budgetUsed()) {
        ending_ = true;
        // A run ends with a write, so that every run checks one.
        if (!replaying_ && !plan_)
            startPlan();
    }
    if (plan_ && !finding_) {
        if (++plan_->steps <= kPlanSteps)
            return chooser_.write(front, plan_->folder, plan_->typedName);
        log_.comment(QStringLiteral("writing given up"));
        plan_.reset();
    }
    if (finding_ || ending_)
        return chooser_.windDown(front, windDownSteps++);
    if (replaying_) {
        if (std::optional<Choice> choice = nextReplayed(front))
            return *choice;
        return {};
    }
    if (dynamic_cast<CVelmoraSheet*>(&dialog) && chooser_.chance(options_.writeChance)) {
        startPlan();
        return chooser_.write(front, plan_->folder, plan_->typedName);
    }
    return chooser_.random(front);
}

// The entry is used up even when its window is not in front, so a log with lines cut out still
// moves on. The index stays in range because next checks the budget first.
std::optional<Choice> Player::nextReplayed(const std::vector<FrontWindow>& front) {
    const Action& action = replay_[replayed_++];
    for (const FrontWindow& window : front)
        if (window.label == action.window)
            return Choice{window.window, action};
    log_.comment(QStringLiteral("skipped, no window %1: %2 %3")
                     .arg(action.window, action.verb, action.target));
    return std::nullopt;
}

void Player::perform(const Choice& choice, bool inBox, int depthOfModal) {
    // Each action of the sheet's or the description's own level starts a new question.
    if (depthOfModal == 1) {
        quitAsked_ = false;
        modifiedBefore_ = pagesModified();
    }
    // A load replaces the contents that count as unchanged. The new fingerprint waits for the
    // first action outside a message box.
    if (rebaseline_ && rules_ && !inBox) {
        baseline_ = ruleSetPrint();
        rebaseline_ = false;
    }
    // Written before it is performed, so an action that crashes or hangs is the last one in the
    // log.
    log_.write(formatAction(++number_, choice.action));
    Watchdog::Scope timed(watchdog_);
    QPointer<QWidget> window(choice.window);
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    if (!monkey::perform(*window, choice.action, [this] { watchdog_.beat(); }))
        log_.comment(QStringLiteral("nothing to do"));
    settle();
}

bool Player::pagesModified() const {
    if (!sheet_)
        return false;
    for (int i = 0; i < sheet_->pageCount(); ++i)
        if (sheet_->page(i)->isModified())
            return true;
    return false;
}

std::string Player::ruleSetPrint() {
    return fingerprint(*rules_, std::filesystem::path(scratch_.path().toStdString()) / "print");
}

void Player::sheetStarts(CVelmoraSheet& sheet) {
    sheet_ = &sheet;
    quitAsked_ = false;
    written_.reset();
    // After a cancelled description the sheet comes back with its changes still unwritten, so the
    // old baseline must stay.
    if (std::exchange(backToSheet_, false))
        return;
    sheetShown_ = true;
    rules_ = &sheet.session().ruleSet;
    const std::optional<std::string> root = resolveExisting(rules_->paths().scenarioRoot());
    // Made absolute now, since runMonkey resets the working directory before editorRunEnded uses
    // this path.
    scenarioRoot_ = std::filesystem::absolute(root ? *root : std::string("."));
    baseline_ = ruleSetPrint();
    rebaseline_ = false;
}

// Result 1 goes on to writing, so nothing is lost yet. Edits still on a page are not in the rule
// set, hence the separate test of the pages' state before the last action.
void Player::sheetEnds(int result) {
    sheet_ = nullptr;
    if (result == 1 || quitAsked_ || finding_)
        return;
    if (modifiedBefore_)
        finding(QStringLiteral("the sheet ended with edits on a page, without the quit question"));
    else if (ruleSetPrint() != baseline_)
        finding(
            QStringLiteral("the sheet ended with changes not written, without the quit question"));
}

void Player::descriptionEnds(QDialog& dialog, int result) {
    auto& description = static_cast<CScenarioDescriptionDialog&>(dialog);
    if (result == 1)
        written_ = {description.packFolder, description.choice};
    else
        backToSheet_ = true;
}

// Without a rule set the sheet has not started yet, and sheetStarts will take the baseline itself.
void Player::loadStarting() {
    if (rules_)
        rebaseline_ = true;
}

void Player::editorRunEnded(const std::filesystem::path& root) {
    ++editorRuns_;
    const bool shown = sheetShown_;
    sheetShown_ = false;
    sheet_ = nullptr;
    rules_ = nullptr;
    // Still set only if no sheet started after the cancelled description.
    if (std::exchange(backToSheet_, false) && !finding_) {
        finding(QStringLiteral("the run ended when the description was cancelled"));
        return;
    }
    if (!shown) {
        finding(QStringLiteral("the editor did not start on the installation"));
        return;
    }
    if (!written_)
        return;
    const auto [folder, choice] = *written_;
    written_.reset();
    // A random action may have written some other folder; the plan then stays open.
    if (plan_ && folder == plan_->folder.toStdString())
        plan_.reset();
    ++writes_;
    log_.comment(
        QStringLiteral("written: %1 %2")
            .arg(QString::fromLocal8Bit(folder.c_str()), choice == 0 ? "pack" : "scenario"));
    const QString problem = choice == 0
                                ? checkWrittenPack(options_.cli, root, scenarioRoot_, folder)
                                : checkPackLoads(options_.cli, root, folder);
    if (problem.isEmpty())
        log_.comment(choice == 0
                         ? QStringLiteral("loads in a new process and writes again the same")
                         : QStringLiteral("loads in a new process"));
    else
        finding(QStringLiteral("the written %1 %2: %3")
                    .arg(choice == 0 ? "pack" : "scenario's pack",
                         QString::fromLocal8Bit(folder.c_str()), problem));
}

void WatchedProgress::open(const std::string& title) {
    if (title == "Loading files...")
        player_.loadStarting();
    inner_.open(title);
}

} // namespace velmora::monkey
