// The field tables of the six record kinds, row by row: what a pack holds reads back as the
// same value of every row, and a value set into a row is what the writer puts on its line
// and what reading the pack back gives.

#include "platform/number_format.h"
#include "records/field_table.h"
#include "tests/ruleset/saved_and_reloaded.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::Installation;
using test::Session;

// One row's value of one record: its key and the value as got.
using RowValues = std::vector<std::pair<std::string, std::string>>;

// The operations of the test over one kind, whatever its record type.
struct KindFields {
    const char* name;
    const char* file; // the rule file of the kind in a pack
    std::function<int(RuleSet&)> size;
    std::function<RowValues(RuleSet&, int)> values;
    // Sets every row of record `to` to the value given for it (rows with no value given
    // are left); the keys of the rows that refused their value.
    std::function<std::vector<std::string>(RuleSet&, int to, const RowValues&)> set;
    // The lines the writer lays out as "KEY \t value" for record i: what they must read.
    std::function<std::vector<std::string>(RuleSet&, int)> plainLines;
};

template <class R, class List>
KindFields kindFields(const char* name, const char* file, List RuleSet::*list,
                      FieldTable<R> (*table)()) {
    KindFields kind{name, file, {}, {}, {}, {}};
    kind.size = [list](RuleSet& rules) { return (rules.*list).size(); };
    kind.values = [list, table](RuleSet& rules, int i) {
        RowValues values;
        for (const FieldRow<R>& row : table())
            values.emplace_back(row.key, fieldValue(row, (rules.*list).at(i)));
        return values;
    };
    kind.set = [list, table](RuleSet& rules, int to, const RowValues& values) {
        std::vector<std::string> refused;
        R& record = (rules.*list).at(to);
        for (const auto& [key, value] : values) {
            const FieldRow<R>* row = findField(table(), key);
            if (row == nullptr || !setFieldValue(*row, record, value))
                refused.push_back(key);
        }
        return refused;
    };
    kind.plainLines = [list, table](RuleSet& rules, int i) {
        std::vector<std::string> lines;
        const R& record = (rules.*list).at(i);
        for (const FieldRow<R>& row : table()) {
            if (row.writeLines || (row.writtenWhen && !row.writtenWhen(record)))
                continue;
            lines.push_back(std::string(row.key) + " \t " + fieldValue(row, record) + "\r\n");
        }
        return lines;
    };
    return kind;
}

void PrintTo(const KindFields& kind, std::ostream* out) {
    *out << kind.name;
}

class FieldTableTest : public ::testing::TestWithParam<KindFields> {
protected:
    FieldTableTest() { EXPECT_EQ(session.load(), 1); }

    std::vector<RowValues> allValues(RuleSet& rules) const {
        std::vector<RowValues> all;
        for (int i = 0; i < GetParam().size(rules); ++i)
            all.push_back(GetParam().values(rules, i));
        return all;
    }

    Installation installation;
    Session session{installation};
};

TEST_P(FieldTableTest, EveryRowReadsBackAsWritten) {
    const std::vector<RowValues> before = allValues(session.rules);
    ASSERT_FALSE(before.empty());
    const auto reloaded = test::savedAndReloaded(session, installation);
    const std::vector<RowValues> after = allValues(reloaded->rules);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].size(), before[i].size());
        for (std::size_t row = 0; row < before[i].size(); ++row) {
            SCOPED_TRACE("record " + std::to_string(i) + " " + before[i][row].first);
            EXPECT_EQ(after[i][row], before[i][row]);
        }
    }
}

// A value unlike the one the first record holds: the last record's where it differs,
// else, for a number or a flag word, one of the same form changed.
std::string otherValue(const std::string& own, const std::string& last) {
    if (last != own)
        return last;
    int number = 0;
    if (scanInt(own, number) && own.find('.') == std::string::npos) {
        if (own == "0" || own == "1")
            return own == "0" ? "1" : "0";
        return formatInt(number + 1);
    }
    float real = 0;
    if (scanFloat(own, real))
        return formatG(real + 0.5f);
    return own;
}

TEST_P(FieldTableTest, AValueSetIntoEveryRowIsWrittenOnItsLineAndReadBack) {
    RuleSet& rules = session.rules;
    const int last = GetParam().size(rules) - 1;
    const RowValues own = GetParam().values(rules, 0);
    const RowValues from = GetParam().values(rules, last);
    RowValues wanted;
    for (std::size_t row = 0; row < own.size(); ++row) {
        // A transform not written (its advance unresolved) has no value to give.
        if (from[row].second.empty())
            continue;
        wanted.emplace_back(own[row].first, otherValue(own[row].second, from[row].second));
    }
    EXPECT_EQ(GetParam().set(rules, 0, wanted), std::vector<std::string>{});
    // The identifiers set name advances again.
    rules.unlinkReferences();
    rules.validateReferences();

    RowValues got;
    for (const auto& value : GetParam().values(rules, 0))
        for (const auto& [key, text] : wanted)
            if (key == value.first)
                got.push_back(value);
    for (std::size_t row = 0; row < wanted.size(); ++row) {
        SCOPED_TRACE(wanted[row].first);
        // Fixed-point numbers are got in their own form; every other value as given.
        if (wanted[row].first != "EMPIRE_DISTANCE_SCALE") {
            EXPECT_EQ(got[row].second, wanted[row].second);
        }
    }

    const std::vector<std::string> lines = GetParam().plainLines(rules, 0);
    const auto reloaded = test::savedAndReloaded(session, installation);
    const std::string written = test::readBytes(installation.packRules("Saved", GetParam().file));
    // The first record's lines: those before the end of its body.
    const std::string firstRecord = written.substr(0, written.find("DONE ###"));
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_NE(firstRecord.find(line), std::string::npos);
    }
    const RowValues readBack = GetParam().values(reloaded->rules, 0);
    for (const auto& value : got) {
        SCOPED_TRACE(value.first);
        bool found = false;
        for (const auto& back : readBack)
            if (back.first == value.first) {
                EXPECT_EQ(back.second, value.second);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldTableTest,
    ::testing::Values(
        kindFields("advance", "Advance.txt", &RuleSet::advances, advanceFields),
        kindFields("government", "govern.txt", &RuleSet::governments, governmentFields),
        kindFields("unit", "Units.txt", &RuleSet::units, unitFields),
        kindFields("improvement", "Improve.txt", &RuleSet::improvements, improvementFields),
        kindFields("wonder", "Wonder.txt", &RuleSet::wonders, wonderFields),
        kindFields("terrain", "terrain.txt", &RuleSet::terrain, terrainFields)),
    [](const ::testing::TestParamInfo<KindFields>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
