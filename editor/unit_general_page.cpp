/*
 * Shows the visibility and index rows and keeps the government list in step with the flag values.
 * listed_ maps each line of the list to its record, so fillGovernments must run before showOwn
 * selects lines or governmentsSelected reads them; the sheet does this whenever it loads a unit.
 */
#include "editor/editor_session.h"
#include "editor/record_page.h"
#include "editor/unit_flag_pages.h"
#include "editor/unit_flag_sheet.h"
#include "records/unit_flag_values.h"

#include <QListWidget>
#include <algorithm>

namespace velmora {

using F = UnitFlags;

CUnitGeneralPage::CUnitGeneralPage(CUnitFlagSheet& sheet) : UnitFlagPage(150, sheet) {
    number(1361, &F::visibilityClass);
    fields().add<std::string>(
        kCanSee, ui::FieldKind::Text, [](const F& f) { return canSeeText(f.visibilityCanSee); },
        [](F& f, const std::string& text) { f.visibilityCanSee = canSeeClasses(text); },
        ui::TextRule::Free);
    number(1387, &F::cheatIndex);
    flag(1386, &F::noIndex);
    // Selections arrive by a signal of their own, so governmentsSelected has to run changeHandling
    // itself.
    connect(this, &TemplateWidget::selected, this, [this](int id) {
        if (id == kGovernments)
            governmentsSelected();
    });
}

void CUnitGeneralPage::fillGovernments() {
    GovernmentList& governments = session().ruleSet.governments;
    FillGuard guard(*this);
    QListWidget* list = listBox(kGovernments);
    list->clear();
    listed_.clear();
    for (int i = 0; i < governments.size(); ++i) {
        listed_.push_back(&governments.at(i));
        list->addItem(shownText(governments.at(i).displayName()));
    }
}

// Lines stand for governments by reference: two with one display name stay apart.
void CUnitGeneralPage::showOwn(ui::DataExchange& dx) {
    const std::vector<GovernmentRecord*>& held = values().governmentTypes;
    std::vector<int> rows;
    // With lines A, B, C and held governments C, A, the rows become 0 and 2.
    for (std::size_t row = 0; row < listed_.size(); ++row)
        if (std::find(held.begin(), held.end(), listed_[row]) != held.end())
            rows.push_back(static_cast<int>(row));
    dx.listSelection(kGovernments, rows);
}

void CUnitGeneralPage::governmentsSelected() {
    changeHandling();
    std::vector<int> rows;
    {
        ui::DataExchange dx(*this, true, session().messages);
        dx.listSelection(kGovernments, rows);
    }
    std::vector<GovernmentRecord*>& held = values().governmentTypes;
    // The held list is replaced as soon as the selection changes, so this page needs no pullOwn.
    // Rows 0 and 2 give listed_[0] and listed_[2].
    held.clear();
    for (int row : rows)
        held.push_back(listed_[static_cast<std::size_t>(row)]);
}

} // namespace velmora
