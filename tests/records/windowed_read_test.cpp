// Reading a record file a window of tokens at a time gives exactly what reading its whole
// text gives, for every record file of the sample installation and for damaged copies of
// them: the same records, counts and breaks, the same messages when taken into a list, and
// the same bytes when that list is written again.

#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/improvement.h"
#include "records/record_file_support.h"
#include "records/terrain.h"
#include "records/unit.h"
#include "records/wonder.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The sample installation loaded, for what taking a list needs: advances, governments and
// tables.
class SampleRules {
public:
    SampleRules() : cwd((copy(), dir.path())), rules(paths, messages, progress) {
        openInstallation(paths, messages);
        loadInstallation(rules);
    }

    TempDir dir;
    test::ScopedWorkingDirectory cwd;
    GamePaths paths;
    RecordingMessages messages;
    RecordingProgress progress;
    RuleSet rules;

private:
    void copy() const {
        fs::copy(fs::path(VELMORA_SOURCE_DIR) / "examples", dir.path(),
                 fs::copy_options::recursive);
    }
};

template <class Words> std::string join(const Words& words) {
    std::string text;
    for (std::string_view word : words) {
        text += "[";
        text += word;
        text += "]";
    }
    return text;
}

// What a parse gave, down to each record's fields as read (identifier lists included, which
// a written list leaves out while they name nothing).
template <class R> std::string describe(const ParsedRecords& parsed) {
    std::ostringstream out;
    out << "opened " << parsed.opened << " count "
        << (parsed.recordCount ? std::to_string(*parsed.recordCount) : "none") << " complete "
        << parsed.complete << " broken " << parsed.broken << "\n";
    for (const auto& base : parsed.records) {
        const R& record = static_cast<const R&>(*base);
        out << record.id << " " << record.iconId << " " << record.cost << " "
            << record.loadedFromFile;
        for (const FlagEntry& flag : record.flags)
            out << " {" << flag.name << join(flag.params) << "}";
        if constexpr (requires { record.enablingAdvanceIds; })
            out << " " << join(record.enablingAdvanceIds) << join(record.obsoleteAdvanceIds);
        if constexpr (requires { record.prerequisiteIds; })
            out << " " << join(record.prerequisiteIds);
        out << "\n";
    }
    return out.str();
}

// Takes a parse into a new list of its kind and writes the list: the take's result, its
// messages and the written bytes.
template <class List>
std::string takeAndWrite(List& list, RecordingMessages& messages, int taken,
                         int (List::*write)(std::string_view)) {
    std::string out = "take " + std::to_string(taken) + "\n";
    for (const std::string& message : messages.shown)
        out += "message " + message + "\n";
    out += "write " + std::to_string((list.*write)("written.txt")) + "\n";
    return out + readBytes("written.txt");
}

// The first line where two readings differ, with its number; empty when they agree.
std::string firstDifference(const std::string& got, const std::string& wanted) {
    std::istringstream a(got);
    std::istringstream b(wanted);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return "";
        if (moreA != moreB || lineA != lineB)
            return "line " + std::to_string(line) + ": " + (moreA ? lineA : "<none>") +
                   "\nwhole: " + (moreB ? lineB : "<none>");
    }
}

struct Kind {
    const char* file;
    // The parse described, then taken into a list and written.
    std::function<std::string(const std::string& path, SampleRules& sample)> read;
};

const Kind kKinds[] = {
    {"Advance.txt",
     [](const std::string& path, SampleRules&) {
         RecordingMessages messages;
         AdvanceList list(messages);
         ParsedRecords parsed = list.parseAdvanceFile(path);
         const std::string read = describe<AdvanceRecord>(parsed);
         return read + takeAndWrite(list, messages, list.takeAdvanceFile(std::move(parsed)),
                                    &AdvanceList::writeAdvanceFile);
     }},
    {"govern.txt",
     [](const std::string& path, SampleRules& sample) {
         RecordingMessages messages;
         GovernmentList list(messages, sample.rules.advances);
         ParsedRecords parsed = GovernmentList::parseGovernmentFile(path);
         const std::string read = describe<GovernmentRecord>(parsed);
         return read + takeAndWrite(list, messages, list.takeGovernmentFile(std::move(parsed)),
                                    &GovernmentList::writeGovernmentFile);
     }},
    {"Units.txt",
     [](const std::string& path, SampleRules& sample) {
         RecordingMessages messages;
         UnitList list(messages, sample.rules.advances);
         ParsedRecords parsed = UnitList::parseUnitFile(path);
         const std::string read = describe<UnitRecord>(parsed);
         const int taken =
             list.takeUnitFile(std::move(parsed), sample.rules.names, sample.rules.governments);
         return read + takeAndWrite(list, messages, taken, &UnitList::writeUnitFile);
     }},
    {"Improve.txt",
     [](const std::string& path, SampleRules& sample) {
         RecordingMessages messages;
         ImprovementList list(messages, sample.rules.advances);
         ParsedRecords parsed = ImprovementList::parseImproveFile(path);
         const std::string read = describe<ImprovementRecord>(parsed);
         const int taken = list.takeImproveFile(std::move(parsed), sample.rules.governments);
         return read + takeAndWrite(list, messages, taken, &ImprovementList::writeImproveFile);
     }},
    {"Wonder.txt",
     [](const std::string& path, SampleRules& sample) {
         RecordingMessages messages;
         WonderList list(messages, sample.rules.advances);
         ParsedRecords parsed = WonderList::parseWonderFile(path);
         const std::string read = describe<WonderRecord>(parsed);
         return read + takeAndWrite(list, messages, list.takeWonderFile(std::move(parsed)),
                                    &WonderList::writeWonderFile);
     }},
    {"terrain.txt",
     [](const std::string& path, SampleRules& sample) {
         RecordingMessages messages;
         TerrainList list(messages, sample.rules.advances);
         ParsedRecords parsed = TerrainList::parseTerrainFile(path);
         const std::string read = describe<TerrainRecord>(parsed);
         return read + takeAndWrite(list, messages, list.takeTerrainFile(std::move(parsed)),
                                    &TerrainList::writeTerrainFile);
     }},
};

