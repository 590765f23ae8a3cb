#include "core/packed_string_list.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

using Plain = std::vector<std::string>;

void expectHolds(const PackedStringList& list, const Plain& plain) {
    ASSERT_EQ(list.size(), plain.size());
    EXPECT_EQ(list.empty(), plain.empty());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(list[i], plain[i]) << "text " << i;
    Plain iterated;
    for (std::string_view text : list)
        iterated.emplace_back(text);
    EXPECT_EQ(iterated, plain);
    EXPECT_FALSE(list.hasSpareRoom());
}

PackedStringList pushedOneByOne(const Plain& texts) {
    PackedStringList list;
    for (const std::string& text : texts)
        list.push_back(text);
    return list;
}

Plain numbered(std::size_t count) {
    Plain texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(i % 7 == 3 ? "" : "ADVANCE_" + std::to_string(i));
    return texts;
}

struct Case {
    std::string_view name;
    Plain texts;
};

class PackedStringListCases : public ::testing::TestWithParam<Case> {};

// Pushed one by one, every case holds its texts in order, and after each push the texts
// before it are unchanged.
TEST_P(PackedStringListCases, HoldsWhatWasPushed) {
    const Plain& texts = GetParam().texts;
    PackedStringList list;
    Plain plain;
    for (const std::string& text : texts) {
        list.push_back(text);
        plain.push_back(text);
        SCOPED_TRACE(::testing::Message() << "after " << plain.size() << " texts");
        expectHolds(list, plain);
    }
    expectHolds(list, texts);
}

TEST_P(PackedStringListCases, CopiesAreIndependentAndCompareByTheirTexts) {
    const Plain& texts = GetParam().texts;
    const PackedStringList original = pushedOneByOne(texts);
    PackedStringList copy = original;
    EXPECT_TRUE(copy == original);
    copy.push_back("ADVANCE_ADDED_TO_THE_COPY_ONLY");
    EXPECT_FALSE(copy == original);
    expectHolds(original, texts);
    copy.clear();
    expectHolds(copy, {});
    expectHolds(original, texts);
    EXPECT_EQ(copy == original, texts.empty());
}

// Anchored cases: the list of one short text needs no heap block, as a string of it does
// not, and "NULL" is the text nearly every list holds. 254 and 255 texts lie on either
// side of the longer count.
INSTANTIATE_TEST_SUITE_P(
    Lists, PackedStringListCases,
    ::testing::Values(Case{"Empty", {}}, Case{"OneShort", {"NULL"}}, Case{"OneEmpty", {""}},
                      Case{"OneLong", {"ADVANCE_BRONZE_WORKING_AND_MORE"}},
                      Case{"Several", {"ADVANCE_MASONRY", "NULL", "ADVANCE_ALPHABET_LONGER"}},
                      Case{"EmptyTexts", {"", "", "x", ""}},
                      Case{"PastTheInlineSize", {"ADV_A", "ADV_B", "ADV_C", "ADV_D"}},
                      Case{"ShortCount", numbered(254)}, Case{"LongCount", numbered(300)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PackedStringList, ComparesTextsNotTheirJoinedCharacters) {
    EXPECT_EQ(PackedStringList({"AB", "C"}), PackedStringList({"AB", "C"}));
    EXPECT_NE(PackedStringList({"AB", "C"}), PackedStringList({"A", "BC"}));
    EXPECT_NE(PackedStringList({"ABC"}), PackedStringList({"AB", "C"}));
    EXPECT_NE(PackedStringList({""}), PackedStringList());
    EXPECT_NE(PackedStringList({"", ""}), PackedStringList({""}));
    EXPECT_EQ(PackedStringList({"NULL"}), pushedOneByOne({"NULL"}));
}

TEST(PackedStringList, OneShortTextCostsNoMoreThanItsString) {
    EXPECT_LE(sizeof(PackedStringList), sizeof(std::string));
    const PackedStringList list{"NULL"};
    const std::string_view text = list[0];
    // The text lies inside the list object itself: no heap block.
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto object = reinterpret_cast<std::uintptr_t>(&list);
    EXPECT_TRUE(at >= object && at < object + sizeof list);
}

TEST(PackedStringList, PushTakesAViewOfItsOwnTexts) {
    PackedStringList list{"ADVANCE_FIRST_AND_LONG", "b"};
    list.push_back(list[0]);
    list.push_back(list[1]);
    list.push_back(list[2]);
    expectHolds(list, {"ADVANCE_FIRST_AND_LONG", "b", "ADVANCE_FIRST_AND_LONG", "b",
                       "ADVANCE_FIRST_AND_LONG"});
}

TEST(PackedStringList, KeepsEveryByteOfItsTexts) {
    // Bytes that look like counts or offsets belong to the texts.
    const std::string bytes("\x01\xff\0\x02", 4);
    PackedStringList list{bytes, std::string_view("\xff", 1)};
    expectHolds(list, {bytes, "\xff"});
}

} // namespace
} // namespace velmora
