// The Advances page on an installation fifty times the sample's size: the sample is
// loaded and every advance, unit, government, improvement and wonder repeated fifty times
// (each copy requiring and enabled by the advances of its own copy), so lists, dependents
// and the lookups of the "Allows:" list all grow fifty-fold. Measured: stepping to the next
// record, bringing the page to the front, and opening the main sheet.

#include "core/recording_messages.h"
#include "editor/advance_page.h"
#include "editor/unit_flag_pages.h"
#include "editor/unit_flag_sheet.h"
#include "editor/velmora_sheet.h"
#include "platform/file_system.h"
#include "ruleset/start_sequence.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace velmora {
namespace {

constexpr int kCopies = 50;

void suffixIds(std::vector<std::string>& ids, const std::string& suffix) {
    for (std::string& id : ids)
        if (id != "NULL" && !id.empty())
            id += suffix;
}

template <class Record, class List, class Fix> void replicate(List& list, Fix fixIds) {
    const int original = list.size();
    for (int copy = 1; copy < kCopies; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        for (int i = 0; i < original; ++i) {
            list.newNames.emplace_back();
            TableEntry* name = &list.newNames.back();
            list.icons.push_back(std::make_unique<IconEntry>());
            IconEntry* icon = list.icons.back().get();
            ++list.iconCount;
            auto record = std::make_unique<Record>();
            record->nameEntry = name;
            record->iconEntry = icon;
            record->copyFrom(list.at(i));
            name->id += suffix;
            name->value += " " + std::to_string(copy);
            icon->id += suffix;
            record->id = name->id;
            record->iconId = icon->id;
            record->loadedFromFile = 1;
            fixIds(*record, suffix);
            list.records.push_back(std::move(record));
            ++list.recordCount;
        }
    }
}

template <class Record> void fixAdvanceLists(Record& record, const std::string& suffix) {
    record.enablingAdvances.clear();
    record.obsoleteAdvances.clear();
    suffixIds(record.enablingAdvanceIds, suffix);
    suffixIds(record.obsoleteAdvanceIds, suffix);
}

struct BigInstallation {
    BigInstallation() {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "editor_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        changeDirectory(VELMORA_SOURCE_DIR "/examples");
        ok = openInstallation(paths, messages) == 1;
        rules = std::make_unique<RuleSet>(paths, messages, progress);
        ok = ok && loadInstallation(*rules) == 1;
        replicate<AdvanceRecord>(rules->advances, [](AdvanceRecord& r, const std::string& s) {
            r.prerequisites.clear();
            r.dependents.clear();
            suffixIds(r.prerequisiteIds, s);
        });
        replicate<UnitRecord>(rules->units, fixAdvanceLists<UnitRecord>);
        replicate<GovernmentRecord>(rules->governments, fixAdvanceLists<GovernmentRecord>);
        replicate<ImprovementRecord>(rules->improvements, fixAdvanceLists<ImprovementRecord>);
        replicate<WonderRecord>(rules->wonders, fixAdvanceLists<WonderRecord>);
        rules->unlinkReferences();
        rules->validateReferences();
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

    std::unique_ptr<QApplication> app;
    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    std::unique_ptr<RuleSet> rules;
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

void BM_StepToNextAdvance(benchmark::State& state) {
    if (!ready(state))
        return;
    CVelmoraSheet sheet(*installation().session);
    sheet.prepare();
    CAdvancePage& page = sheet.advancePage();
    for (auto _ : state)
        page.stepRecord(false);
    state.counters["advances"] = installation().rules->advances.size();
}
BENCHMARK(BM_StepToNextAdvance)->Unit(benchmark::kMillisecond);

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

// The Unit Flags sheet's owner as the Units page owns it, over the units.
class UnitFlagsOwner : public RecordPage {
public:
    explicit UnitFlagsOwner(EditorSession& session)
        : RecordPage(session, session.ruleSet.units, kAdvancePageKind),
          sheet(*this, session, [this] { return static_cast<UnitRecord*>(currentRecord()); }) {
        children().add(sheet);
    }
    void pressVisual() { children().toggle(sheet); }
    CUnitFlagSheet sheet;
};

// One keystroke in Capacity with the sheet open on the Transport page: the change
// handling, the transport boxes' states (which count the sound's users over all units)
// and the messages to the sheet and the Units page.
void BM_KeystrokeInUnitCapacity(benchmark::State& state) {
    if (!ready(state))
        return;
    ui::PropertySheet sheet(QStringLiteral("Velmora"), true);
    auto* owner = new UnitFlagsOwner(*installation().session);
    sheet.addPage(owner);
    sheet.prepare();
    owner->pressVisual();
    owner->sheet.setActivePage(CUnitFlagSheet::Transport);
    QLineEdit* capacity =
        owner->sheet.flagPage(CUnitFlagSheet::Transport).lineEdit(CUnitTransportPage::kCapacity);
    int typed = 0;
    for (auto _ : state) {
        capacity->setText(QString::number(++typed % 2));
        QCoreApplication::processEvents();
    }
    owner->closeChildren(false);
    state.counters["units"] = installation().rules->units.size();
}
BENCHMARK(BM_KeystrokeInUnitCapacity)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
