// Comparing two rule sets: exactly what one pack changed against another, nothing between a
// rule set and its own export, every field the writers put out, and flags by word.

#include "platform/file_system.h"
#include "ruleset/compared_rule_set.h"
#include "ruleset/rule_set_diff.h"
#include "tests/ruleset/installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

// Turns differences into their report lines in the order given, so the comparisons below check the
// order as well as the content.
std::vector<std::string> describe(const std::vector<RuleSetDifference>& differences) {
    std::vector<std::string> lines;
    for (const RuleSetDifference& d : differences)
        lines.push_back(describeDifference(d));
    return lines;
}

// The installation with the two packs to compare below its scenario root.
class DiffPacks : public ::testing::Test {
protected:
    // The body runs after the members are built, so the installation's folders exist when the
    // packs are copied in.
    DiffPacks() { copyFixture("diff_packs", installation.scenarios()); }

    // An empty scenario loads the pack on its own. A failed load is recorded here but null is
    // still returned, so callers assert on the result before they use it.
    std::unique_ptr<LoadedRuleSet> load(const std::string& pack, const std::string& scenario = {}) {
        auto loaded =
            loadRuleSet(session.paths, {pack, scenario}, session.messages, session.progress);
        EXPECT_NE(loaded, nullptr) << pack;
        return loaded;
    }

    // Declared before the session, which is built from it.
    Installation installation;
    Session session{installation};
};

// The two packs differ in every way a record can: one added, one removed, fields changed, a flag
// added and a flag's parameter changed.
TEST_F(DiffPacks, FindsExactlyTheFieldsRecordsAndFlagsThatDiffer) {
    const auto before = load("Before");
    const auto after = load("After");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(describe(diffRuleSets(before->rules, after->rules)),
              (std::vector<std::string>{
                  "unit UNIT_HORSEMAN added",
                  "unit UNIT_SLINGER DEFENSE: 1 -> 2",
                  "unit UNIT_WARDEN ATTACK: 1 -> 2",
                  "unit UNIT_WARDEN flag CANT_CAPTURE_CITY added",
                  "wonder WONDER_GREAT_GRANARY removed",
                  "wonder WONDER_STANDING_STONES SHIELD_COST: 300 -> 350",
                  "wonder WONDER_STANDING_STONES flag WONDER_FLAG_INC_HAPPINESS_EMPIRE: 1 -> 2",
              }));
    // The other way round, what was added is removed and old and new trade places.
    const std::vector<RuleSetDifference> back = diffRuleSets(after->rules, before->rules);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(back.size(), 7u);
    // The positions mirror the list above: 0 is UNIT_HORSEMAN, 3 is the Warden's CANT_CAPTURE_CITY
    // flag and 5 is the Standing Stones' SHIELD_COST, now 350 to 300.
    EXPECT_EQ(back[0].change, DiffChange::Removed);
    EXPECT_EQ(back[3].change, DiffChange::FlagRemoved);
    EXPECT_EQ(back[5].oldValue, "350");
    EXPECT_EQ(back[5].newValue, "300");
}

// The session's own rule set is loaded first, so that a second load has something to disturb: the
// working directory, the data root and the unit count are compared with their state before it.
TEST_F(DiffPacks, LoadingTheOtherLeavesTheWorkingDirectoryAndTheFirstRuleSetAlone) {
    ASSERT_EQ(session.load(), 1);
    const std::string folder = currentDirectory();
    const std::string dataRoot = session.paths.dataRoot;
    const auto after = load("After");
    ASSERT_TRUE(after);
    EXPECT_EQ(currentDirectory(), folder);
    EXPECT_EQ(session.paths.dataRoot, dataRoot);
    // The pack's extra unit shows in its own rule set, 5 units, while the session still has its 4.
    EXPECT_EQ(session.rules.units.size(), 4);
    EXPECT_EQ(after->rules.units.size(), 5);
    // Against the installation itself the pack's own string file also names the new unit.
    const std::vector<std::string> lines = describe(diffRuleSets(session.rules, after->rules));
    // The string entry comes after the differences in the records, hence the look at the last
    // line.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.back(), "string UNIT_HORSEMAN added: \"Horseman\"");
}

