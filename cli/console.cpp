/*
 * Writes messages, questions and progress as text for a terminal or a script. A question never
 * waits for input: it is printed together with the fixed answer given at construction, and that
 * answer is returned. Progress values are only stored until a file label arrives and redraws the
 * line, so a position has to be set before the label it belongs to.
 */
#include "cli/console.h"

#include "platform/number_format.h"

namespace velmora::cli {

std::string escapeLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        // Doubling the backslash keeps the escape reversible: a typed backslash and n become \\n,
        // a real line break becomes \n.
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

void ConsoleMessages::show(const std::string& text) {
    out_ << escapeLine(text) << '\n' << std::flush;
}

bool ConsoleMessages::ask(const std::string& question) {
    out_ << escapeLine(question) << (answerYes_ ? " [yes]" : " [no]") << '\n' << std::flush;
    return answerYes_;
}

void ConsoleProgress::open(const std::string& title) {
    title_ = title;
    // Reset so that a second open does not show the counts of the previous run.
    high_ = 0;
    position_ = 0;
    err_ << title_ << std::flush;
}

void ConsoleProgress::setRange(int, int high) {
    high_ = high;
}

void ConsoleProgress::setPosition(int position) {
    position_ = position;
}

void ConsoleProgress::setFileLabel(const std::string& text) {
    // Carriage return and erase-to-end-of-line keep the progress on a single line.
    err_ << "\r\x1b[K" << title_ << " [" << formatInt(position_) << "/" << formatInt(high_) << "] "
         << escapeLine(text) << std::flush;
}

void ConsoleProgress::close() {
    err_ << "\r\x1b[K" << std::flush;
}

} // namespace velmora::cli
