#include "editor/gathered_load.h"

#include "editor/editor_session.h"
#include "editor/load_warnings_dialog.h"
#include "ui/modal.h"

#include <string_view>

namespace velmora {
namespace {

// The messages after which nothing more was loaded: the files of the installation, or of a
// pack or scenario, could not be read.
bool stoppedLoading(std::string_view message) {
    return message.starts_with("Error reading ") || message == "Check entries in civpaths.txt" ||
           (message.starts_with("Error in ") && message.ends_with(" description file"));
}

} // namespace

int runGatheredLoad(EditorSession& session, QWidget* parent, const std::function<int()>& load) {
    GatheringMessages* gathering = session.loadGathering;
    if (!gathering)
        return load();
    gathering->startGathering();
    const int result = load();
    gathering->stopGathering();
    session.loadMessages = gathering->gathered();

    std::vector<std::string> told;
    std::vector<std::string> stops;
    for (const std::string& message : session.loadMessages)
        (stoppedLoading(message) ? stops : told).push_back(message);
    if (!told.empty()) {
        CLoadWarningsDialog window(std::move(told), parent);
        ui::runModal(window);
    }
    for (const std::string& stop : stops)
        session.messages.show(stop);
    return result;
}

} // namespace velmora
