#pragma once
// Messages and progress that record what would be shown, and answer questions from a
// script: used by tests, and by anything that must collect messages before showing them.

#include "core/messages.h"

#include <deque>
#include <string>
#include <vector>

namespace velmora {

class RecordingMessages final : public Messages {
public:
    void show(const std::string& text) override { shown.push_back(text); }
    bool ask(const std::string& question) override {
        asked.push_back(question);
        if (answers.empty())
            return defaultAnswer;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> shown; // messages, in order
    std::vector<std::string> asked; // questions, in order
    std::deque<bool> answers;       // answers given to the next questions, in order
    bool defaultAnswer = false;     // once the script is used up
};

class RecordingProgress final : public Progress {
public:
    struct Step {
        int position;
        std::string label;
    };
    void open(const std::string& t) override { title = t, opened++; }
    void setRange(int l, int h) override { low = l, high = h; }
    void setPosition(int p) override { position = p; }
    void setFileLabel(const std::string& text) override { steps.push_back({position, text}); }
    void close() override { closed++; }

    std::string title;
    int low = 0, high = 0, position = 0, opened = 0, closed = 0;
    std::vector<Step> steps; // each file label with the position it was shown at
};

} // namespace velmora
