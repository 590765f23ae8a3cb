/*
 * Turns text into what a console may show and carries it there. One filter folds a message onto a
 * single line, the other spells out control bytes. Messages pass through the first and leave the
 * second to the stream's buffer, if it has one. The progress line goes around that buffer, since
 * its own escape sequences must reach the terminal unchanged, and so applies both filters to the
 * file label itself.
 */
#include "cli/console.h"

#include "platform/number_format.h"

namespace velmora::cli {

std::string escapeLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

std::string terminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        // Unsigned, because where char is signed the bytes from 0x80 up would compare as below
        // 0x20 and UTF-8 text would come out escaped. The escape byte 0x1B gives the digits 1 and
        // B, so \x1B.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::streambuf& TerminalBuffer::unfiltered(std::streambuf& buffer) {
    if (auto* terminal = dynamic_cast<TerminalBuffer*>(&buffer))
        return terminal->terminal_;
    return buffer;
}

TerminalBuffer::int_type TerminalBuffer::overflow(int_type c) {
    // An eof argument carries no byte to write; the answer must differ from eof, which would mean
    // failure.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize TerminalBuffer::xsputn(const char* text, std::streamsize count) {
    const std::string shown = terminalText(std::string_view(text, static_cast<std::size_t>(count)));
    const auto size = static_cast<std::streamsize>(shown.size());
    // Answers in bytes of the caller's text, not of the longer escaped one: a lone 0x07 sends four
    // characters and returns 1. A short write returns 0, even if some characters got through.
    return terminal_.sputn(shown.data(), size) == size ? count : 0;
}

int TerminalBuffer::sync() {
    return terminal_.pubsync();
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
    high_ = 0;
    position_ = 0;
    err_ << terminalText(title_) << std::flush;
}

void ConsoleProgress::setRange(int, int high) {
    high_ = high;
}

void ConsoleProgress::setPosition(int position) {
    position_ = position;
}

void ConsoleProgress::setFileLabel(const std::string& text) {
    // Carriage return and erase-to-end-of-line keep the progress on a single line.
    err_ << "\r\x1b[K" << terminalText(title_) << " [" << formatInt(position_) << "/"
         << formatInt(high_) << "] " << terminalText(escapeLine(text)) << std::flush;
}

void ConsoleProgress::close() {
    err_ << "\r\x1b[K" << std::flush;
}

} // namespace velmora::cli
