#pragma once
// The question for the game installation folder, asked at start when the editor was
// started without a folder outside an installation: the folders chosen before, and
// Browse... for another one. Open (or a double click) takes the selected folder.

#include "core/messages.h"
#include "ui/template_dialog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class CInstallationDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 190;
    static constexpr int kFolders = 1901;
    static constexpr int kBrowse = 1902;
    static constexpr int kOpen = 1;

    explicit CInstallationDialog(std::vector<std::string> recent, QWidget* parent = nullptr);

    // What Browse... asks: a folder, or nothing when the user cancels it. The system's
    // folder chooser unless a test answers for it.
    std::function<std::optional<std::string>(QWidget& parent)> browse;

    // The folder the dialog ended with OK for.
    std::optional<std::string> chosen;

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void browseForFolder();

    std::vector<std::string> recent_;
};

// Asks until the user chooses a folder that holds a game installation (one that does not
// is said so, and forgotten if it was offered) or cancels. The folder chosen is
// remembered for the next start.
std::optional<std::string> chooseInstallation(Messages& messages);

} // namespace velmora
