#pragma once
// Shared by the editor's GUI tests: the helpers of the ui tests (the one QApplication on
// Qt's offscreen platform), and a fixture installation copied, varied and loaded as the
// editor's start does.

#include "core/recording_messages.h"
#include "editor/editor_session.h"
#include "ruleset/start_sequence.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test.h"

#include <functional>
#include <memory>

namespace velmora::test {

// tests/data/install_small copied into a scratch folder (vary may change the copy), then
// opened and loaded. The working directory is the program folder while it exists.
class LoadedInstallation {
public:
    explicit LoadedInstallation(const std::function<void(const std::filesystem::path&)>& vary = {})
        : root_(prepare(dir_, vary)), cwd_(root_) {
        ensureApplication();
        opened = openInstallation(paths, messages) == 1;
        rules = std::make_unique<RuleSet>(paths, messages, progress);
        loaded = opened && loadInstallation(*rules) == 1;
        session = std::make_unique<EditorSession>(*rules, messages);
    }

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path gamedata() const { return root_ / "ctp_data/gamedata/english"; }
    std::filesystem::path gametext() const { return root_ / "ctp_data/gametext/english"; }

    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    std::unique_ptr<RuleSet> rules;
    std::unique_ptr<EditorSession> session;
    bool opened = false;
    bool loaded = false;

private:
    static std::filesystem::path
    prepare(TempDir& dir, const std::function<void(const std::filesystem::path&)>& vary) {
        copyFixture("install_small", dir.path());
        if (vary)
            vary(dir.path());
        return dir.path();
    }

    TempDir dir_;
    std::filesystem::path root_;
    ScopedWorkingDirectory cwd_;
};

} // namespace velmora::test
