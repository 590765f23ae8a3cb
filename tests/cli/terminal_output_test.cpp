// velmora-cli itself, on a pseudo-terminal and on a pipe: the control bytes a rule file
// holds reach a terminal shown as \xNN, whatever the command, and a pipe byte for byte.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace velmora::test {
namespace {

struct Output {
    int status = -1;
    std::string bytes; // standard output and error together
};

[[noreturn]] void execCli(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = VELMORA_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// Reads fd until its other end is closed (a terminal's master then fails with EIO).
std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

int waitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Output onTerminal(const std::vector<std::string>& args) {
    termios settings{};
    ::cfmakeraw(&settings); // line feeds as they are written, no CR added
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, &settings, nullptr);
    if (child == 0)
        execCli(args);
    Output run;
    if (child < 0)
        return run;
    run.bytes = readAll(master);
    ::close(master);
    run.status = waitFor(child);
    return run;
}

Output onPipe(const std::vector<std::string>& args) {
    int ends[2];
    Output run;
    if (::pipe(ends) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        execCli(args);
    }
    ::close(ends[1]);
    run.bytes = readAll(ends[0]);
    ::close(ends[0]);
    run.status = waitFor(child);
    return run;
}

// Besides the progress line's own carriage returns and erasures.
bool holdsControlByte(std::string bytes) {
    for (std::size_t at; (at = bytes.find("\r\x1b[K")) != std::string::npos;)
        bytes.erase(at, 4);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F)
            return true;
    }
    return false;
}

TEST(CliTerminal, ShowsControlBytesOfRuleFilesOnATerminalAndPassesThemDownAPipe) {
    Installation installation;
    copyFixture("diff_packs", installation.scenarios());
    // A unit identifier that clears the screen and a display name that retitles the
    // terminal, rings and deletes.
    const std::string clear = "\x1b[2J";
    const std::filesystem::path units = installation.packRules("After", "Units.txt");
    std::string text = readBytes(units);
    text.replace(text.find("UNIT_HORSEMAN"), 13, "UNIT_HORSE" + clear + "MAN");
    writeBytes(units, text);
    const std::filesystem::path names = installation.packStrings("After", "unit_str.txt");
    text = readBytes(names);
    text.replace(text.find("\"Warden\""), 8,
                 "\"War\x1b]0;owned\x07"
                 "den\x7f\"");
    writeBytes(names, text);

    const std::string root = installation.root().string();
    const std::vector<std::vector<std::string>> commands = {
        {"check", "--root", root, "--pack", "After"},
        {"check", "--all", "--root", root, "--pack", "After"},
        {"refs", "ADVANCE_STONEWORKING", "--root", root, "--pack", "After"},
        {"diff", "--root", root, "--pack", "After", "--against-pack", "Before"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Output terminal = onTerminal(args);
        EXPECT_FALSE(holdsControlByte(terminal.bytes)) << terminal.bytes;
        EXPECT_NE(terminal.bytes.find("UNIT_HORSE\\x1B[2JMAN"), std::string::npos)
            << terminal.bytes;

        const Output piped = onPipe(args);
        EXPECT_EQ(piped.status, terminal.status);
        EXPECT_NE(piped.bytes.find("UNIT_HORSE" + clear + "MAN"), std::string::npos) << piped.bytes;
        EXPECT_EQ(piped.bytes.find("\\x1B"), std::string::npos);
    }
    // The display name appears where the comparison shows it.
    const Output diff = onTerminal(commands.back());
    EXPECT_NE(diff.bytes.find("\"War\\x1B]0;owned\\x07den\\x7F\""), std::string::npos)
        << diff.bytes;
}

} // namespace
} // namespace velmora::test
