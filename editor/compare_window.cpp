/*
 * Keeps the list box and differences_ in step: row n of the box stands for differences_[n], which
 * is how a selected row leads back to its difference. showDifferences replaces both together.
 * showSelected, reached from the Show button, a double click or the dialog's OK, finds the record
 * in the rule set being edited and lets the page in front go to it.
 */
#include "editor/compare_window.h"

#include "editor/record_page.h"
#include "editor/velmora_sheet.h"
#include "ui/windows1252.h"

#include <QListWidget>

namespace velmora {

CCompareWindow::CCompareWindow(CVelmoraSheet& sheet, EditorSession& session)
    : TemplateDialog(kDialogId, &sheet), sheet_(sheet), session_(session) {
    setModal(false);
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kShow)
            showSelected();
    });
    connect(&form(), &ui::TemplateWidget::doubleClicked, this, [this](int id) {
        if (id == kList)
            showSelected();
    });
}

void CCompareWindow::showDifferences(const std::string& comparedWith,
                                     std::vector<RuleSetDifference> differences) {
    differences_ = std::move(differences);
    ui::TemplateWidget::FillGuard guard(form());
    const QString against = ui::decode1252(comparedWith);
    const std::size_t count = differences_.size();
    // For several differences the first arg fills %1 with the count and leaves %2 as the lowest
    // marker, which the arg call below fills with the name. In the other two texts the name is %1
    // itself.
    const QString summary = count == 0   ? QStringLiteral("No differences against %1")
                            : count == 1 ? QStringLiteral("1 difference against %1")
                                         : QStringLiteral("%1 differences against %2").arg(count);
    form().setControlText(kSummary, summary.arg(against));
    QListWidget* list = form().listBox(kList);
    list->clear();
    for (const RuleSetDifference& difference : differences_)
        list->addItem(ui::decode1252(describeDifference(difference)));
    // Selecting the first row lets Show work at once. An empty list has no current row, and
    // showSelected then returns without doing anything.
    if (!differences_.empty())
        list->setCurrentRow(0);
}

void CCompareWindow::showSelected() {
    const int row = form().listBox(kList)->currentRow();
    if (row < 0 || row >= static_cast<int>(differences_.size()))
        return;
    const RuleSetDifference& difference = differences_[static_cast<std::size_t>(row)];
    RecordList* list = nullptr;
    // Looked up anew each time: the rule set may have been edited or reloaded since.
    RuleRecord* record = recordOfDifference(session_.ruleSet, difference, list);
    auto* front = dynamic_cast<RecordPage*>(sheet_.activePage());
    // The lookup fills list by reference, and the page is asked for by that list. Either pointer
    // may be null here, so both are tested before the call.
    RecordPage* page = front && list ? front->pageFor(*list) : nullptr;
    if (!record || !page) {
        session_.messages.show(difference.identifier + " is not in the rule set being edited.");
        return;
    }
    front->goToRecord(*page, *record);
}

} // namespace velmora
