#pragma once
// The description of the pack or scenario being loaded or written (packlist.txt and
// Scenario.txt).

#include <string>
#include <string_view>

namespace velmora {

struct ScenarioInfo {
    std::string name = " ";
    std::string description = " ";
    std::string packFolder = "MyPack";
    std::string scenarioFolder = "scen0000";
    int count = -1; // -1: a scenario's description; 0 or more: a pack's

    bool isPack() const { return count >= 0; }

    int readDescription(std::string_view path);
    // packlist.txt (isPack) or Scenario.txt in the working directory. False when the
    // file could not be written.
    bool writeDescription(bool isPack) const;
    // Counts the entries of the working directory that match "scen????" and stores it.
    int countScenarios();
};

} // namespace velmora
