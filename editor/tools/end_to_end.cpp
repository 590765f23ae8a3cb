// Plays a user through the whole editor under a real window system, with Qt's test input
// (mouse clicks and typed keys) on the real windows: the editor starts on ROOT as the
// program does, the Scenario button loads SCENARIO of PACK (the lines picked in the Load
// Scenario dialog), one number box is changed on each of the six pages, OK is pressed, and
// the Scenario Description dialog writes a new scenario of the pack in PACK_FOLDER.
//
//   velmora_end_to_end OUT_FOLDER ROOT PACK SCENARIO PACK_FOLDER
//
// A picture of the screen is saved in OUT_FOLDER at every step, and each edit is printed as
// "edit PAGE: OLD -> NEW". Status 0 once the editor has ended after writing; 1 when a step
// could not be done, an unexpected message box appeared or nothing happened for 60 seconds.
// scripts/end_to_end_check.sh runs it and compares what was written on disk.

#include "editor/advance_page.h"
#include "editor/govern_page.h"
#include "editor/improvement_page.h"
#include "editor/load_scenario_dialog.h"
#include "editor/progress_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/terrain_page.h"
#include "editor/unit_page.h"
#include "editor/velmora_app.h"
#include "editor/velmora_sheet.h"
#include "editor/wonder_page.h"
#include "ui/controls.h"
#include "ui/ui_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

using namespace velmora;

struct Arguments {
    QString out;
    std::string root;
    QString pack;
    QString scenario;
    QString packFolder;
};

// One number box to change: the page, how many records down its list, the box.
struct Edit {
    const char* name;
    std::function<RecordPage&(CVelmoraSheet&)> page;
    int recordsDown;
    int box;
};

const Edit kEdits[] = {
    {"advances", [](CVelmoraSheet& s) -> RecordPage& { return s.advancePage(); }, 0,
     CAdvancePage::kCost},
    {"units", [](CVelmoraSheet& s) -> RecordPage& { return s.unitPage(); }, 0, CUnitPage::kAttack},
    {"governments", [](CVelmoraSheet& s) -> RecordPage& { return s.governPage(); }, 0,
     CGovernPage::kWorkdayCoef},
    {"improvements", [](CVelmoraSheet& s) -> RecordPage& { return s.improvementPage(); }, 0,
     CImprovementPage::kCost},
    {"wonders", [](CVelmoraSheet& s) -> RecordPage& { return s.wonderPage(); }, 0,
     CWonderPage::kCost},
    // The first terrains have no transform; the third one does.
    {"terrain", [](CVelmoraSheet& s) -> RecordPage& { return s.terrainPage(); }, 2,
     CTerrainPage::kAddCost},
};

// The number typed over old: whole numbers grow by 5, others by a quarter.
QString changed(const QString& old) {
    bool whole = false;
    const int value = old.toInt(&whole);
    if (whole)
        return QString::number(value + 5);
    return QString::number(old.toDouble() + 0.25);
}

class Player : public QObject {
public:
    explicit Player(Arguments arguments) : args_(std::move(arguments)) {
        poll_.setInterval(200);
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start();
        idle_.start();
    }

