#include "core/packed_strings.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

constexpr std::size_t kCount = 4;
using Packed = PackedStrings<kCount>;
using Plain = std::array<std::string, kCount>;

void expectHolds(const Packed& packed, const Plain& plain) {
    for (std::size_t i = 0; i < kCount; ++i)
        EXPECT_EQ(packed[i], plain[i]) << "text " << i;
}

TEST(PackedStrings, StartsEmptyOrWithTheSameTextEverywhere) {
    expectHolds(Packed(), Plain{});
    expectHolds(Packed(" "), Plain{" ", " ", " ", " "});
    expectHolds(Packed("SOUND_ID_NONE_LONGER"),
                Plain{"SOUND_ID_NONE_LONGER", "SOUND_ID_NONE_LONGER", "SOUND_ID_NONE_LONGER",
                      "SOUND_ID_NONE_LONGER"});
}

// Each step sets one text; after every step the packed texts hold what an array of
// strings given the same sets holds: growing, shrinking, emptying, at either end and in
// the middle, past the length a string keeps without a heap block.
TEST(PackedStrings, SetChangesOnlyItsOwnText) {
    struct Step {
        std::size_t index;
        std::string_view text;
    };
    const std::vector<Step> steps = {
        {1, "SOUND_SELECT"},
        {0, "SOUND_ID_A_MUCH_LONGER_IDENTIFIER"},
        {3, "x"},
        {1, ""},
        {2, "SOUND_MIDDLE"},
        {0, ""},
        {3, "SOUND_LAST_ONE_GROWS_PAST_THE_OTHERS"},
        {2, "m"},
        {1, "SOUND_SELECT_AGAIN"},
        {3, ""},
    };
    Packed packed(" ");
    Plain plain{" ", " ", " ", " "};
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "set " << step.index << " to '" << step.text << "'");
        packed.set(step.index, step.text);
        plain[step.index] = step.text;
        expectHolds(packed, plain);
    }
}

TEST(PackedStrings, SetTakesAViewOfItsOwnTexts) {
    Packed packed;
    packed.assign(Plain{"SOUND_FIRST_IDENTIFIER", "b", "SOUND_THIRD", ""});
    packed.set(3, packed[0]);
    packed.set(0, packed[1]);
    packed.set(1, packed[1]); // itself
    expectHolds(packed, Plain{"b", "b", "SOUND_THIRD", "SOUND_FIRST_IDENTIFIER"});
}

TEST(PackedStrings, AssignReplacesAllTexts) {
    Packed packed("old");
    packed.assign(Plain{"", "GL_STILL.tga", "", "icon.tga"});
    expectHolds(packed, Plain{"", "GL_STILL.tga", "", "icon.tga"});

    // Views may be of the texts held: they are read before the texts are replaced.
    const std::array<std::string_view, kCount> views{packed[3], "ICON_A_LONGER_IDENTIFIER",
                                                     packed[1], packed[1]};
    packed.assign(views);
    expectHolds(packed,
                Plain{"icon.tga", "ICON_A_LONGER_IDENTIFIER", "GL_STILL.tga", "GL_STILL.tga"});
}

TEST(PackedStrings, AssignTakesViewsOfItsOwnTexts) {
    Packed packed;
    packed.assign(Plain{"SOUND_FIRST_IDENTIFIER", "b", "SOUND_THIRD", ""});
    packed.assign(std::array<std::string_view, kCount>{packed[2], packed[0], "new", packed[1]});
    expectHolds(packed, Plain{"SOUND_THIRD", "SOUND_FIRST_IDENTIFIER", "new", "b"});
}

TEST(PackedStrings, CopiesAreIndependentAndCompareByTheirTexts) {
    Packed original;
    original.assign(Plain{"SOUND_ID_ATTACK_LONG", "b", "c", "d"});
    Packed copy = original;
    EXPECT_TRUE(copy == original);
    copy.set(0, "SOUND_ID_OTHER");
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(original[0], "SOUND_ID_ATTACK_LONG");

    // The same texts compare equal however they were made; texts that only join to the
    // same characters do not.
    Packed made;
    made.set(0, "SOUND_ID_ATTACK_LONG");
    made.set(1, "b");
    made.set(2, "c");
    made.set(3, "d");
    EXPECT_TRUE(made == original);
    Packed shifted;
    shifted.assign(Plain{"SOUND_ID_ATTACK_LON", "Gb", "c", "d"});
    EXPECT_FALSE(shifted == original);
}

} // namespace
} // namespace velmora
