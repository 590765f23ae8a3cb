#pragma once
// The progress window of the loader and the writer: opened for the duration of the work
// and closed on every way out.

#include "core/messages.h"

#include <string>

namespace velmora {

class ProgressWindow {
public:
    ProgressWindow(Progress& progress, const std::string& title) : progress_(progress) {
        progress_.open(title);
    }
    ~ProgressWindow() { progress_.close(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Moves the bar, then names the file, so a label always belongs to its position.
    void step(int position, const std::string& label) {
        progress_.setPosition(position);
        progress_.setFileLabel(label);
    }

    Progress& progress() { return progress_; }

private:
    Progress& progress_;
};

} // namespace velmora