    bool succeeded() const { return failures_ == 0 && step_ == Step::Written; }

private:
    enum class Step { Start, Pack, Scenario, Edit, Describe, Written };

    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (busy_ || !modal || !modal->isVisible()) {
            timeOut();
            return;
        }
        // Each action runs on its own turn of the event loop: it may open a modal dialog,
        // whose loop must go on polling.
        busy_ = true;
        QTimer::singleShot(300, this, [this, modal = QPointer<QWidget>(modal)] {
            busy_ = false;
            idle_.restart();
            if (modal && modal == QApplication::activeModalWidget())
                act(modal);
        });
    }

    void timeOut() {
        if (idle_.elapsed() < 60000)
            return;
        fail("nothing happened for 60 seconds");
        idle_.restart();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
    }

    void act(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            return answer(*box);
        if (auto* sheet = dynamic_cast<CVelmoraSheet*>(modal)) {
            if (step_ == Step::Start)
                return openScenarios(*sheet);
            if (step_ == Step::Edit)
                return editAll(*sheet);
        }
        if (auto* list = dynamic_cast<CLoadScenarioDialog*>(modal)) {
            if (step_ == Step::Pack)
                return pick(*list, args_.pack, "02_packs", Step::Scenario);
            if (step_ == Step::Scenario)
                return pick(*list, args_.scenario, "03_scenarios", Step::Edit);
        }
        if (auto* description = dynamic_cast<CScenarioDescriptionDialog*>(modal);
            description && step_ == Step::Describe)
            return describe(*description);
    }

    void openScenarios(CVelmoraSheet& sheet) {
        shoot("01_sheet");
        step_ = Step::Pack;
        QTest::mouseClick(sheet.scenarioButton(), Qt::LeftButton);
    }

    void pick(CLoadScenarioDialog& dialog, const QString& line, const char* picture, Step next) {
        QListWidget* list = dialog.form().listBox(CLoadScenarioDialog::kList);
        const QList<QListWidgetItem*> found = list->findItems(line, Qt::MatchExactly);
        if (found.isEmpty()) {
            fail(QStringLiteral("no line \"%1\" in the list").arg(line));
            QTest::mouseClick(dialog.form().button(CLoadScenarioDialog::kDone), Qt::LeftButton);
            return;
        }
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
        shoot(picture);
        step_ = next;
        QTest::mouseClick(dialog.form().button(CLoadScenarioDialog::kLoad), Qt::LeftButton);
    }

    void editAll(CVelmoraSheet& sheet) {
        int number = 4;
        for (const Edit& edit : kEdits) {
            RecordPage& page = edit.page(sheet);
            const int tab = sheet.indexOf(&page);
            QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {},
                              sheet.tabBar()->tabRect(tab).center());
            if (sheet.activePage() != &page)
                return fail(QStringLiteral("the %1 page did not come to the front")
                                .arg(QString::fromLatin1(edit.name)));
            for (int down = 0; down < edit.recordsDown; ++down)
                QTest::mouseClick(page.spin(pageid::kSpin)->downArrow(), Qt::LeftButton);
            type(page.lineEdit(edit.box), edit.name);
            shoot(QStringLiteral("%1_%2").arg(number++, 2, 10, QLatin1Char('0')).arg(edit.name));
        }
        step_ = Step::Describe;
        QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
    }

    void type(QLineEdit* box, const char* name) {
        const QString old = box->text();
        const QString typed = changed(old);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        std::printf("edit %s: %s -> %s\n", name, qPrintable(old), qPrintable(box->text()));
        std::fflush(stdout);
    }

    void describe(CScenarioDescriptionDialog& dialog) {
        ui::TemplateWidget& form = dialog.form();
        QTest::mouseClick(form.button(CScenarioDescriptionDialog::kScenario), Qt::LeftButton);
        QLineEdit* folder = form.lineEdit(CScenarioDescriptionDialog::kPackFolder);
        QTest::mouseClick(folder, Qt::LeftButton);
        QTest::keyClick(folder, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(folder, args_.packFolder);
        shoot("10_description");
        step_ = Step::Written;
        QTest::mouseClick(form.button(1), Qt::LeftButton);
    }

    // Leaving an edited page asks to apply its edits (yes); the scenario loaded is not to
    // be overwritten (no: the writer takes the next free scenario folder). Any other
    // message is a fault, reported and answered as Enter would.
    void answer(QMessageBox& box) {
        static const std::pair<const char*, QMessageBox::StandardButton> kExpected[] = {
            {"Apply changes?", QMessageBox::Yes},
            {"Overwrite scen0000 ?", QMessageBox::No},
        };
        for (const auto& [question, button] : kExpected) {
            if (box.text() == QLatin1String(question) && box.button(button)) {
                if (questions_++ < 2)
                    shoot(QStringLiteral("question_%1").arg(questions_));
                QTest::mouseClick(box.button(button), Qt::LeftButton);
                return;
            }
        }
        shoot(QStringLiteral("message_%1").arg(failures_ + 1));
        fail(QStringLiteral("message box: %1").arg(box.text()));
        QTest::keyClick(&box, Qt::Key_Return);
    }

    void shoot(const QString& name) {
        QApplication::processEvents();
        const QString path = QDir(args_.out).filePath(name + QStringLiteral(".png"));
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
            fail(QStringLiteral("cannot write %1").arg(path));
        else
            std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
    }

    void fail(const QString& what) {
        ++failures_;
        std::fprintf(stderr, "%s\n", qPrintable(what));
    }

    Arguments args_;
    QTimer poll_;
    QElapsedTimer idle_;
    Step step_ = Step::Start;
    bool busy_ = false;
    int failures_ = 0;
    int questions_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: velmora_end_to_end OUT_FOLDER ROOT PACK SCENARIO PACK_FOLDER\n");
        return 2;
    }
    Arguments arguments{QString::fromLocal8Bit(argv[1]), argv[2], QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5])};
    QDir().mkpath(arguments.out);
    arguments.out = QDir(arguments.out).absolutePath();
    Player player(arguments);
    ui::UiMessages messages;
    CProgressDialog progress;
    CVelmoraApp::initInstance(arguments.root, messages, progress);
    return player.succeeded() ? 0 : 1;
}
