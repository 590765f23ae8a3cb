/*
 * Lists the problems found in the rule set and takes the user to the record behind a line. refresh
 * searches the rule set and stores the result in problems_; showLines filters it into the list and
 * notes in lineProblems_ which problem a row stands for. Changes of the session arrive through its
 * listener and only mark the result as outdated; the search is repeated later from the event queue
 * or when the window is next shown.
 */
#include "editor/problems_window.h"

#include "editor/editor_session.h"
#include "editor/record_page.h"
#include "editor/velmora_sheet.h"
#include "ui/windows1252.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

QString orDash(const std::string& text) {
    return text.empty() ? QStringLiteral("-") : ui::decode1252(text);
}

// The record a problem is about and the page of the sheet that shows it; none for a problem
// of a table or a file, or of a kind without a page.
struct ProblemPlace {
    RuleRecord* record = nullptr;
    RecordPage* page = nullptr;
};

// The index is checked against the list as it is now, since records may have been deleted since
// the search: an index of 3 with three records left gives no place.
ProblemPlace problemPlace(CVelmoraSheet& sheet, RuleSet& rules, const Problem* problem) {
    if (!problem || !isRecordKind(problem->kind) || problem->index < 0)
        return {};
    RecordList& list = recordList(rules, problem->kind);
    if (problem->index >= list.size())
        return {};
    for (RecordPage* page : sheet.recordPages())
        if (&page->recordList() == &list)
            return {list.records[static_cast<std::size_t>(problem->index)].get(), page};
    return {};
}

} // namespace

QString problemLine(const Problem& problem) {
    // A message of several lines from loading is one line of the list.
    const QString text = ui::decode1252(problem.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // One arg call fills all six places in a single pass, so a %1 inside the problem's own text is
    // left as it is; chained calls would replace it.
    return QStringLiteral("%1 %2 %3 %4 %5: %6")
        .arg(QLatin1String(severityName(problem.severity)), QString::fromStdString(problem.code),
             QLatin1String(kindName(problem.kind)), orDash(problem.identifier),
             orDash(fieldName(problem.field)), text);
}

CProblemsWindow::CProblemsWindow(CVelmoraSheet& sheet, EditorSession& session)
    : TemplateDialog(kDialogId, &sheet), sheet_(sheet), session_(session) {
    setModal(false);
    connect(&form(), &ui::TemplateWidget::changed, this, [this](int id) {
        if (id == kFind)
            showLines();
    });
    connect(form().comboBox(kSeverity), &QComboBox::currentIndexChanged, this,
            &CProblemsWindow::showLines);
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kShow)
            showSelected();
    });
    connect(&form(), &ui::TemplateWidget::doubleClicked, this, [this](int id) {
        if (id == kList)
            showSelected();
    });
    connect(form().listBox(kList), &QListWidget::currentRowChanged, this,
            &CProblemsWindow::updateShow);
    session_.changed.listener = [this] { changeCame(); };
}

CProblemsWindow::~CProblemsWindow() {
    // The listener captures this, so it must not outlive the window.
    session_.changed.listener = nullptr;
}

void CProblemsWindow::onInitDialog() {
    form().comboBox(kSeverity)->setCurrentIndex(All);
    refresh();
}

void CProblemsWindow::showEvent(QShowEvent* event) {
    if (refreshDue_)
        refresh();
    TemplateDialog::showEvent(event);
}

void CProblemsWindow::changeCame() {
    // The change may be under way (a page stores a record in steps): look once it is done,
    // and only while the window is up; otherwise when it is shown again.
    const bool due = std::exchange(refreshDue_, true);
    if (!due && isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A refresh may have run between queuing and now, and then there is nothing left
                // to do.
                if (refreshDue_)
                    refresh();
            },
            Qt::QueuedConnection);
}

void CProblemsWindow::refresh() {
    refreshDue_ = false;
    problems_ = findProblems(session_.ruleSet, session_.references(), session_.loadMessages);
    showLines();
}

bool CProblemsWindow::matches(const Problem& problem, const QString& line) const {
    const int shown = form().comboBox(kSeverity)->currentIndex();
    if ((shown == Errors && problem.severity != Severity::Error) ||
        (shown == Warnings && problem.severity != Severity::Warning))
        return false;
    // Empty search text is contained in every line, so it hides nothing.
    return line.contains(form().controlText(kFind), Qt::CaseInsensitive);
}

void CProblemsWindow::showLines() {
    QListWidget* list = form().listBox(kList);
    ui::TemplateWidget::FillGuard guard(form());
    list->clear();
    lineProblems_.clear();
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        const Problem& problem = problems_[i];
        const QString line = problemLine(problem);
        if (!matches(problem, line))
            continue;
        auto* item = new QListWidgetItem(line, list);
        item->setToolTip(line);
        // Kept in step with the rows: if only problems 1 and 4 pass, lineProblems_ is {1, 4} and
        // row 1 stands for problems_[4].
        lineProblems_.push_back(static_cast<int>(i));
    }
    form().setControlText(
        kCount, QStringLiteral("%1 of %2 problems shown").arg(list->count()).arg(problems_.size()));
    updateShow();
}

// The pointer leads into problems_ and is good only until the next refresh replaces the contents.
const Problem* CProblemsWindow::lineProblem(int row) const {
    if (row < 0 || row >= static_cast<int>(lineProblems_.size()))
        return nullptr;
    return &problems_[static_cast<std::size_t>(lineProblems_[static_cast<std::size_t>(row)])];
}

void CProblemsWindow::updateShow() {
    const Problem* problem = lineProblem(form().listBox(kList)->currentRow());
    form().enableControl(kShow, problemPlace(sheet_, session_.ruleSet, problem).page != nullptr);
}

bool CProblemsWindow::showSelected() {
    const Problem* problem = lineProblem(form().listBox(kList)->currentRow());
    const ProblemPlace place = problemPlace(sheet_, session_.ruleSet, problem);
    auto* from = dynamic_cast<RecordPage*>(sheet_.activePage());
    // A null problem gives a place without a page, so the first test ends the condition before
    // problem->field is read.
    if (!place.page || !from || !from->showPlace(*place.page, *place.record, problem->field))
        return false;
    // The user goes on in the sheet, where the focus now is.
    sheet_.raise();
    sheet_.activateWindow();
    return true;
}

} // namespace velmora
