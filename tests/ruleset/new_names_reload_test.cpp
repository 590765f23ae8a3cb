// The display names of records made in the editor go to scen_str.txt, which the import
// list does not name. Loading the written pack reads them from there, so a new record
// keeps its name through every later reload and write, into any folder.

#include "ruleset/record_edits.h"
#include "tests/ruleset/installation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

struct NewKind {
    const char* name;
    RecordList& (*list)(RuleSet&);
    NewRecordNames names;
};

const NewKind kKinds[] = {
    {"Advance",
     [](RuleSet& r) -> RecordList& { return r.advances; },
     {"ADVANCE_NEW_", "New Advance", "ICON_ADVANCE"}},
    {"Unit",
     [](RuleSet& r) -> RecordList& { return r.units; },
     {"UNIT_NEW_", "New Unit", "ICON_UNIT"}},
    {"Government",
     [](RuleSet& r) -> RecordList& { return r.governments; },
     {"GOVERNMENT_NEW_", "New Government", "ICON_GOVERNMENT"}},
    {"Improvement",
     [](RuleSet& r) -> RecordList& { return r.improvements; },
     {"IMPROVE_NEW_", "New Improvement", "ICON_IMPROVE"}},
    {"Wonder",
     [](RuleSet& r) -> RecordList& { return r.wonders; },
     {"WONDER_NEW_", "New Wonder", "ICON_WONDER"}},
    {"Terrain",
     [](RuleSet& r) -> RecordList& { return r.terrain; },
     {"TERRAIN_NEW_", "New Terrain", "ICON_TERRAIN"}},
};

// A run of the program: the installation, then the pack, with nothing said.
std::unique_ptr<Session> loadedPack(const Installation& installation, const std::string& pack) {
    auto session = std::make_unique<Session>(installation);
    EXPECT_EQ(session->load(), 1);
    EXPECT_EQ(loadPack(session->rules, pack), FlowLoad::Loaded);
    endScenarioFlow(session->paths);
    return session;
}

void writePack(Session& session, const Installation& installation, const std::string& pack) {
    ScenarioInfo& info = session.rules.names.scenario;
    info.packFolder = pack;
    info.count = 0;
    session.messages.defaultAnswer = true; // an existing pack is overwritten
    EXPECT_EQ(session.rules.writeScenario(), std::nullopt);
    std::filesystem::current_path(installation.root()); // where the run started
}

int linesNaming(const std::string& text, const std::string& id) {
    int lines = 0;
    for (std::size_t at = text.find(id + "\t\t"); at != std::string::npos;
         at = text.find(id + "\t\t", at + 1))
        lines += at == 0 || text[at - 1] == '\n' ? 1 : 0;
    return lines;
}

void PrintTo(const NewKind& kind, std::ostream* out) {
    *out << kind.name;
}

class NewNamesAfterAReload : public ::testing::TestWithParam<NewKind> {};

TEST_P(NewNamesAfterAReload, ComeBackFromScenStrAndGoIntoEveryLaterWrite) {
    const NewKind& kind = GetParam();
    Installation installation;
    std::string id;
    {
        Session session(installation);
        ASSERT_EQ(session.load(), 1);
        RecordList& list = kind.list(session.rules);
        ASSERT_GT(list.size(), 0);
        RuleRecord& made = newRecord(session.rules, list, *list.records.front(), kind.names);
        made.nameEntry->setValue("Typed Name");
        id = made.identifier();
        writePack(session, installation, "Saved");
    }

    auto reloaded = loadedPack(installation, "Saved");
    EXPECT_EQ(reloaded->messages.shown, std::vector<std::string>{});
    const RuleRecord* again = kind.list(reloaded->rules).findRecordByName(id, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->displayName(), "Typed Name");

    // A second load of the same pack keeps the first one's new names (records kept from
    // it may still hold them); a write puts one line for the identifier all the same.
    EXPECT_EQ(loadPack(reloaded->rules, "Saved"), FlowLoad::Loaded);
    endScenarioFlow(reloaded->paths);
    writePack(*reloaded, installation, "Other");
    const std::string other = readBytes(installation.packStrings("Other", "scen_str.txt"));
    EXPECT_EQ(linesNaming(other, id), 1) << other;
    EXPECT_NE(other.find(id + "\t\t\"Typed Name\"\r\n"), std::string::npos) << other;
    EXPECT_EQ(kind.list(loadedPack(installation, "Other")->rules)
                  .findRecordByName(id, true)
                  ->displayName(),
              "Typed Name");

    // Renamed and written over the pack it came from: the old line goes, so the old name
    // cannot come back in its place.
    kind.list(reloaded->rules).findRecordByName(id, true)->nameEntry->setValue("Renamed");
    writePack(*reloaded, installation, "Saved");
    const std::string saved = readBytes(installation.packStrings("Saved", "scen_str.txt"));
    EXPECT_EQ(linesNaming(saved, id), 1) << saved;
    auto third = loadedPack(installation, "Saved");
    EXPECT_EQ(third->messages.shown, std::vector<std::string>{});
    EXPECT_EQ(kind.list(third->rules).findRecordByName(id, true)->displayName(), "Renamed");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, NewNamesAfterAReload, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<NewKind>& info) {
                             return std::string(info.param.name);
                         });

// A record of the installation whose identifier no string file has: it is not in the
// pack's scen_str.txt until a write puts it there, so the reload that reads it from there
// is silent, and an identifier in neither is still reported.
TEST(NewNamesAfterAReload, OnlyIdentifiersFoundNowhereAreReported) {
    Installation installation;
    writeBytes(installation.scenarios("Named/packlist.txt"), "Named\r\nA pack\r\n0\r\n");
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    ASSERT_GT(session.rules.units.size(), 1);
    const std::string first(session.rules.units.at(0).identifier());
    const std::string second(session.rules.units.at(1).identifier());
    // The first unit's string is only in scen_str.txt, the second one's nowhere.
    std::string units = readBytes(installation.strings("unit_str.txt"));
    for (const std::string& id : {first, second}) {
        const std::size_t at = units.find(id + "\t");
        ASSERT_NE(at, std::string::npos);
        units.erase(at, units.find('\n', at) + 1 - at);
    }
    writeBytes(installation.packStrings("Named", "unit_str.txt"), units);
    writeBytes(installation.packStrings("Named", "scen_str.txt"),
               first + "\t\t\"From scen_str\"\r\n");
    session.messages.shown.clear();
    ASSERT_EQ(loadPack(session.rules, "Named"), FlowLoad::Loaded);
    EXPECT_EQ(
        session.messages.shown,
        std::vector<std::string>{"Warning: " + second + " was not found in the strings files"});
    EXPECT_EQ(session.rules.units.at(0).displayName(), "From scen_str");
    EXPECT_EQ(session.rules.units.at(1).displayName(), " ");
}

} // namespace
} // namespace velmora::test