TEST_F(DiffPacks, APackThatCannotBeLoadedGivesNoRuleSet) {
    // Called directly and not through the fixture's load, which would count the null result as a
    // failure.
    EXPECT_EQ(loadRuleSet(session.paths, {"Missing", ""}, session.messages, session.progress),
              nullptr);
    EXPECT_EQ(session.messages.shown.back(), "Error in pack description file");
}

// The sample installation in a scratch folder, written as a pack with the code path of
// velmora-cli export and compared with itself and with that pack.
TEST(RuleSetDiff, ARuleSetAgainstItselfAndItsOwnExportHasNoDifferences) {
    TempDir dir;
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "examples", dir.path(), fs::copy_options::recursive);
    // Declared after dir, so it is destroyed first, while the scratch folder still stands.
    ScopedWorkingDirectory cwd(dir.path());
    GamePaths paths;
    RecordingMessages messages;
    RecordingProgress progress;
    // No folder is passed in, so the working directory has to be the scratch installation by now.
    ASSERT_EQ(openInstallation(paths, messages), 1);

    // The three levels a choice can name: the installation alone, a pack, and a scenario inside
    // that pack.
    const std::vector<RuleSetChoice> choices = {
        {"", ""}, {"Emberfall", ""}, {"Emberfall", "scen0000"}};
    for (const RuleSetChoice& choice : choices) {
        SCOPED_TRACE(choice.pack + "/" + choice.scenario);
        auto original = loadRuleSet(paths, choice, messages, progress);
        ASSERT_TRUE(original);
        EXPECT_EQ(describe(diffRuleSets(original->rules, original->rules)),
                  std::vector<std::string>{});

        // The loop variable is a reference into choices, so the address difference is its index
        // and the exports are named Saved0, Saved1 and Saved2. With a copy as loop variable the
        // subtraction would be meaningless.
        const std::string exported = "Saved" + std::to_string(&choice - choices.data());
        original->rules.names.scenario.packFolder = exported;
        // A count of 0 makes the writer put out a pack rather than a scenario.
        original->rules.names.scenario.count = 0;
        ASSERT_EQ(original->rules.writeScenario(), std::nullopt);
        // Without this step the next loads would start from inside the exported pack.
        ASSERT_EQ(changeDirectory(dir.str()), true); // the writer leaves it in the pack
        auto reloaded = loadRuleSet(paths, {exported, ""}, messages, progress);
        ASSERT_TRUE(reloaded);
        // The first copy had its scenario details changed for the export and has been through the
        // writer, so the export is compared with a fresh load of the same choice.
        original = loadRuleSet(paths, choice, messages, progress);
        EXPECT_EQ(describe(diffRuleSets(original->rules, reloaded->rules)),
                  std::vector<std::string>{});
    }
}

// A reload keeps the new names of every load, so one identifier may have an old entry no
// record holds beside the one its record holds: the name compared is the one a write puts
// into scen_str.txt, and the old one makes no difference.
TEST(RuleSetDiff, ANewNameIsTheOneItsRecordHoldsNotAnOlderLoads) {
    Installation installation;
    Session before(installation);
    Session after(installation);
    ASSERT_EQ(before.load(), 1);
    ASSERT_EQ(after.load(), 1);
    // Adds an entry for each value under one identifier and gives the first unit the last of them.
    // newNames is a std::list, so the pointer stays valid when further entries are added.
    auto name = [](Session& session, std::initializer_list<const char*> values) {
        std::list<TableEntry>& newNames = session.rules.units.newNames;
        for (const char* value : values)
            newNames.emplace_back("UNIT_RENAMED", value);
        session.rules.units.at(0).nameEntry = &newNames.back();
    };
    // One side has a leftover entry, "Old Name", ahead of the one its unit holds. Both units hold
    // "Name Now", so neither direction may report anything.
    name(before, {"Old Name", "Name Now"});
    name(after, {"Name Now"});
    EXPECT_EQ(describe(diffRuleSets(before.rules, after.rules)), std::vector<std::string>{});
    EXPECT_EQ(describe(diffRuleSets(after.rules, before.rules)), std::vector<std::string>{});
}

