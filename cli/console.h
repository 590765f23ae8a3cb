#pragma once
// What the editor shows in message boxes and its progress window, as velmora-cli shows
// it: messages on standard output, one line each, progress on standard error; and what
// every command writes to a terminal.

#include "core/messages.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace velmora::cli {

// The text with each backslash written as \\ and each line break as \n, so that every
// message stays on one line.
std::string escapeLine(std::string_view text);

// The text as a terminal is to show it: each control byte (0x00-0x1F but tab and line
// feed, and 0x7F) as \xNN, so that what a rule file holds cannot move the cursor, recolour
// or retitle the terminal. Line feeds stay, as they end the lines written; escapeLine has
// turned those within a text into \n already.
std::string terminalText(std::string_view text);

// Standard output or error while it is a terminal: everything written passes through
// terminalText on its way into the terminal's own buffer. Files and pipes get no such
// buffer and receive the bytes as they are.
class TerminalBuffer final : public std::streambuf {
public:
    explicit TerminalBuffer(std::streambuf& terminal) : terminal_(terminal) {}
    // The buffer a TerminalBuffer writes into, or buffer itself when it is none: for the
    // progress line, whose own control sequences are meant for the terminal.
    static std::streambuf& unfiltered(std::streambuf& buffer);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf& terminal_;
};

class ConsoleMessages final : public Messages {
public:
    ConsoleMessages(std::ostream& out, bool answerYes) : out_(out), answerYes_(answerYes) {}
    void show(const std::string& text) override;
    bool ask(const std::string& question) override;

private:
    std::ostream& out_;
    bool answerYes_;
};

// Shows the file being read or written on one line that is rewritten in place; meant for
// a terminal only.
class ConsoleProgress final : public Progress {
public:
    explicit ConsoleProgress(std::ostream& err) : err_(&TerminalBuffer::unfiltered(*err.rdbuf())) {}
    void open(const std::string& title) override;
    void setRange(int low, int high) override;
    void setPosition(int position) override;
    void setFileLabel(const std::string& text) override;
    void close() override;

private:
    std::ostream err_;
    std::string title_;
    int high_ = 0;
    int position_ = 0;
};

} // namespace velmora::cli
