// The Advances page on an installation fifty times the sample's size: the sample is
// loaded and every advance, unit, government, improvement and wonder repeated fifty times
// (each copy requiring and enabled by the advances of its own copy), so lists, dependents
// and the lookups of the "Allows:" list all grow fifty-fold. Measured: stepping to the next
// record, bringing the page to the front, and opening the main sheet; stepping and
// activation of the Units, Wonders and Terrain pages with their flag windows open; one
// keystroke in a Units page number box and in the flags sheet's Capacity; the Used by list
// of each step. And the editor's start on an installation of that size written to disk:
// loading included, up to the main sheet ready on its first page.

#include "benchmarks/fifty_fold.h"
#include "core/recording_messages.h"
#include "editor/advance_page.h"
#include "editor/terrain_page.h"
#include "editor/unit_flag_pages.h"
#include "editor/unit_flag_sheet.h"
#include "editor/unit_page.h"
#include "editor/used_by_list.h"
#include "editor/velmora_sheet.h"
#include "editor/wonder_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace velmora {
namespace {

void startApplication() {
    static std::unique_ptr<QApplication> app;
    if (app)
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
}

struct BigInstallation {
    BigInstallation() {
        startApplication();
        rules = sample.rules.get();
        ok = sample.ok;
        session = std::make_unique<EditorSession>(*rules, messages);
    }

    // The advance with the longest "Allows:" list, for the dearest showing.
    AdvanceRecord* busiestAdvance() {
        AdvanceRecord* busiest = &rules->advances.at(0);
        for (int i = 0; i < rules->advances.size(); ++i)
            if (rules->advances.at(i).dependentCount() > busiest->dependentCount())
                busiest = &rules->advances.at(i);
        return busiest;
    }

    bench::FiftyFoldSample sample;
    RecordingMessages& messages = sample.messages;
    RuleSet* rules = nullptr;
    std::unique_ptr<EditorSession> session;
    bool ok = false;
};

BigInstallation& installation() {
    static BigInstallation big;
    return big;
}

bool ready(benchmark::State& state) {
    if (installation().ok)
        return true;
    state.SkipWithError("the sample installation did not load");
    return false;
}

void BM_BringAdvancesPageToFront(benchmark::State& state) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    AdvanceRecord* busiest = installation().busiestAdvance();
    page.setCurrentRecord(busiest);
    for (auto _ : state)
        page.onSetActive();
    state.counters["allows"] = busiest->dependentCount();
}
BENCHMARK(BM_BringAdvancesPageToFront)->Unit(benchmark::kMillisecond);

void BM_OpenMainSheet(benchmark::State& state) {
    if (!ready(state))
        return;
    for (auto _ : state) {
        CVelmoraSheet sheet(*installation().session);
        sheet.prepare();
        benchmark::DoNotOptimize(sheet.activePage());
    }
}
BENCHMARK(BM_OpenMainSheet)->Unit(benchmark::kMillisecond);

// Not a target of its own: each Apply of the page re-resolves the whole rule set.
void BM_ApplyAdvancesPage(benchmark::State& state) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    int cost = 0;
    for (auto _ : state) {
        page.lineEdit(CAdvancePage::kCost)->setText(QString::number(60 + (++cost % 2)));
        page.onApply();
    }
}
BENCHMARK(BM_ApplyAdvancesPage)->Unit(benchmark::kMillisecond);

// A page of the sheet in front with the child windows its buttons open; every showing of a
// record refills them.
using PickPage = RecordPage& (*)(CVelmoraSheet&);

RecordPage& inFront(CVelmoraSheet& sheet, PickPage pick, const std::vector<int>& openers) {
    sheet.prepare();
    RecordPage& page = pick(sheet);
    sheet.setActivePage(&page);
    for (int id : openers)
        page.button(id)->click();
    return page;
}

void BM_StepToNextRecordWithWindowsOpen(benchmark::State& state, PickPage pick,
                                        std::vector<int> openers) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    RecordPage& page = inFront(sheet, pick, openers);
    for (auto _ : state)
        page.stepRecord(false);
    state.counters["records"] = page.recordList().size();
    page.closeChildren(false);
}

void BM_BringPageToFrontWithWindowsOpen(benchmark::State& state, PickPage pick,
                                        std::vector<int> openers) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    RecordPage& page = inFront(sheet, pick, openers);
    for (auto _ : state)
        page.onSetActive();
    page.closeChildren(false);
}

RecordPage& advancePage(CVelmoraSheet& sheet) {
    return sheet.advancePage();
}
RecordPage& unitPage(CVelmoraSheet& sheet) {
    return sheet.unitPage();
}
RecordPage& wonderPage(CVelmoraSheet& sheet) {
    return sheet.wonderPage();
}
RecordPage& terrainPage(CVelmoraSheet& sheet) {
    return sheet.terrainPage();
}

BENCHMARK_CAPTURE(BM_StepToNextRecordWithWindowsOpen, advances, advancePage, {})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepToNextRecordWithWindowsOpen, units_text, unitPage, {CUnitPage::kFlagsText})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepToNextRecordWithWindowsOpen, units_text_and_sheet, unitPage,
                  {CUnitPage::kFlagsText, CUnitPage::kFlagsVisual})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepToNextRecordWithWindowsOpen, wonders_text_and_flags, wonderPage,
                  {CWonderPage::kText, CWonderPage::kVisual})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BringPageToFrontWithWindowsOpen, wonders_text_and_flags, wonderPage,
                  {CWonderPage::kText, CWonderPage::kVisual})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepToNextRecordWithWindowsOpen, terrain_text, terrainPage,
                  {CTerrainPage::kText})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BringPageToFrontWithWindowsOpen, terrain_text, terrainPage,
                  {CTerrainPage::kText})
    ->Unit(benchmark::kMillisecond);

