#pragma once
// How the monkey picks its next action in the windows in front: at random, as one step of
// writing a pack, or as one step of closing everything at the end of a run.

#include "editor/tools/monkey/targets.h"

#include <optional>
#include <random>

namespace velmora::monkey {

struct Choice {
    QWidget* window = nullptr;
    Action action;
};

class Chooser {
public:
    // page: the one page of the main sheet to stay on (empty for all).
    Chooser(std::mt19937_64& random, QString page) : random_(random), page_(std::move(page)) {}

    // front[0] is the modal dialog in front.
    Choice random(const std::vector<FrontWindow>& front);
    // The next step of OK on the sheet and a pack written into folder, answering what is
    // asked on the way; typedName says whether the name was typed already.
    Choice write(const std::vector<FrontWindow>& front, const QString& folder, bool& typedName);
    // The next step of ending the run without writing: Cancel, Esc, the close box, and
    // Yes to quitting.
    Choice windDown(const std::vector<FrontWindow>& front, int attempt);

    int below(int count) {
        return count > 0 ? static_cast<int>(random_() % static_cast<unsigned>(count)) : 0;
    }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

private:
    std::optional<Choice> onBox(const FrontWindow& box);
    std::optional<Choice> onControl(const FrontWindow& window);
    std::optional<Choice> stayOnPage(const FrontWindow& sheet);
    QString randomKey(bool onSheet);

    std::mt19937_64& random_;
    QString page_;
    int triedOK_ = 0;
};

} // namespace velmora::monkey
