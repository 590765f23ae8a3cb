#pragma once
// The messages interface on real message boxes: OK boxes and Yes/No questions, each run
// through runModal.

#include "core/messages.h"

class QWidget;

namespace velmora::ui {

class UiMessages final : public Messages {
public:
    void show(const std::string& text) override;
    bool ask(const std::string& question) override;
    bool askRisky(const std::string& question) override;
};

} // namespace velmora::ui
