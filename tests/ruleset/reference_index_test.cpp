// The reference index: every place that names a record, an entry or an identifier, what
// it reaches, and the renames that walk the same places.

#include "ruleset/record_references.h"
#include "ruleset/reference_index.h"
#include "tests/ruleset/saved_and_reloaded.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;

// The sample installation of the source tree, copied like a fixture.
constexpr const char* kSample = "../../examples";

// Each place as "kind identifier field slot".
Strings places(const std::vector<const Reference*>& references) {
    // The list keeps the order it was given, so comparing two of these lists checks the order of
    // the places as well as their content.
    Strings out;
    for (const Reference* r : references)
        out.push_back(std::string(kindName(r->kind)) + " " + std::string(r->record->identifier()) +
                      " " + fieldName(r->field) + " " + std::to_string(r->slot));
    return out;
}

// Places in the order the index must return them. Each line gives the record that does the naming,
// not the one it names, and the slot counts from 0 within the field: "prerequisites 1" is the
// second prerequisite.
const Strings kLawStonesPlaces = {
    "advance ADVANCE_MONASTIC_ORDERS prerequisites 1",
    "advance ADVANCE_REPUBLIC prerequisites 0",
    "government GOVERNMENT_CHIEFDOM obsolete 0",
    "government GOVERNMENT_LAW_KINGDOM enabling 0",
    "unit UNIT_EMISSARY enabling 0",
    "improvement IMPROVE_COURTHOUSE enabling 0",
    "wonder WONDER_LAWGIVERS_COURT enabling 0",
};

// The same question is put in two ways, by the record itself with usesOf and by the bare
// identifier with namedBy, and both must give the same list in the same order.
TEST(ReferenceIndex, FindsEveryKindThatNamesAnAdvanceOfTheSample) {
    Installation sample(kSample);
    Session session(sample);
    ASSERT_EQ(session.load(), 1);
    const ReferenceIndex index(session.rules);
    const AdvanceRecord& lawStones = *session.rules.advances.find("ADVANCE_LAW_STONES", true);
    EXPECT_EQ(places(index.usesOf(lawStones)), kLawStonesPlaces);
    EXPECT_EQ(places(index.namedBy("ADVANCE_LAW_STONES")), kLawStonesPlaces);
    // The cast turns the advance into its RuleRecord base, as that is the address the index has to
    // hold for a record.
    for (const Reference* use : index.usesOf(lawStones))
        EXPECT_EQ(use->resolved, static_cast<const RuleRecord*>(&lawStones));
    // Its own name entry is a use of the entry, not of the advance.
    EXPECT_EQ(places(index.usesOf(*lawStones.nameEntry)),
              Strings({"advance ADVANCE_LAW_STONES name 0"}));
    EXPECT_EQ(places(index.namedBy("ICON_ADVANCE_LAW_STONES")),
              Strings({"advance ADVANCE_LAW_STONES icon 0"}));
}

// A letter, digit or underscore on either side makes the word part of a longer one, so
// ADVANCE_LAW_STONES is not found inside ICON_ADVANCE_LAW_STONES. The word goes into the pattern
// unescaped and must therefore hold no regex characters.
bool namesWord(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("(^|[^A-Za-z0-9_])" + word + "($|[^A-Za-z0-9_])"));
}

TEST(ReferenceIndex, ARenameReachesEveryPlaceThroughAWriteAndAReload) {
    Installation sample(kSample);
    Session session(sample);
    ASSERT_EQ(session.load(), 1);
    AdvanceRecord& lawStones = *session.rules.advances.find("ADVANCE_LAW_STONES", true);
    // This call handles the places that name the advance. Its own name entry and its own
    // identifier are not left to it: the two lines below set them, and all three must agree before
    // anything is looked up or written.
    renameReferences(session.rules, session.rules.advances, lawStones, "ADVANCE_LAW_STONES",
                     "ADVANCE_TABLETS");
    lawStones.nameEntry->setId("ADVANCE_TABLETS");
    lawStones.id = "ADVANCE_TABLETS";

    const ReferenceIndex index(session.rules);
    EXPECT_TRUE(index.namedBy("ADVANCE_LAW_STONES").empty());
    // The expected list stays as it was, because its lines show the records that name the advance
    // and none of them is the advance itself.
    Strings renamed = kLawStonesPlaces;
    EXPECT_EQ(places(index.namedBy("ADVANCE_TABLETS")), renamed);

    auto reloaded = savedAndReloaded(session, sample);
    // The old identifier is searched for in the raw bytes of each saved file, so a leftover shows
    // up even where the loader would not turn it into a reference.
    for (const auto& [name, bytes] : filesBelow(sample.scenarios("Saved")))
        EXPECT_FALSE(namesWord(bytes, "ADVANCE_LAW_STONES")) << name;
    const ReferenceIndex again(reloaded->rules);
    EXPECT_EQ(places(again.namedBy("ADVANCE_TABLETS")), renamed);
    // The reloaded rule set has records of its own, so the advance is looked up again there
    // instead of using the pointer into the first one.
    const AdvanceRecord* tablets = reloaded->rules.advances.find("ADVANCE_TABLETS", true);
    ASSERT_NE(tablets, nullptr);
    EXPECT_EQ(places(again.usesOf(*tablets)), renamed);
}

