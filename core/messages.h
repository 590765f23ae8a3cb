#pragma once
// The engine never talks to the user itself: it reports through these two interfaces,
// which the editor implements with windows, velmora-cli with standard output and tests
// with recorders.

#include <string>

namespace velmora {

class Messages {
public:
    virtual ~Messages() = default;
    // A message box with an OK button.
    virtual void show(const std::string& text) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool ask(const std::string& question) = 0;
    // The same for a question whose Yes throws work away or overwrites it: where there is
    // a default button, it is No, so a stray Enter loses nothing.
    virtual bool askRisky(const std::string& question) { return ask(question); }
};

class Progress {
public:
    virtual ~Progress() = default;
    virtual void open(const std::string& title) = 0;
    virtual void setRange(int low, int high) = 0;
    virtual void setPosition(int position) = 0;
    virtual void setFileLabel(const std::string& text) = 0;
    virtual void close() = 0;
};

// For callers that show no progress.
class NoProgress final : public Progress {
public:
    void open(const std::string&) override {}
    void setRange(int, int) override {}
    void setPosition(int) override {}
    void setFileLabel(const std::string&) override {}
    void close() override {}
};

} // namespace velmora
