/*
 * Judges what a run of the editor left, in memory and on disk. fingerprint boils a rule set down
 * to one string, so that two states can be compared as strings. checkPackLoads and
 * checkWrittenPack start velmora-cli through runCli and let loadProblem read its status and
 * output; checkWrittenPack then also compares the pack with a copy exported from it. Both of them
 * and compareTrees return a report that is empty when no problem was found.
 */
#include "editor/tools/monkey/checks.h"

#include <QFile>
#include <QStringList>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::monkey {
namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Entries kept in a list (new names, id tables) or a deque (string files).
template <class Entries> void addEntries(std::string& print, const Entries& entries) {
    // The separator byte keeps id and value apart: "ab" with "c" and "a" with "bc" print
    // differently. With live in the line, a change of live alone shows too.
    for (const TableEntry& entry : entries) {
        print += entry.id();
        print += '\x1f';
        print += entry.value();
        print += '\x1f' + std::to_string(entry.live) + '\n';
    }
}

// The status is the exit code, or -1 when the program did not start or was ended by a signal. The
// output holds standard output and standard error together.
struct CliRun {
    int status = -1;
    std::string output;
};

// velmora-cli in a process of its own, its arguments passed as bytes: a pack folder typed
// in the editor is Windows-1252, which no conversion of the host's may change.
CliRun runCli(const QString& cli, const std::vector<std::string>& arguments) {
    const std::string program = QFile::encodeName(cli).toStdString();
    // The pointers lead into program and arguments, which both outlive the spawn. posix_spawn
    // takes non-const char pointers and finds the end of the list by a null pointer.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    CliRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed before the reading: while it is open, read never
    // reports the end and the loop would wait forever. After a failed spawn no writer is left, so
    // the loop ends at once.
    close(out[1]);
    char buffer[4096];
    // The output is drained before waitpid, since a child that fills the pipe blocks until
    // somebody reads, and waiting for it first would lock up both processes.
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    if (spawned != 0) {
        run.output = "velmora-cli did not start: " + program;
        return run;
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

QString loadProblem(const CliRun& run, const std::vector<std::string>& arguments) {
    // Status 0 is not enough: a run that ends normally but prints "Error reading" counts as a
    // failed load as well.
    if (run.status == 0 && run.output.find("Error reading") == std::string::npos)
        return {};
    std::string command;
    for (const std::string& argument : arguments)
        command += ' ' + argument;
    return QStringLiteral("velmora-cli%1 ended with %2:\n%3")
        .arg(QString::fromLocal8Bit(command.c_str()))
        .arg(run.status)
        .arg(QString::fromLocal8Bit(run.output.c_str()));
}

// A scenario folder of a pack: its Scenario.txt is written only when the scenario is
// new, so an overwritten pack keeps the one of its first writing.
bool inScenarioFolder(const std::string& name) {
    // The slash tells files inside a scenario folder from files beside it: "scen0000/Scenario.txt"
    // matches, "scen_str.txt" at the top of the pack does not.
    return name.starts_with("scen") && name.find('/') != std::string::npos;
}

} // namespace

// Combines the record tables, written out by their own writers and read back as bytes, with the
// new names, string files and id tables taken straight from memory. The scratch folder must be one
// that can be lost: whatever lies in it goes into the print, and it is removed at the end.
std::string fingerprint(RuleSet& rules, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    const auto file = [&scratch](const char* name) { return (scratch / name).string(); };
    rules.advances.writeAdvanceFile(file("advances"));
    rules.units.writeUnitFile(file("units"));
    rules.governments.writeGovernmentFile(file("governments"));
    rules.improvements.writeImproveFile(file("improvements"));
    rules.wonders.writeWonderFile(file("wonders"));
    rules.terrain.writeTerrainFile(file("terrain"));
    rules.wonders.writeMovieList(file("movies"));
    std::string print;
    int list = 0;
    for (RecordList* records : rules.recordLists()) {
        // The running number gives each record list its own icon file; under one name a later list
        // would replace the one before.
        const std::string icons = file("icons") + std::to_string(list++);
        records->writeIconFile(icons);
        addEntries(print, records->newNames);
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        print += entry.path().filename().string() + '\n' + readBytes(entry.path());
    for (const StringFile& strings : rules.names.stringFiles) {
        print += strings.name + '\n';
        addEntries(print, strings.entries);
    }
    for (const IdTable* table : {&rules.names.sounds, &rules.names.effects, &rules.names.sprites})
        addEntries(print, table->entries);
    std::filesystem::remove_all(scratch);
    return print;
}

// Exports the pack through velmora-cli under a second name and compares the two folders, which
// tests loading and writing at once. The trees are compared only if the export itself reported no
// problem.
QString checkWrittenPack(const QString& cli, const std::filesystem::path& root,
                         const std::filesystem::path& scenarioRoot, const std::string& pack) {
    const std::string again = pack + "_again";
    // A copy left by an earlier run that was cut short would add stale files to the comparison.
    std::filesystem::remove_all(scenarioRoot / again);
    const std::vector<std::string> arguments = {
        "export", "--root", root.string(), "--pack", pack, "--to", again, "--as", "pack", "--yes"};
    QString problem = loadProblem(runCli(cli, arguments), arguments);
    if (problem.isEmpty())
        problem = compareTrees(scenarioRoot / pack, scenarioRoot / again, true);
    std::filesystem::remove_all(scenarioRoot / again);
    return problem;
}

QString checkPackLoads(const QString& cli, const std::filesystem::path& root,
                       const std::string& pack) {
    const std::vector<std::string> arguments = {"check", "--root", root.string(), "--pack", pack};
    return loadProblem(runCli(cli, arguments), arguments);
}

// Maps the path of each regular file, relative to the folder and with "/" between its parts, to
// its bytes. A missing folder gives an empty map, so in compareTrees the files of the other side
// are all reported as "only in"; empty folders do not show.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] =
                readBytes(entry.path());
    return files;
}

QString compareTrees(const std::filesystem::path& a, const std::filesystem::path& b,
                     bool skipAppended) {
    const auto first = filesBelow(a);
    const auto second = filesBelow(b);
    // packlist.txt counts the scenarios of the pack, which a second pack has but one of.
    bool moreScenarios = false;
    // Only the first tree is asked, as it is the original pack in checkWrittenPack. A file such as
    // "scen0001/Scenario.txt" sets the flag and packlist.txt is left out; with scen0000 alone,
    // packlist.txt is still compared.
    for (const auto& [name, bytes] : first)
        moreScenarios = moreScenarios || (inScenarioFolder(name) && !name.starts_with("scen0000/"));
    const auto skipped = [skipAppended, moreScenarios](const std::string& name) {
        // Without skipAppended nothing is left out and the trees must match file for file.
        return skipAppended &&
               (name == "scen_str.txt" || name.ends_with("/scen_str.txt") ||
                inScenarioFolder(name) || (moreScenarios && name == "packlist.txt"));
    };
    QStringList differences;
    for (const auto& [name, bytes] : first) {
        if (skipped(name))
            continue;
        const auto other = second.find(name);
        if (other == second.end())
            differences << QStringLiteral("only in %1: %2")
                               .arg(QString::fromStdString(a.string()),
                                    QString::fromStdString(name));
        else if (other->second != bytes)
            differences << QStringLiteral("differs: %1").arg(QString::fromStdString(name));
    }
    // Files present on both sides were compared above, so this pass only looks for names the first
    // tree lacks.
    for (const auto& [name, bytes] : second)
        if (!first.contains(name) && !skipped(name))
            differences << QStringLiteral("only in %1: %2")
                               .arg(QString::fromStdString(b.string()),
                                    QString::fromStdString(name));
    return differences.join(QLatin1Char('\n'));
}

} // namespace velmora::monkey