TEST(ReferenceIndex, KeepsIdentifiersThatReachNothing) {
    Installation installation("problems_one_each");
    Session session(installation);
    session.load(); // stops at the tile improvement without an icon entry
    const ReferenceIndex index(session.rules);
    // namedBy goes by text and so finds a name that no record carries, which usesOf could not be
    // asked for. The reference still tells the kind it wants in target, while resolved is null.
    const std::vector<const Reference*> dangling = index.namedBy("ADVANCE_SEA_CHARTS");
    ASSERT_EQ(places(dangling), Strings({"advance ADVANCE_TIDE_READING prerequisites 0"}));
    EXPECT_EQ(dangling[0]->target, RefKind::Advance);
    EXPECT_EQ(dangling[0]->resolved, nullptr);
    const std::vector<const Reference*> icon = index.namedBy("ICON_TILEIMP_WELL");
    ASSERT_EQ(places(icon), Strings({"tileimp TILEIMP_WELL icon 0"}));
    EXPECT_EQ(icon[0]->resolved, nullptr);
}

// A unit's media: its sprite, its nine sounds, and the sounds and effects of its flags.
TEST(ReferenceIndex, FollowsAUnitsSpriteSoundsAndFlagLines) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    UnitRecord& settler = *session.rules.units.find("UNIT_SETTLER", true);
    // One flag line carries both a sound and an effect. It is added before the index is built so
    // that the index takes it in.
    settler.flags.emplace_back("CAN_SOOTHSAY", Strings{"SOUND_ID_SOOTHSAY", "SPECEFFECT_SOOTHSAY"});
    // For flags the slot is the number of the line within the record, not of the word within the
    // line, so both words below are expected at this same slot.
    const int flagLine = settler.flagCount() - 1;
    const ReferenceIndex index(session.rules);

    EXPECT_EQ(places(index.usesOf(*settler.spriteEntry)), Strings({"unit UNIT_SETTLER sprite 0"}));
    // Just the first use is compared, which leaves room for further places that use the same sound
    // entry.
    const auto select = index.usesOf(*settler.soundEntries[UnitRecord::Select1]);
    ASSERT_FALSE(select.empty());
    EXPECT_EQ(places({select[0]}), Strings({"unit UNIT_SETTLER sound 0"}));
    const std::string line = std::to_string(flagLine);
    EXPECT_EQ(places(index.namedBy("SOUND_ID_SOOTHSAY")),
              Strings({"unit UNIT_SETTLER flags " + line}));
    const auto effect = index.namedBy("SPECEFFECT_SOOTHSAY");
    ASSERT_EQ(places(effect), Strings({"unit UNIT_SETTLER flags " + line}));
    EXPECT_EQ(effect[0]->target, RefKind::Effect);
    EXPECT_EQ(effect[0]->resolved, session.rules.names.findTableEntry("SPECEFFECT_SOOTHSAY", 1));
}

// In an improvement's flags only a word that names a government is one of its places; any
// other word is a flag.
TEST(ReferenceIndex, CountsImprovementFlagWordsThatNameAGovernment) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    GovernmentRecord& tribal = *session.rules.governments.find("GOVERNMENT_TRIBAL_COUNCIL", true);
    ImprovementRecord& shrine = *session.rules.improvements.find("IMPROVE_HEARTH_SHRINE", true);
    shrine.flags = {FlagEntry("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}),
                    FlagEntry("{", {"GOVERNMENT_TRIBAL_COUNCIL", "2"}),
                    FlagEntry("GOVERNMENT_TRIBAL_COUNCIL", {"3", "}"}),
                    FlagEntry("IMPROVEMENT_FLAG_IS_RELIGIOUS")};
    const ReferenceIndex index(session.rules);
    EXPECT_EQ(places(index.usesOf(tribal)), Strings({"improvement IMPROVE_HEARTH_SHRINE flags 1",
                                                     "improvement IMPROVE_HEARTH_SHRINE flags 2"}));
    EXPECT_TRUE(index.namedBy("IMPROVEMENT_FLAG_IS_RELIGIOUS").empty());
    EXPECT_TRUE(index.namedBy("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH").empty());
}

} // namespace
} // namespace velmora::test
