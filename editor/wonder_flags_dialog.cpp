/*
 * Carries a wonder's typed flag values between its record and the window's controls. The
 * constructor pairs controls with values; filling parses the record's flag entries, shows them,
 * and reads the controls back as a baseline. Storing compares the controls with that baseline,
 * lays the differences over freshly parsed entries and rebuilds the entries from the result.
 */
#include "editor/wonder_flags_dialog.h"

#include "ui/data_exchange.h"
#include "ui/posted_message.h"

#include <QLineEdit>
#include <cassert>
#include <utility>

namespace velmora {

const std::array<int, 46> CWonderFlagsDialog::kValueIds = {
    1257, 1258, 1259, 1263, 1264, 1265, 1250, 1266, 1267, 1268, 1269, 1251, 1294, 1270, 1271, 1252,
    1274, 1275, 1282, 1285, 1284, 1278, 1283, 1276, 1280, 1281, 1277, 1295, 1279, 1296, 1286, 1287,
    1288, 1253, 1289, 1290, 1254, 1291, 1255, 1292, 1293, 1256, 1260, 1262, 1297, 1298,
};

CWonderFlagsDialog::CWonderFlagsDialog(QObject& owner, Messages& messages,
                                       std::function<WonderRecord&()> shown)
    : TemplateDialog(kDialogId, owner, ui::kWonderFlagsFinished), messages_(&messages),
      shown_(std::move(shown)) {
    bindValues();
}

// Walks the vocabulary and the id table in step, so position alone pairs them: a word added to one
// without its id at the same place in the other shifts the pairs after it.
void CWonderFlagsDialog::bindValues() {
    std::size_t next = 0;
    for (const WonderFlagWord& word : wonderFlagVocabulary()) {
        switch (word.kind) {
        case WonderFlagKind::YesNo:
            values_.check(kValueIds.at(next++), word.switchValue);
            break;
        case WonderFlagKind::Int:
            values_.integer(kValueIds.at(next++), word.intValue);
            break;
        case WonderFlagKind::Real:
            values_.floating(kValueIds.at(next++), word.realValue);
            break;
        case WonderFlagKind::BreakDown:
            values_.floating(kValueIds.at(next++), word.realValue);
            values_.integer(kValueIds.at(next++), word.intValue);
            break;
        }
    }
    // at() throws when the words need more than 46 ids; this catches ids left over.
    assert(next == kValueIds.size());
}

void CWonderFlagsDialog::onFill() {
    WonderRecord& wonder = shown_();
    notice_.parse(wonder, *messages_, [&wonder](Messages&) { return wonder.parseFlags(); });
    showValues(wonder);
}

void CWonderFlagsDialog::showValues(const WonderRecord& wonder) {
    {
        ui::DataExchange dx(form(), false, *messages_);
        values_.show(dx, wonder);
    }
    // The baseline comes from the controls, not the record: if a box gave a number back in another
    // form, an untouched box would otherwise look edited.
    ui::DataExchange dx(form(), true, *messages_);
    shownValues_ = values_.pull(dx, wonder);
}

bool CWonderFlagsDialog::onStore() {
    {
        // A number box the user emptied holds no value: the flag goes.
        ui::TemplateWidget::FillGuard guard(form());
        for (int id : kValueIds)
            if (QLineEdit* box = form().lineEdit(id); box && box->text().trimmed().isEmpty())
                box->setText(QStringLiteral("0"));
    }
    WonderRecord& wonder = shown_();
    ui::PulledFields pulled;
    {
        ui::DataExchange dx(form(), true, *messages_);
        pulled = values_.pull(dx, wonder);
        if (dx.failed())
            return false; // nothing taken: the window keeps what the user typed
    }
    // The wonder's entries as they are now (a flags text stored just before, told about
    // when it was taken) come first, then the controls the user changed.
    std::vector<FlagEntry> unknown;
    wonder.parseFlags(&unknown);
    // Comes after the parse, which would otherwise put the old entries' values over the edits.
    values_.applyChanged(pulled, shownValues_, wonder);
    wonder.buildFlags();
    wonder.flags.insert(wonder.flags.end(), unknown.begin(), unknown.end());
    notice_.note(wonder);
    // Renews the baseline, or the next store would count these edits as changes again.
    showValues(wonder);
    return true;
}

} // namespace velmora
