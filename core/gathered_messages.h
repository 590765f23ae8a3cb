#pragma once
// Messages that can be held back and gathered instead of shown one at a time: loading a
// rule set with fifty unnamed records would otherwise show fifty message boxes. While
// gathering, every shown message is kept (in order) and not passed on; questions always
// go on to the inner messages, as they need an answer. The gathered messages stay
// available after gathering ends, for a window that lists them and for the problem list.
//
//     GatheringMessages messages(windows);     // the rule set reports into messages
//     messages.startGathering();
//     loadInstallation(rules);
//     messages.stopGathering();
//     show(messages.gathered());               // one window; findProblems(rules, ...)

#include "core/messages.h"

#include <string>
#include <vector>

namespace velmora {

class GatheringMessages final : public Messages {
public:
    explicit GatheringMessages(Messages& inner) : inner_(inner) {}

    void show(const std::string& text) override {
        if (gathering_)
            gathered_.push_back(text);
        else
            inner_.show(text);
    }
    bool ask(const std::string& question) override { return inner_.ask(question); }
    bool askRisky(const std::string& question) override { return inner_.askRisky(question); }

    // Forgets what an earlier gathering kept and holds back the messages from now on.
    void startGathering() {
        gathered_.clear();
        gathering_ = true;
    }
    // Messages are shown again; what was gathered stays.
    void stopGathering() { gathering_ = false; }
    bool gathering() const { return gathering_; }
    const std::vector<std::string>& gathered() const { return gathered_; }

private:
    Messages& inner_;
    std::vector<std::string> gathered_;
    bool gathering_ = false;
};

} // namespace velmora
