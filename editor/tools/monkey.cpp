// The monkey test of the editor: on Qt's offscreen platform it starts the editor on a
// scratch copy of an installation and plays thousands of random user actions, seeded, each
// logged as one line so that a run replays exactly (--replay) and a failing log can be cut
// down by deleting lines. It fails (status 1) on a finding: an action that does not return
// within --hang-ms (the watchdog aborts), a written pack that does not load again in a new
// process or does not write again to the same bytes, a quit that loses changes without
// asking, a window that does not close; a crash or a sanitizer report ends it too.
// scripts/monkey.sh runs many seeds and keeps the logs of failing ones.
//
//   velmora_monkey [--seed N] [--actions N | --seconds S] [--page NAME] [--log FILE]
//   velmora_monkey --replay LOG_OR_FOLDER     every *.log of a folder, in name order
//   velmora_monkey --same-bytes --seed N --actions N
//                  two runs of one seed (each a process of its own) leave the same bytes

#include "editor/progress_dialog.h"
#include "editor/tools/monkey/checks.h"
#include "editor/tools/monkey/player.h"
#include "editor/velmora_app.h"
#include "ui/modal.h"
#include "ui/ui_messages.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

namespace {

using namespace velmora;
using namespace velmora::monkey;
namespace fs = std::filesystem;

// One run of the monkey on a fresh copy of the fixture: 0 without a finding.
int runMonkey(const Options& options, std::vector<Action> replay, bool replaying,
              const QString& logPath) {
    QTemporaryDir temporary;
    const fs::path root = fs::absolute(
        (options.rootCopy.isEmpty() ? temporary.path() : options.rootCopy).toStdString());
    fs::create_directories(root);
    fs::copy(options.fixture.toStdString(), root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    ActionLog log;
    if (!logPath.isEmpty() && !log.open(logPath)) {
        std::fprintf(stderr, "cannot write the log %s\n", qPrintable(logPath));
        return 2;
    }
    log.comment(
        QStringLiteral("velmora_monkey seed %1%2%3")
            .arg(options.seed)
            .arg(options.page.isEmpty() ? QString() : QStringLiteral(" page ") + options.page,
                 replaying ? QStringLiteral(" replay") : QString()));
    Watchdog watchdog(log, options.hangMs);
    Player player(options, log, watchdog, std::move(replay), replaying);
    ui::UiMessages messages;
    CProgressDialog progressWindow;
    WatchedProgress progress(progressWindow, player);
    const ui::ScopedModalHook hook([&player](QDialog& dialog) { return player.play(dialog); });
    const fs::path started = fs::current_path();
    while (!player.finished()) {
        CVelmoraApp::initInstance(root.string(), messages, progress);
        fs::current_path(started);
        player.editorRunEnded(root);
    }
    if (options.rootCopy.isEmpty()) {
        // Folder names typed in the editor are bytes that Qt's own removal cannot name.
        std::error_code ignored;
        fs::current_path(started);
        fs::remove_all(root, ignored);
    }
    std::printf("monkey: seed %llu: %lld actions, %d writes, %d runs of the editor%s\n",
                static_cast<unsigned long long>(options.seed), player.actions(), player.writes(),
                player.editorRuns(), player.foundFault() ? ", FINDING" : "");
    std::fflush(stdout);
    return player.foundFault() ? 1 : 0;
}

int replayAll(const Options& options) {
    QStringList logs;
    const QFileInfo given(options.replay);
    if (given.isDir())
        for (const QFileInfo& file :
             QDir(options.replay).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
            logs << file.filePath();
    else
        logs << options.replay;
    int failed = 0;
    for (const QString& path : logs) {
        bool ok = false;
        std::vector<Action> actions = readActionLog(path, ok);
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        std::printf("monkey: replaying %s (%zu actions)\n", qPrintable(path), actions.size());
        if (runMonkey(options, std::move(actions), true, options.logPath) != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}

// Two runs of the same seed, each in a process of its own, into two copies of the fixture.
int sameBytes(const Options& options) {
    QTemporaryDir scratch;
    QStringList roots;
    int writes = -1;
    for (const char* name : {"first", "second"}) {
        const QString root = QDir(scratch.path()).filePath(QString::fromLatin1(name));
        QStringList arguments = {QStringLiteral("--seed"),      QString::number(options.seed),
                                 QStringLiteral("--actions"),   QString::number(options.actions),
                                 QStringLiteral("--root-copy"), root,
                                 QStringLiteral("--fixture"),   options.fixture,
                                 QStringLiteral("--cli"),       options.cli,
                                 QStringLiteral("--hang-ms"),   QString::number(options.hangMs)};
        if (!options.page.isEmpty())
            arguments << QStringLiteral("--page") << options.page;
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(), arguments);
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0) {
            std::fprintf(stderr, "monkey: the %s run failed\n", name);
            return 1;
        }
        const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
        std::printf("%s", qPrintable(output));
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(\\d+) writes")).match(output);
        writes = match.hasMatch() ? match.captured(1).toInt() : 0;
        roots << root;
    }
    if (writes < 1) {
        std::fprintf(stderr, "monkey: the seed wrote nothing\n");
        return 1;
    }
    const QString differences = compareTrees(roots[0].toStdString(), roots[1].toStdString());
    if (!differences.isEmpty()) {
        std::fprintf(stderr, "monkey: FINDING the two runs left different files:\n%s\n",
                     qPrintable(differences));
        return 1;
    }
    std::printf("monkey: both runs left the same bytes\n");
    return 0;
}

// The offscreen platform says at every window what it cannot do; that is no news here.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietPlatform);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    Options options;
    options.fixture = QStringLiteral(VELMORA_MONKEY_FIXTURE);
    options.cli = QStringLiteral(VELMORA_MONKEY_CLI);
    if (!parseOptions(argc, argv, options))
        return 2;
    if (options.sameBytes)
        return sameBytes(options);
    if (!options.replay.isEmpty())
        return replayAll(options);
    return runMonkey(options, {}, false, options.logPath);
}
