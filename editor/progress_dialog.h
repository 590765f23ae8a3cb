#pragma once
// The progress window of loading and writing (dialog 102): a title, the file being read
// or written, and a bar. It repaints at once on every change without handling any input,
// and posted messages wait while it is open, so nothing can re-enter the loader or the
// writer while it runs.

#include "core/messages.h"
#include "ui/posted_message.h"

#include <memory>

namespace velmora {

namespace ui {
class TemplateWidget;
}

class CProgressDialog final : public Progress {
public:
    static constexpr int kDialogId = 102;
    static constexpr int kTitle = 1168;
    static constexpr int kFile = 1157;
    static constexpr int kBar = 1063;

    CProgressDialog();
    ~CProgressDialog() override;

    void open(const std::string& title) override;
    void setRange(int low, int high) override;
    void setPosition(int position) override;
    void setFileLabel(const std::string& text) override;
    void close() override;

    // The window while it is open (tests, screenshots), else null.
    ui::TemplateWidget* window() const { return window_.get(); }

private:
    void paintNow();

    std::unique_ptr<ui::TemplateWidget> window_;
    std::unique_ptr<ui::PostedMessageHold> hold_;
};

} // namespace velmora