// The concept and tile-improvement lists and their icons count when both rule sets have
// them; a pack carries neither, and against one they are passed over and named for a note.
TEST(RuleSetDiff, ConceptsAndTileImprovementIconsAreComparedWhenBothHaveThem) {
    // Two separate installations, because the concept and tile icon files are edited in one and
    // must stay as they are in the other.
    Installation first;
    Installation second;
    std::string concepts = readBytes(second.rules("concept.txt"));
    // The icon identifier is 22 characters long, so the new flag word goes in directly behind it
    // on the same line.
    concepts.insert(concepts.find("ICON_CONCEPT_HAPPINESS") + 22, "\tCONTENTMENT");
    writeBytes(second.rules("concept.txt"), concepts);
    std::string icons = readBytes(second.rules("tile_icon.txt"));
    // The 15 characters replaced are the file name with both its quotes.
    icons.replace(icons.find("\"tile_farm.tga\""), 15, "\"tile_field.tga\"");
    writeBytes(second.rules("tile_icon.txt"), icons);
    RecordingMessages messages;
    NoProgress progress;
    const auto one = loadRuleSetAt(first.root().string(), {}, messages, progress);
    const auto other = loadRuleSetAt(second.root().string(), {}, messages, progress);
    ASSERT_TRUE(one && other);
    EXPECT_EQ(describe(diffRuleSets(one->rules, other->rules)),
              (std::vector<std::string>{
                  "concept CONCEPT_HAPPINESS flag CONTENTMENT added",
                  "tileimp-icon ICON_TILEIMP_FARM GL Still Image [.tga]: \"tile_farm.tga\" -> "
                  "\"tile_field.tga\"",
              }));
    EXPECT_EQ(listsNotCompared(one->rules, other->rules), std::vector<std::string>{});
    // With nothing passed over the note is empty, not a sentence without names.
    EXPECT_EQ(notComparedNote({}), "");

    // Copied in only now, as the comparison above needs no pack.
    copyFixture("diff_packs", second.scenarios());
    const auto pack = loadRuleSetAt(second.root().string(), {"Before", ""}, messages, progress);
    ASSERT_TRUE(pack);
    // The second installation still has its extra concept flag and changed icon, so a comparison
    // that did not pass these lists over would have something to report.
    for (const RuleSetDifference& d : diffRuleSets(other->rules, pack->rules))
        EXPECT_TRUE(d.subject != DiffSubject::Concept && d.subject != DiffSubject::ConceptIcon &&
                    d.subject != DiffSubject::TileImprovement &&
                    d.subject != DiffSubject::TileImprovementIcon)
            << describeDifference(d);
    // Two names cover the four subjects excluded above: the icons are not listed apart from the
    // records they belong to.
    const std::vector<std::string> passedOver = listsNotCompared(other->rules, pack->rules);
    EXPECT_EQ(passedOver, (std::vector<std::string>{"concepts", "tile improvements"}));
    EXPECT_EQ(notComparedNote(passedOver), "Note: concepts and tile improvements were not "
                                           "compared, as only one of the rule sets has them");
}

// Changes made to a copy of one rule set in memory, each with what the comparison must say;
// prepare, when given, first changes both rule sets alike.
struct EditCase {
    const char* name;
    std::function<void(RuleSet&)> edit;
    std::vector<std::string> expected;
    // Empty unless a case gives one, and tested before the call, since calling an empty
    // std::function throws.
    std::function<void(RuleSet&)> prepare = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const EditCase& edit, std::ostream* out) {
    *out << edit.name;
}

// The identifier must exist in the rule set, as the result is dereferenced without a check.
UnitRecord& unit(RuleSet& rules, const char* id) {
    return *rules.units.find(id, true);
}

// A warden that carries two, its transport sound line right after the capacity.
void carryTwo(RuleSet& r) {
    // Adds three entries in a fixed order that the cases rely on: the capacity is third from the
    // end, its sound line second, and CAN_PILLAGE last as a neighbour to swap with.
    auto& flags = unit(r, "UNIT_WARDEN").flags;
    flags.push_back(FlagEntry("TRANSPORT_CAPACITY", {"2"}));
    flags.push_back(FlagEntry("SOUND_ID_NONE", {"SOUND_ID_NONE"}));
    flags.push_back(FlagEntry("CAN_PILLAGE"));
}