// Each step of the Advances page lists where the advance shown is used. Measured both with
// the reference index as it is and with the index to be rebuilt first, as the first step
// after an Apply, a New or a Delete finds it (the dearest step).
void BM_StepWithUsedBy(benchmark::State& state) {
    if (!ready(state))
        return;
    const bool afterChange = state.range(0) != 0;
    EditorSession& session = *installation().session;
    CVelmoraSheet sheet(session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    QListWidget* usedBy = page.listBox(usedby::kList);
    long lines = 0;
    for (auto _ : state) {
        if (afterChange)
            session.changed = false; // counts as a change of the rule set
        page.stepRecord(false);
        lines += usedBy->count();
    }
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
    state.counters["references"] = static_cast<double>(session.references().references().size());
}
BENCHMARK(BM_StepWithUsedBy)->ArgName("afterChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void pressKey(QWidget* to, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &up);
}

// A digit typed and taken back, one keystroke per iteration.
void BM_KeystrokeInUnitNumberBox(benchmark::State& state) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    sheet.prepare();
    CUnitPage& page = sheet.unitPage();
    sheet.setActivePage(&page);
    QLineEdit* attack = page.lineEdit(CUnitPage::kAttack);
    attack->setFocus();
    attack->end(false);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            pressKey(attack, Qt::Key_Backspace, QString());
        else
            pressKey(attack, Qt::Key_7, QStringLiteral("7"));
        typed = !typed;
    }
    page.onReset();
}
BENCHMARK(BM_KeystrokeInUnitNumberBox)->Unit(benchmark::kMillisecond);

// One keystroke in Capacity with the Units page's flags sheet open on the Transport page:
// the change handling, the transport boxes' states (which count the sound's users over all
// units) and the messages to the sheet and the Units page.
void BM_KeystrokeInUnitCapacity(benchmark::State& state) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    sheet.prepare();
    CUnitPage& page = sheet.unitPage();
    sheet.setActivePage(&page);
    page.button(CUnitPage::kFlagsVisual)->click();
    CUnitFlagSheet& flags = page.flagSheet();
    flags.setActivePage(CUnitFlagSheet::Transport);
    QLineEdit* capacity =
        flags.flagPage(CUnitFlagSheet::Transport).lineEdit(CUnitTransportPage::kCapacity);
    int typed = 0;
    for (auto _ : state) {
        capacity->setText(QString::number(++typed % 2));
        QCoreApplication::processEvents();
    }
    page.closeChildren(false);
    state.counters["units"] = installation().rules->units.size();
}
BENCHMARK(BM_KeystrokeInUnitCapacity)->Unit(benchmark::kMillisecond);

// An installation fifty times the sample on disk, in a scratch folder: the repeated rule
// set written as a pack, whose rule and string folders then take the place of the
// installation's own, with the copies' names (written to scen_str.txt) imported.
class BigInstallationOnDisk {
public:
    BigInstallationOnDisk() {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/velmora-editor-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return;
        root_ = pattern;
        fs::copy(VELMORA_SOURCE_DIR "/examples", root_, fs::copy_options::recursive);
        {
            bench::FiftyFoldSample big(root_.string());
            ScenarioInfo& info = big.rules->names.scenario;
            info.packFolder = "Big";
            info.count = 0;
            ok_ = big.ok && !big.rules->writeScenario();
        }
        const fs::path pack = root_ / "ctp_data/scenarios/Big";
        const auto replace = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(pack / "gamedata", root_ / "ctp_data/gamedata", replace);
        fs::copy(pack / "gametext", root_ / "ctp_data/gametext", replace);
        fs::remove_all(pack);
        std::ofstream(root_ / "ctp_data/gametext/english/str_import.txt", std::ios::app)
            << "import \t \"scen_str.txt\"\r\n";
    }
    ~BigInstallationOnDisk() {
        if (!root_.empty())
            std::filesystem::remove_all(root_);
    }
    BigInstallationOnDisk(const BigInstallationOnDisk&) = delete;
    BigInstallationOnDisk& operator=(const BigInstallationOnDisk&) = delete;

    bool ok() const { return ok_; }
    std::string root() const { return root_.string(); }

private:
    std::filesystem::path root_;
    bool ok_ = false;
};

// What the editor does before the user sees the sheet: reading the paths and the file
// list, loading and checking every file, and opening the main sheet on its first page.
void BM_OpenBigInstallation(benchmark::State& state) {
    startApplication();
    static BigInstallationOnDisk onDisk;
    if (!onDisk.ok()) {
        state.SkipWithError("the installation could not be written");
        return;
    }
    std::size_t messages = 0;
    int records = 0;
    for (auto _ : state) {
        changeDirectory(onDisk.root());
        RecordingMessages shown;
        NoProgress progress;
        GamePaths paths;
        if (!openInstallation(paths, shown)) {
            state.SkipWithError("the installation did not open");
            return;
        }
        RuleSet rules(paths, shown, progress);
        if (!loadInstallation(rules)) {
            state.SkipWithError("the installation did not load");
            return;
        }
        EditorSession session(rules, shown);
        CVelmoraSheet sheet(session);
        sheet.prepare();
        benchmark::DoNotOptimize(sheet.activePage());
        messages = shown.shown.size();
        records = rules.advances.size() + rules.units.size();
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["advances_and_units"] = records;
}
BENCHMARK(BM_OpenBigInstallation)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