struct Damaged {
    std::string what;
    std::string bytes;
};

// Replaces the occurrence of `from` nearest to a share of the text (0 the first, 1 the
// last) by `to`; the text as it was when it holds no `from`.
std::string replaceNear(std::string text, double share, std::string_view from,
                        std::string_view to) {
    std::size_t at = text.find(from, static_cast<std::size_t>(share * text.size()));
    if (at == std::string::npos)
        at = text.rfind(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A record file and copies of it damaged in the ways a hand-edited file breaks.
std::vector<Damaged> damagedCopies(const std::string& bytes) {
    std::vector<Damaged> copies = {{"as it is", bytes}, {"empty", ""}};
    for (std::size_t at : {std::size_t{1}, std::size_t{2}, std::size_t{5}})
        copies.push_back({"cut at " + std::to_string(at), bytes.substr(0, at)});
    for (int part = 1; part < 12; ++part) {
        const std::size_t at = bytes.size() * static_cast<std::size_t>(part) / 12 + 3;
        copies.push_back({"cut at " + std::to_string(at), bytes.substr(0, at)});
    }
    for (double share : {0.0, 0.5}) {
        const std::string where = share == 0 ? " first" : " in the middle";
        copies.push_back({"} removed" + where, replaceNear(bytes, share, "}", "")});
        copies.push_back({"} doubled" + where, replaceNear(bytes, share, "}", "} }")});
        copies.push_back({"{ removed" + where, replaceNear(bytes, share, "{", "")});
        copies.push_back({"{ doubled" + where, replaceNear(bytes, share, "{", "{\r\n{")});
    }
    for (double share : {0.3, 0.7, 0.95})
        copies.push_back(
            {"a quote opened at " + std::to_string(share), replaceNear(bytes, share, " ", " \"")});
    copies.push_back({"a quote opened and closed later",
                      replaceNear(replaceNear(bytes, 0.4, "\r\n", "\" #\r\n"), 0.2, " ", " \"")});
    copies.push_back({"Ctrl-Z in the middle", replaceNear(bytes, 0.5, "\r\n", "\r\n\x1a")});
    copies.push_back({"lines ended by LF", replaceAll(bytes, "\r\n", "\n")});
    copies.push_back({"lines ended by a lone CR", replaceAll(bytes, "\r\n", "\r")});
    copies.push_back({"a CR doubled", replaceNear(bytes, 0.6, "\r\n", "\r\r\n")});
    copies.push_back({"no count line", bytes.substr(std::min(bytes.size(), bytes.find('\n') + 1))});
    copies.push_back(
        {"a wrong count", "999" + bytes.substr(std::min(bytes.size(), bytes.find('\r')))});
    copies.push_back({"a number broken", replaceNear(bytes, 0.5, "\t 1", "\t x")});
    return copies;
}

// Tiny windows and pieces cut records, lines, quotes and line ends everywhere; the last
// holds every file whole.
const RecordFileWindow kWindows[] = {{3, 1}, {5, 7}, {7, 300}, {64, 200}, {1 << 20, 1 << 30}};

class WindowedRead : public ::testing::Test {
protected:
    ~WindowedRead() override { setRecordFileWindow({}); }

    // What reading the file gives with each window; all must agree with the whole read.
    void expectEveryWindowReadsAsWhole(const Kind& kind, const std::string& path,
                                       const std::string& what) {
        setRecordFileWindow(kWindows[std::size(kWindows) - 1]);
        const std::string whole = kind.read(path, sample);
        for (const RecordFileWindow& window : kWindows) {
            setRecordFileWindow(window);
            ASSERT_EQ(firstDifference(kind.read(path, sample), whole), "")
                << kind.file << ", " << what << ", pieces of " << window.pieceBytes
                << ", windows of " << window.tokenBytes;
        }
    }

    SampleRules sample;
};

TEST_F(WindowedRead, EverySampleRecordFileReadsAsWhole) {
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sample.dir.path())) {
        for (const Kind& kind : kKinds) {
            if (entry.path().filename() == kind.file) {
                expectEveryWindowReadsAsWhole(kind, entry.path().string(), entry.path().string());
                ++files;
            }
        }
    }
    EXPECT_GE(files, 18); // the installation's own files and those of its pack and scenario
}

TEST_F(WindowedRead, DamagedRecordFilesReadAsWhole) {
    const fs::path rules = sample.dir / "ctp_data/gamedata/english";
    const fs::path copy = sample.dir / "damaged.txt";
    for (const Kind& kind : kKinds) {
        std::vector<std::string> seen;
        for (const Damaged& damaged : damagedCopies(readBytes(rules / kind.file))) {
            writeBytes(copy, damaged.bytes);
            expectEveryWindowReadsAsWhole(kind, copy.string(), damaged.what);
            if (HasFatalFailure())
                return;
            seen.push_back(kind.read(copy.string(), sample));
        }
        // The damages do change what is read, so the windows are held against broken files,
        // not only against the file as it is.
        std::sort(seen.begin(), seen.end());
        EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 20) << kind.file;
    }
    expectEveryWindowReadsAsWhole(kKinds[0], (sample.dir / "missing.txt").string(), "missing");
}

} // namespace
} // namespace velmora
