// Every file kind of the advances, governments, icon and ID tables: what the writer writes
// reads back to the same records, and writing that again gives the same bytes.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "tables/string_table.h"
#include "tests/support/temp_dir.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace velmora {
namespace {

// Checks that saving loses nothing, by comparing states as text and files as bytes. The describe
// functions flatten a whole list or table into one string, so a single comparison covers every
// record and a failure prints both sides. fileKinds() supplies a read and a write function for
// each kind, bound by reference to objects owned by the test body, and this is how the state
// loaded by a read reaches the write that follows. The test parameter is only an index into that
// vector, and its order is shared with the names and the range at the end.
std::string bits(float value) {
    // Comparing the bit pattern shows even the smallest rounding in the written decimals, which
    // default stream output with six digits would hide. For example, 1.0f becomes 1065353216.
    return std::to_string(std::bit_cast<std::uint32_t>(value));
}

// The brackets keep word boundaries visible: one word "A B" gives [A B], two words give [A][B],
// and an empty word gives [].
template <class Words> std::string join(const Words& words) {
    std::string text;
    for (std::string_view word : words) {
        text += "[";
        text += word;
        text += "]";
    }
    return text;
}

// Braces enclose each flag with its parameters, so a parameter that turned into a flag of its own
// would change the text: {X[1]} is not the same as {X}{1}.
std::string describeFlags(const RuleRecord& record) {
    std::string text;
    for (const FlagEntry& flag : record.flags)
        text += "{" + flag.name + join(flag.params) + "}";
    return text;
}

std::string describe(const AdvanceList& list) {
    std::ostringstream out;
    out << list.recordCount << "\n";
    for (int i = 0; i < list.size(); ++i) {
        const AdvanceRecord& a = list.at(i);
        // The kept branch text and the branch it resolved to are both printed, with "-" for none,
        // so losing either one shows up. Prerequisites appear as ids, because pointers would
        // differ from one read to the next.
        out << a.id << " " << a.iconId << " " << a.branchKey << " "
            << (a.branch ? a.branch->displayName : "-") << " " << join(a.prerequisiteIds) << " "
            << a.ageIndex << " " << a.powerPoints << " " << a.pollutionSizeModifier << " "
            << a.pollutionProductionModifier << " " << a.cost << " " << describeFlags(a) << " "
            << a.loadedFromFile << "\n";
    }
    return out.str();
}

std::string describe(const GovernmentList& list) {
    std::ostringstream out;
    out << list.recordCount << "\n";
    for (int i = 0; i < list.size(); ++i) {
        const GovernmentRecord& g = list.at(i);
        out << g.id << " " << g.iconId << " " << g.loadedFromFile << " " << g.isEcotopia << " "
            << join(g.enablingAdvanceIds) << " " << join(g.obsoleteAdvanceIds);
        // A field missing from this list or the integer list below is not compared after
        // rereading; only the byte comparison of the two written files could still notice it. A
        // new government field therefore belongs here as well.
        for (float value : {g.workdayCoef,
                            g.wagesCoef,
                            g.rationsCoef,
                            g.knowledgeCoef,
                            g.pollutionCoef,
                            g.pollutionUnhappyCoef,
                            g.conquestDistress,
                            g.conquestDistressDecay,
                            g.empireDistanceScale,
                            g.tooManyCitiesCoefficient,
                            g.martialLawEffect,
                            g.martialLawThreshold,
                            g.overseasCoef,
                            g.overseasDefeatDecay,
                            g.overseasDefeatCoef,
                            g.homeDefeatDecay,
                            g.homeDefeatCoef,
                            g.crimeCoef,
                            g.crimeOffset,
                            g.readyPeaceCoef,
                            g.readyPeaceHp,
                            g.readyAlertCoef,
                            g.readyAlertHp,
                            g.readyWarCoef,
                            g.readyWarHp,
                            g.goldCoef,
                            g.productionCoef,
                            g.maxScienceRate,
                            g.unitRushModifier,
                            g.buildingRushModifier,
                            g.wonderRushModifier,
                            g.endGameRushModifier,
                            g.infrastructureCoefficient,
                            g.capitalizationCoefficient,
                            g.warDiscontentPerUnit})
            out << " f" << bits(value);
        // The letters f and i mark the two groups. Within a group the position identifies the
        // field, so the order matters only for reading a failure.
        for (int value :
             {g.workdayExpectation, g.wagesExpectation, g.rationsExpectation, g.minEmpireDistance,
              g.maxEmpireDistance, g.tooManyCitiesThreshold, g.maxMartialLawUnits, g.atHomeRadius,
              g.professionalUnits, g.turnsToNewReadiness, g.govGrowthRank, g.govProductionRank,
              g.govScienceRank, g.govGoldRank, g.govMilitaryRank, g.maxIncomingTrade,
              g.maxOutgoingTrade, g.warDiscontentMaxUnits})
            out << " i" << value;
        out << "\n";
    }
    return out.str();
}

std::string describeIcons(const RecordList& list) {
    std::ostringstream out;
    out << list.iconCount << "\n";
    for (const auto& entry : list.icons) {
        out << entry->id();
        // Every slot is printed, including empty ones as [], so a file name that moved to another
        // slot changes the text.
        for (int s = 0; s < IconEntry::SlotCount; ++s)
            out << " [" << entry->fileName(static_cast<IconEntry::Slot>(s)) << "]";
        out << "\n";
    }
    return out.str();
}

std::string describe(const IdTable& table) {
    std::ostringstream out;
    // The stored count is printed apart from the entries, so a count that no longer fits them is
    // also noticed.
    out << table.count << "\n";
    for (const TableEntry& entry : table.entries)
        out << "[" << entry.id() << "] [" << entry.value() << "] " << entry.live << "\n";
    return out.str();
}

// One file kind: read the file at path into fresh state and describe it; write that state
// to path. Each case keeps its own state between the two calls.
struct FileKind {
    std::string name;
    std::string fixture; // under tests/data
    std::function<std::string(const std::string& path)> read;
    std::function<bool(const std::string& path)> write;
};

// The parameter is an index, not a FileKind, because the functions of a FileKind need lists that
// exist only once the test body runs.
class FileRoundTrip : public ::testing::TestWithParam<int> {};

// The returned functions keep references to all five arguments, so the caller's objects must
// outlive the vector.
std::vector<FileKind> fileKinds(AdvanceList& advances, GovernmentList& governments,
                                RecordList& icons, GamePaths& paths, StringTable& strings) {
    // The tables find their files through the game paths: point those at the file.
    auto aimAt = [&paths](int kind, const std::string& path) {
        // Splits behind the last slash and keeps it with the folder: "/tmp/first/file.txt" gives
        // the root "/tmp/first/" and the name "file.txt".
        paths.dataRoot = path.substr(0, path.find_last_of('/') + 1);
        paths.setFileName(StringTable::filePosition(kind), path.substr(path.find_last_of('/') + 1));
    };
    // aimAt and kind are captured by value because they are gone once fileKinds() has returned,
    // while strings refers to the caller's object and may be captured by reference.
    auto readTable = [&, aimAt](int kind) {
        return [&, aimAt, kind](const std::string& path) {
            aimAt(kind, path);
            EXPECT_EQ(strings.readTable(kind), 1);
            return describe(*strings.table(kind));
        };
    };
    auto writeTable = [&, aimAt](int kind) {
        return [&, aimAt, kind](const std::string& path) {
            aimAt(kind, path);
            return strings.writeTable(kind) == 1;
        };
    };
    // The order here must match the names in kindName(), and the number of rows must match the
    // range given to INSTANTIATE_TEST_SUITE_P.
    return {
        {"advances", "advances/Advance.txt",
         [&](const std::string& path) {
             // EXPECT, not ASSERT, since this lambda returns a string. After a failed read, the
             // description shows how far the list got.
             EXPECT_EQ(advances.readAdvanceFile(path), 1);
             advances.unlinkPrerequisites();
             advances.resolvePrerequisites();
             return describe(advances);
         },
         [&](const std::string& path) { return advances.writeAdvanceFile(path) == 1; }},
        {"governments", "govern/govern.txt",
         [&](const std::string& path) {
             // Governments name advances by id, so the advances have to be loaded and resolved
             // before resolveAdvances() can find them. This is repeated for each read, whichever
             // government file is being read.
             EXPECT_EQ(advances.readAdvanceFile(VELMORA_TEST_DATA "/advances/Advance.txt"), 1);
             advances.resolvePrerequisites();
             EXPECT_EQ(governments.readGovernmentFile(path), 1);
             governments.resolveAdvances();
             return describe(governments);
         },
         [&](const std::string& path) { return governments.writeGovernmentFile(path) == 1; }},
        {"icons", "icons/advicon.txt",
         [&](const std::string& path) {
             EXPECT_EQ(icons.readIconFile(path), 1);
             return describeIcons(icons);
         },
         [&](const std::string& path) { return icons.writeIconFile(path) == 1; }},
        {"sounds", "idtables/sounds.txt", readTable(0), writeTable(0)},
        {"effects", "idtables/speceffect.txt", readTable(1), writeTable(1)},
        {"sprites", "idtables/sprites.txt", readTable(2), writeTable(2)},
    };
}

TEST_P(FileRoundTrip, WrittenFileReadsBackAndRewritesIdentically) {
    test::TempDir dir;
    RecordingMessages messages;
    AdvanceList advances(messages);
    GovernmentList governments(messages, advances);
    RecordList icons(messages);
    GamePaths paths;
    StringTable strings(paths, messages);
    // Built after the objects its functions refer to, and therefore destroyed before them.
    std::vector<FileKind> kinds = fileKinds(advances, governments, icons, paths, strings);
    const FileKind& kind = kinds[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(kind.name);

    const std::string original = std::string(VELMORA_TEST_DATA) + "/" + kind.fixture;
    // Two folders keep the second write from overwriting the first file, which is still needed for
    // the byte comparison.
    const std::string first = (dir / "first" / "file.txt").string();
    const std::string second = (dir / "second" / "file.txt").string();
    // The folders must exist before the writers run; the advance writer, for one, fails when the
    // parent folder is missing.
    std::filesystem::create_directories(dir / "first");
    std::filesystem::create_directories(dir / "second");

    const std::string read = kind.read(original);
    // ASSERT, because everything below reads this file.
    ASSERT_TRUE(kind.write(first));
    const std::string reread = kind.read(first);
    EXPECT_EQ(reread, read);
    // Writes the state that came from the first written file. Bytes are compared between the two
    // written files and not with the fixture, whose spacing and comments need not be those of the
    // writer.
    ASSERT_TRUE(kind.write(second));
    EXPECT_EQ(test::readBytes(second), test::readBytes(first));
    EXPECT_EQ(kind.read(second), reread);
    // A doubled CR appears when text that already contains CR LF goes through a stream in text
    // mode on Windows, which turns each LF into CR LF again.
    EXPECT_EQ(test::readBytes(first).find("\r\r"), std::string::npos);
}

// gtest allows only letters, digits and underscores in these names, so the lower-case names of
// FileKind are not reused. Index 3, for example, must be Sounds here and "sounds" in fileKinds().
std::string kindName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Advances", "Governments", "Icons",
                                        "Sounds",   "Effects",     "Sprites"};
    return names[info.param];
}

// The end of the range is excluded, so the indices are 0 to 5. A seventh kind needs a 7 here and a
// name in kindName(), or it would never run.
INSTANTIATE_TEST_SUITE_P(AllKinds, FileRoundTrip, ::testing::Range(0, 6), kindName);

} // namespace
} // namespace velmora
