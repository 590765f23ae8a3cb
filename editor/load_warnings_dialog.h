#pragma once
// What loading a rule set said, in one window: how many messages, a line each, Copy (every
// line to the clipboard) and OK. A rule set with fifty unnamed records is one window to
// read, not fifty message boxes to click through.

#include "ui/template_dialog.h"

#include <string>
#include <vector>

namespace velmora {

class CLoadWarningsDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 175;
    static constexpr int kCount = 1501;
    static constexpr int kList = 1502;
    static constexpr int kCopy = 1503;

    // The messages as shown, bytes of the game's files among them.
    explicit CLoadWarningsDialog(std::vector<std::string> messages, QWidget* parent = nullptr);

    // Every line of the list, one a line, as Copy puts them on the clipboard.
    QString allLines() const;

protected:
    void onInitDialog() override;

private:
    std::vector<std::string> messages_;
};

} // namespace velmora
