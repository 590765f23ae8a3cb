#pragma once
// The game installation folders chosen at start, most recent first, kept in the editor's
// settings so that the next start offers them.

#include <string>
#include <vector>

namespace velmora {

class RecentInstallations {
public:
    static constexpr std::size_t kKept = 5;

    std::vector<std::string> folders() const;
    // Puts folder first (once); the oldest beyond kKept are dropped.
    void remember(const std::string& folder);
    // A folder that no longer holds an installation is not offered again.
    void forget(const std::string& folder);

private:
    void store(const std::vector<std::string>& folders);
};

} // namespace velmora
