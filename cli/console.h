#pragma once
// What the editor shows in message boxes and its progress window, as velmora-cli shows
// it: messages on standard output, one line each, progress on standard error.

#include "core/messages.h"

#include <ostream>
#include <string>
#include <string_view>

namespace velmora::cli {

// The text with each backslash written as \\ and each line break as \n, so that every
// message stays on one line.
std::string escapeLine(std::string_view text);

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
    explicit ConsoleProgress(std::ostream& err) : err_(err) {}
    void open(const std::string& title) override;
    void setRange(int low, int high) override;
    void setPosition(int position) override;
    void setFileLabel(const std::string& text) override;
    void close() override;

private:
    std::ostream& err_;
    std::string title_;
    int high_ = 0;
    int position_ = 0;
};

} // namespace velmora::cli
