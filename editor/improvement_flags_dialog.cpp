/*
 * Shows an improvement's flag values in boxes and writes the changed ones back as flag entries.
 * The constructor binds boxes to the vocabulary's words, except the happiness change, which has a
 * value per government and shares one box handled by hand. Filling parses the record's entries,
 * shows the values and reads the boxes back as a baseline. Storing parses the entries again,
 * applies what differs from that baseline and rebuilds the entries. Both ask for the shown record
 * anew and do nothing when there is none.
 */
#include "editor/improvement_flags_dialog.h"

#include "core/recording_messages.h"
#include "editor/record_page.h"
#include "platform/number_format.h"
#include "records/government.h"
#include "records/unit_flags_text.h"
#include "ui/data_exchange.h"

#include <QComboBox>

namespace velmora {
namespace {

using R = ImprovementRecord;

// The box of each typed value, by the value it edits; how the box holds it comes from the
// value's entry in the vocabulary.
struct FlagBox {
    // Each constructor sets the one member pointer that fits the field's type and leaves the other
    // two null, which boxEdits relies on.
    constexpr FlagBox(int box, int R::*value) : id(box), intValue(value) {}
    constexpr FlagBox(int box, float R::*value) : id(box), realValue(value) {}
    constexpr FlagBox(int box, FlagSwitch R::*value) : id(box), switchValue(value) {}

