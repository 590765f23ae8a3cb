/*
 * Builds the main window from six record pages and a row of buttons for loading a scenario,
 * listing problems, showing the About box and comparing rule sets. The pages are made and added
 * first, then each is put on its first record. Closing goes through done, which closes the pages'
 * child windows before the base class ends the sheet; queryCancel asks first when changes would be
 * lost. Pages, flows and the Problems window all share the one EditorSession.
 */
#include "editor/velmora_sheet.h"

#include "editor/about_dialog.h"
#include "editor/advance_page.h"
#include "editor/compare_flow.h"
#include "editor/govern_page.h"
#include "editor/improvement_page.h"
#include "editor/problems_window.h"
#include "editor/scenario_flow.h"
#include "editor/string_resources.h"
#include "editor/terrain_page.h"
#include "editor/unit_page.h"
#include "editor/wonder_page.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace velmora {

CVelmoraSheet::CVelmoraSheet(EditorSession& session, QWidget* parent)
    : PropertySheet(QStringLiteral("Velmora"), true, parent), session_(&session) {
    advancePage_ = new CAdvancePage(session);
    unitPage_ = new CUnitPage(session);
    governPage_ = new CGovernPage(session);
    improvementPage_ = new CImprovementPage(session);
    wonderPage_ = new CWonderPage(session);
    terrainPage_ = new CTerrainPage(session);
    // In the order of their tabs.
    recordPages_ = {advancePage_,     unitPage_,   governPage_,
                    improvementPage_, wonderPage_, terrainPage_};
    for (RecordPage* page : recordPages_)
        addPage(page);
    // Must follow the addPage calls: it finds the pages through the sheet, which holds none before
    // them.
    resetPages();

    setWindowIcon(QIcon(QStringLiteral(":/icons/128.png")));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    scenario_ = new QPushButton(QStringLiteral("Scenario"), this);
    scenario_->setObjectName(QStringLiteral("c102"));
    scenario_->setToolTip(QStringLiteral("Load a pack or scenario"));
    connect(scenario_, &QPushButton::clicked, this, [this] { runScenarioFlow(*this, *session_); });
    buttonRow()->insertWidget(0, scenario_);

    // The About command, where the platform's window menu had it: the sheet's context
    // menu and a small button beside Scenario; F1 shows it too.
    about_ = new QAction(stringResource(101), this);
    connect(about_, &QAction::triggered, this, &CVelmoraSheet::showHelp);
    addAction(about_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* aboutButton = new QToolButton(this);
    aboutButton->setObjectName(QStringLiteral("about"));
    aboutButton->setDefaultAction(about_);
    // Text and tooltip are set after setDefaultAction, which copies the action's own over the
    // button's.
    aboutButton->setText(QStringLiteral("?"));
    aboutButton->setToolTip(QString(stringResource(101)).remove(QLatin1Char('&')));
    buttonRow()->insertWidget(1, aboutButton);

    auto* compare = new QPushButton(QStringLiteral("Compare with..."), this);
    compare->setObjectName(QStringLiteral("compare"));
    compare->setToolTip(QStringLiteral("List what this rule set changes against another one"));
    connect(compare, &QPushButton::clicked, this, [this] { runCompareFlow(*this, *session_); });
    buttonRow()->insertWidget(2, compare);
    new QShortcut(QKeySequence::HelpContents, this, this, &CVelmoraSheet::showHelp);

    problemsButton_ = new QPushButton(QStringLiteral("Problems..."), this);
    problemsButton_->setObjectName(QStringLiteral("problems"));
    problemsButton_->setToolTip(QStringLiteral("Every problem of the rule set"));
    connect(problemsButton_, &QPushButton::clicked, this, [this] { showProblems(); });
    // Index 1 again, which pushes the About button and Compare one place on: the row begins
    // Scenario, Problems, ?, Compare.
    buttonRow()->insertWidget(1, problemsButton_);
}

CProblemsWindow& CVelmoraSheet::showProblems() {
    if (!problems_) {
        problems_ = new CProblemsWindow(*this, *session_);
        problems_->prepare();
    }
    problems_->show();
    problems_->raise();
    problems_->activateWindow();
    return *problems_;
}

std::vector<RecordPage*> CVelmoraSheet::recordPages() const {
    std::vector<RecordPage*> pages;
    // Asks the sheet itself, not recordPages_, and passes over a page that is no RecordPage.
    for (int i = 0; i < pageCount(); ++i)
        if (auto* record = dynamic_cast<RecordPage*>(page(i)))
            pages.push_back(record);
    return pages;
}

void CVelmoraSheet::resetPages() {
    closeChildWindows(false);
    for (RecordPage* page : recordPages())
        page->resetToFirstRecord();
}

bool CVelmoraSheet::closeChildWindows(bool storeFirst) {
    // Stops at the first refusal; the pages before it have closed their windows by then.
    for (RecordPage* page : recordPages())
        if (!page->closeChildren(storeFirst))
            return false;
    return true;
}

void CVelmoraSheet::done(int result) {
    // Result 1 is OK and stores what the child windows hold; other results close them without
    // storing. A refusal returns before anything else ends, so the Problems window stays too.
    if (!closeChildWindows(result == 1))
        return;
    if (problems_)
        problems_->hide();
    PropertySheet::done(result);
}

void CVelmoraSheet::showHelp() {
    CAboutDialog about(this);
    ui::runModal(about);
}

bool CVelmoraSheet::queryCancel() {
    bool pending = session_->changed;
    // A page may hold edits that session_->changed does not show yet, so each page is asked as
    // well.
    for (int i = 0; i < pageCount(); ++i)
        pending = pending || page(i)->isModified();
    return !pending || session_->messages.askRisky("Quit without writing your changes?");
}

bool CVelmoraSheet::event(QEvent* event) {
    if (event->type() == QEvent::WhatsThis) {
        showHelp();
        // True tells Qt that the event is dealt with; the base class does not see it.
        return true;
    }
    return PropertySheet::event(event);
}

} // namespace velmora