// A granary with a happiness switch block and a government line after it (ignored there).
void switchBlock(RuleSet& r) {
    // The block is opened and closed with nothing in it. Swapping the last two entries puts the
    // government line ahead of the closing brace and so inside the block, which changes its
    // meaning though no line was added or removed.
    auto& flags = r.improvements.find("IMPROVE_GRANARY", true)->flags;
    flags.push_back(FlagEntry("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}));
    flags.push_back(FlagEntry("{"));
    flags.push_back(FlagEntry("}"));
    flags.push_back(FlagEntry("GOVERNMENT_TRIBAL_COUNCIL", {"3"}));
}

// Positions count from the end, 0 being the last entry, so 0 and 1 exchange the final two. Both
// must be below the size of the list, or the unsigned subtraction wraps round.
void swapLast(std::vector<FlagEntry>& flags, std::size_t back, std::size_t otherBack) {
    std::swap(flags[flags.size() - 1 - back], flags[flags.size() - 1 - otherBack]);
}

// Each case gives its name, the edit, the expected lines in order and, where needed, the
// preparation. The edits change the records in memory without parsing the flags again, so the
// comparison has to work from the entries themselves.
const EditCase kEdits[] = {
    {"FlagsMovedWithinARecordAreNoDifference",
     [](RuleSet& r) {
         auto& flags = unit(r, "UNIT_SETTLER").flags;
         std::reverse(flags.begin(), flags.end());
     },
     {}},
    {"ARemovedFlagIsNamed",
     [](RuleSet& r) { unit(r, "UNIT_SETTLER").flags.pop_back(); },
     {"unit UNIT_SETTLER flag CANT_CAPTURE_CITY removed"}},
    {"ARepeatedFlagWordCountsEachLine",
     [](RuleSet& r) {
         auto& flags = unit(r, "UNIT_SETTLER").flags;
         // An extra line is reported as added, with its parameter behind the colon, and not as a
         // new value for the word.
         flags.push_back(FlagEntry("SETTLE_LAND", {"3"}));
     },
     {"unit UNIT_SETTLER flag SETTLE_LAND added: 3"}},
    {"FlagParametersAreComparedAsWritten",
     [](RuleSet& r) {
         // A parameter with a blank in it and an empty one are both quoted in the report, so it
         // stays clear that there are two.
         unit(r, "UNIT_WARDEN").flags[0].params = {"two words", ""};
     },
     {"unit UNIT_WARDEN flag MOVEMENT_TYPE_LAND: \"\" -> \"two words\" \"\""}},
    {"AGovernmentFloatIsComparedAsTheFileHoldsIt",
     [](RuleSet& r) {
         // The first change shows at the precision of the file, 0.8 + 0.5 = 1.3. The second
         // disappears when written, so one line is expected and not two.
         r.governments.at(0).goldCoef += 0.5f;
         r.governments.at(0).empireDistanceScale += 1e-9f; // below what "%.6f" shows
     },
     {"government GOVERNMENT_TRIBAL_COUNCIL GOLD_COEF: 0.8 -> 1.3"}},
    {"AdvanceListsNameTheAdvancesWritten",
     [](RuleSet& r) {
         UnitRecord& warden = unit(r, "UNIT_WARDEN");
         // Advances are reported by identifier with a blank between them, and an empty list reads
         // NULL, as in the old value expected here.
         warden.enablingAdvances.push_back(&r.advances.at(0));
         warden.enablingAdvances.push_back(&r.advances.at(1));
     },
     {"unit UNIT_WARDEN ENABLING_ADVANCE: NULL -> ADVANCE_STONEWORKING ADVANCE_HUSBANDRY"}},
    {"APrerequisiteAddedToAnAdvance",
     [](RuleSet& r) {
         // An advance keeps its prerequisites twice, as identifiers and as pointers, and the edit
         // keeps the two lists in step. One line is expected, not one for each list.
         AdvanceRecord& husbandry = *r.advances.find("ADVANCE_HUSBANDRY", true);
         husbandry.prerequisiteIds.push_back("ADVANCE_STONEWORKING");
         husbandry.prerequisites.push_back(r.advances.find("ADVANCE_STONEWORKING", true));
     },
     {"advance ADVANCE_HUSBANDRY prerequisites: \"\" -> ADVANCE_STONEWORKING"}},
    {"TerrainTypeAndCanDieAreFieldsNotFlags",
     [](RuleSet& r) {
         // The member and its flag line are set together, as they say the same thing; it must be
         // reported once, as a field going from 0 to 1.
         r.terrain.at(0).canDie = 1;
         r.terrain.at(0).flags.push_back(FlagEntry("TERRAIN_CAN_DIE"));
     },
     {"terrain TERRAIN_GRASSLAND TERRAIN_CAN_DIE: 0 -> 1"}},
    {"ADisplayNameIsAStringEntry",
     [](RuleSet& r) { unit(r, "UNIT_WARDEN").nameEntry->setValue("Gate \"Warden\""); },
     {"string UNIT_WARDEN: \"Warden\" -> \"Gate  Warden \""}},
    {"IconSlotsAreNamedByTheirLabels",
     [](RuleSet& r) {
         r.units.findIcon("ICON_UNIT_WARDEN")->setFileName(IconEntry::StillImage, "w.tga");
     },
     {"unit-icon ICON_UNIT_WARDEN GL Still Image [.tga]: \"unit_warden.tga\" -> \"w.tga\""}},
    {"SoundSpriteAndMovieEntriesByIdentifier",
     [](RuleSet& r) {
         // These edits go through the unit and the wonder, yet the report names the sound, sprite
         // and movie entries by their own identifiers and says nothing of the unit or wonder.
         unit(r, "UNIT_WARDEN").soundEntries[UnitRecord::Move]->setValue("march.wav");
         unit(r, "UNIT_WARDEN").spriteEntry->setValue("GW.SPR");
         r.wonders.movies.front()->fileName = "stones.avi";
     },
     {"sound SOUND_ID_INFANTRY_MOVE: \"infa_move.wav\" -> \"march.wav\"",
      "sprite SPRITE_WARDEN: GU002.spr -> GW.SPR",
      "movie WONDER_MOVIE_STANDING_STONES: \"standing_stones.avi\" -> \"stones.avi\""}},
    // Lines the game reads as a part of an earlier one: their place is what they mean.
    {"ATransportSoundLineSwappedWithTheNextLineIsAMove",
     [](RuleSet& r) { swapLast(unit(r, "UNIT_WARDEN").flags, 0, 1); },
     {"unit UNIT_WARDEN flags: TRANSPORT_CAPACITY moved"},
     carryTwo},
    {"TheCapacityAndItsSoundLineMovedTogetherAreNoDifference",
     [](RuleSet& r) {
         auto& flags = unit(r, "UNIT_WARDEN").flags;
         // Brings the capacity and its sound line to the front as a pair and leaves CAN_PILLAGE
         // last. The sound line still follows its capacity directly, so the meaning is unchanged.
         std::rotate(flags.begin(), flags.end() - 3, flags.end() - 1);
     },
     {},
     carryTwo},
    {"ACapacityRemovedIsNoMoveOfTheLineItRead",
     [](RuleSet& r) {
         auto& flags = unit(r, "UNIT_WARDEN").flags;
         // The third entry from the end is the capacity. Its sound line stays behind and now
         // follows another entry, but the removal already accounts for that, so no move is
         // reported as well.
         flags.erase(flags.end() - 3);
     },
     {"unit UNIT_WARDEN flag TRANSPORT_CAPACITY removed: 2"},
     carryTwo},
    {"AGovernmentLineMovedIntoASwitchBlockIsAMove",
     [](RuleSet& r) { swapLast(r.improvements.find("IMPROVE_GRANARY", true)->flags, 0, 1); },
     {"improvement IMPROVE_GRANARY flags: IMPROVEMENT_FLAG_HAPPY_INC_SWITCH moved"},
     switchBlock},
    {"ARepeatedIdentifierMatchesItsOccurrencesInOrder",
     [](RuleSet& r) {
         // The identifier is set last, which leaves two records named UNIT_WARDEN. The first pairs
         // with the one in the other rule set, and the second has no partner and counts as added.
         UnitRecord& copy = r.units.append();
         copy.copyFrom(unit(r, "UNIT_WARDEN"));
         copy.id = "UNIT_WARDEN";
     },
     {"unit UNIT_WARDEN added"}},
};

class RuleSetEdits : public ::testing::TestWithParam<EditCase> {};

// Loads the same installation twice, so the two rule sets start out equal and whatever is reported
// comes from the edit.
TEST_P(RuleSetEdits, SayExactlyWhatChanged) {
    Installation installation;
    Session session(installation);
    const auto before = loadRuleSet(session.paths, {}, session.messages, session.progress);
    const auto after = loadRuleSet(session.paths, {}, session.messages, session.progress);
    ASSERT_TRUE(before && after);
    if (GetParam().prepare) {
        // Applied to both sides, so the preparation is no difference itself and the edit is made
        // against an equal base.
        GetParam().prepare(before->rules);
        GetParam().prepare(after->rules);
    }
    GetParam().edit(after->rules);
    EXPECT_EQ(describe(diffRuleSets(before->rules, after->rules)), GetParam().expected);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, RuleSetEdits, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// Every number line of the first record of each rule file, changed in a pack on its own,
// is exactly one difference named by its key: no field the writers put out is missed.
TEST(RuleSetDiff, EveryNumberTheFilesHoldIsCompared) {
    Installation installation;
    Session session(installation);
    const auto base = loadRuleSet(session.paths, {}, session.messages, session.progress);
    ASSERT_TRUE(base);
    // The pack starts with nothing but its description. Whatever it does not hold comes from the
    // installation, so a single edited file is all that can set it apart from the base.
    writeBytes(installation.scenarios("Changed/packlist.txt"), "Changed\r\nOne number\r\n0\r\n");
    // The first group is the key and the second the number, with an optional minus sign and
    // decimal point. Lines holding words or several values do not match and are skipped.
    const std::regex numberLine(R"(^([A-Z_]+) \t (-?[0-9][0-9.]*)( \t )?$)");
    int lines = 0;
    for (const char* file :
         {"Advance.txt", "Units.txt", "govern.txt", "Improve.txt", "Wonder.txt", "terrain.txt"}) {
        const std::string text = readBytes(installation.rules(file));
        // The search stops at the end marker of the first record.
        const std::size_t firstRecordEnd = text.find("DONE ###");
        std::size_t start = 0;
        while (start < firstRecordEnd) {
            const std::size_t end = text.find("\r\n", start);
            std::smatch match;
            const std::string line = text.substr(start, end - start);
            if (std::regex_match(line, match, numberLine)) {
                SCOPED_TRACE(std::string(file) + ": " + line);
                const std::string value = match[2];
                // A negative number loses its sign, -1 becoming 1, and any other gets a 9 in
                // front, so 1 becomes 91 and 0.8 becomes 90.8. The result is still a number of the
                // same form.
                const std::string changed = value[0] == '-' ? value.substr(1) : "9" + value;
                std::string edited = text;
                // The match position counts from the start of the line, so the line's own offset
                // in the file is added. The edit starts from the untouched text each time and
                // changes do not pile up.
                edited.replace(start + match.position(2), value.size(), changed);
                writeBytes(installation.packRules("Changed", file), edited);
                const auto other =
                    loadRuleSet(session.paths, {"Changed", ""}, session.messages, session.progress);
                ASSERT_TRUE(other);
                const std::vector<RuleSetDifference> differences =
                    diffRuleSets(base->rules, other->rules);
                // No difference would mean a field that is not compared, and more than one a field
                // reported twice or a change that spread.
                ASSERT_EQ(differences.size(), 1u)
                    << ::testing::PrintToString(describe(differences));
                EXPECT_EQ(differences[0].field, match[1].str());
                // Without this the last edit of one file would still be in the pack when the next
                // file is tried, and two differences would be found.
                fs::remove(installation.packRules("Changed", file));
                ++lines;
            }
            // Steps over the two characters of the line end.
            start = end + 2;
        }
    }
    // Guards against a pass without any checks: if the pattern stopped matching, the loop would
    // run through and compare nothing.
    EXPECT_GT(lines, 40); // the fixture's first records hold that many number lines
}

} // namespace
} // namespace velmora::test