    int id;
    int R::*intValue = nullptr;
    float R::*realValue = nullptr;
    FlagSwitch R::*switchValue = nullptr;
};

const FlagBox kFlagBoxes[] = {
    {1180, &R::sciencePerPop},
    {1159, &R::goldPerCitizen},
    {1182, &R::pollutionBonus},
    {1181, &R::lowerOvercrowding},
    {1185, &R::silo},
    {1198, &R::lowerCrime},
    {1199, &R::lowerPeaceMovement},
    {1211, &R::foodVat},
    {1205, &R::pollutionCleaner},
    {1163, &R::goldPercent},
    {1176, &R::knowledgePercent},
    {1165, &R::productionPercent},
    {1177, &R::foodPercent},
    {CImprovementFlagsDialog::kPercentChange, &R::happyIncrease},
    {1212, &R::noUnhappyPeople},
    {1201, &R::refuelsLand},
    {1202, &R::refuelsWater},
    {1200, &R::refuelsAir},
    {1216, &R::refuelsMountain},
    {1217, &R::refuelsShallowWater},
    {1203, &R::refuelsSpace},
    {1215, &R::cantBuildInSea},
    {1214, &R::cantBuildInSpace},
    {1218, &R::cantBuildOnLand},
    {1186, &R::capitol},
    {1187, &R::cityWalls},
    {1188, &R::forceField},
    {1189, &R::isReligious},
    {1190, &R::cathedral},
    {1191, &R::airport},
    {1192, &R::television},
    {1210, &R::spaceLaunch},
    {1196, &R::allowGrunts},
    {1213, &R::noRushBuyPenalty},
    {1045, &R::defendersBonus},
    {1194, &R::preventConversion},
    {1204, &R::doubleTelevangelists},
    {1197, &R::preventSlavery},
    {1207, &R::protectFromNukes},
    {1208, &R::protectFromBioAgents},
    {1209, &R::protectFromNanoVirus},
};

// The null tests are needed because two null member pointers compare equal: without them a switch
// box would match any word that has no int value.
bool boxEdits(const FlagBox& box, const ImprovementFlagWord& word) {
    return (word.intValue && box.intValue == word.intValue) ||
           (word.realValue && box.realValue == word.realValue) ||
           (word.switchValue && box.switchValue == word.switchValue);
}

} // namespace

CImprovementFlagsDialog::CImprovementFlagsDialog(QObject& owner, Messages& messages,
                                                 std::function<ImprovementRecord*()> shown)
    : TemplateDialog(kDialogId, owner, ui::kImprovementFlagsFinished), messages_(&messages),
      shown_(std::move(shown)) {
    for (const ImprovementFlagWord& word : improvementFlagVocabulary()) {
        const int id = controlOf(word);
        switch (word.kind) {
        case ImprovementFlagKind::YesNo:
        case ImprovementFlagKind::Refuel:
            fields_.check(id, word.switchValue);
            break;
        case ImprovementFlagKind::Int:
        case ImprovementFlagKind::Percent:
            fields_.integer(id, word.intValue);
            break;
        case ImprovementFlagKind::Real:
            fields_.floating(id, word.realValue);
            break;
        case ImprovementFlagKind::Happy:
            break; // per government, below
        }
    }
}

// Finds the box by the field both sides point to, so a word and its box need no shared name or
// order. Gives -1 when no box edits the word's field.
int CImprovementFlagsDialog::controlOf(const ImprovementFlagWord& word) {
    for (const FlagBox& box : kFlagBoxes)
        if (boxEdits(box, word))
            return box.id;
    return -1;
}

void CImprovementFlagsDialog::onInitDialog() {
    // The list is built with the window, so it is connected with it.
    connect(&form(), &ui::TemplateWidget::selected, this, [this](int id) {
        if (id == kGovernment)
            showChosenChange();
    });
}

void CImprovementFlagsDialog::onFill() {
    ImprovementRecord* record = shown_();
    if (!record)
        return;
    // Parsing comes first, because the boxes show the fields that it sets from the entries.
    notice_.parse(*record, *messages_,
                  [record](Messages& messages) { return record->parseFlags(messages); });
    {
        ui::DataExchange dx(form(), false, *messages_);
        fields_.show(dx, *record);
        fillGovernments(*record);
        dx.integer(kPercentChange, record->happyIncrease);
    }
    // The baseline is what the boxes give back, not the record's own values. If a box shows a real
    // number rounded, comparing with the record would make it look edited at the next store.
    ui::DataExchange dx(form(), true, *messages_);
    shownFields_ = fields_.pull(dx, *record);
    shownChange_ = record->happyIncrease;
}

// Entries without a government get no row, so rows and entries can drift apart: if entry 0 has
// none, entry 1 stands in row 1, right after Default, where entry 0 would have been. chosenChange
// therefore goes by name.
void CImprovementFlagsDialog::fillGovernments(const ImprovementRecord& record) {
    QComboBox* list = form().comboBox(kGovernment);
    list->clear();
    list->addItem(QStringLiteral("Default"));
    for (const HappySwitchEntry& entry : record.happySwitches)
        if (entry.government)
            list->addItem(shownText(entry.government->displayName()));
    list->setCurrentIndex(0);
}

// Row 0, or no selection at all, means the record's default change. Otherwise the first entry
// whose government has the chosen name is used, and null is returned when there is none. The
// pointer leads into the record's own list, so look it up again after a parse rather than keep it.
int* CImprovementFlagsDialog::chosenChange(ImprovementRecord& record) const {
    QComboBox* list = form().comboBox(kGovernment);
    if (list->currentIndex() <= 0)
        return &record.happyIncrease;
    const QString chosen = list->currentText();
    for (HappySwitchEntry& entry : record.happySwitches)
        if (entry.government && shownText(entry.government->displayName()) == chosen)
            return &entry.value;
    return nullptr;
}

void CImprovementFlagsDialog::showChosenChange() {
    ImprovementRecord* record = shown_();
    if (!record)
        return;
    const int* change = chosenChange(*record);
    // The number put in the box also becomes the baseline, so choosing another government is not
    // taken for an edit. A government without an entry shows 0.
    shownChange_ = change ? *change : 0;
    ui::TemplateWidget::FillGuard guard(form());
    form().setControlText(kPercentChange, QString::fromStdString(formatInt(shownChange_)));
}

bool CImprovementFlagsDialog::onStore() {
    ImprovementRecord* record = shown_();
    if (!record)
        return true;
    ui::DataExchange dx(form(), true, *messages_);
    // The boxes are read before the record is parsed or written, so one that cannot be read ends
    // the store with the record's entries as they were.
    ui::PulledFields pulled = fields_.pull(dx, *record);
    int change = shownChange_;
    dx.integer(kPercentChange, change);
    if (dx.failed())
        return false; // the window stays open with what the user typed
    // The record's entries as they are now (a flags text stored just before, told about
    // when it was taken) come first, then the boxes the user changed.
    std::vector<FlagEntry> unknown;
    RecordingMessages told;
    record->parseFlags(told, &unknown);
    // Only a box that differs from its baseline is written. If 3 was shown and is still there, a 5
    // that a flags text has just stored stays; if the user typed 4, 4 replaces it.
    fields_.applyChanged(pulled, shownFields_, *record);
    // The target is looked up after the parse, since that may have rebuilt the list it points
    // into.
    if (int* target = chosenChange(*record); target && change != shownChange_)
        *target = change;
    // The entries are made anew from the fields, which do not hold the unrecognised ones, so those
    // are added back afterwards and end up last.
    record->buildFlags();
    record->flags.insert(record->flags.end(), unknown.begin(), unknown.end());
    // Noted once the entries are final, because the notice compares them as they stand and a
    // refill from the same ones must not warn again.
    notice_.note(*record);
    // What was just stored is the baseline for the next store.
    shownFields_ = std::move(pulled);
    shownChange_ = change;
    return true;
}

} // namespace velmora
