#pragma once
// A rule set written as a pack and loaded back into a fresh session, as the next run of
// the program would see it.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace velmora::test {

// The pack goes into a new folder below the scenario root, so nothing is asked. A session
// writes once, as a run of the program does.
inline std::unique_ptr<Session> savedAndReloaded(Session& session,
                                                 const Installation& installation) {
    ScenarioInfo& info = session.rules.names.scenario;
    info.packFolder = "Saved";
    info.count = 0; // a pack
    EXPECT_EQ(session.rules.writeScenario(), std::nullopt);
    EXPECT_TRUE(session.messages.asked.empty());
    auto reloaded = std::make_unique<Session>(installation);
    EXPECT_EQ(reloaded->load(), 1);
    EXPECT_EQ(loadPack(reloaded->rules, "Saved"), FlowLoad::Loaded);
    return reloaded;
}

// The reloaded session written again as the pack "Again": each of the rule-set files
// named must come out byte for byte as in "Saved".
inline void expectWrittenAgainTheSame(Session& reloaded, const Installation& installation,
                                      std::initializer_list<const char*> files) {
    reloaded.rules.names.scenario.packFolder = "Again";
    EXPECT_EQ(reloaded.rules.writeScenario(), std::nullopt);
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readBytes(installation.packRules("Again", file)),
                  readBytes(installation.packRules("Saved", file)));
    }
}

} // namespace velmora::test
