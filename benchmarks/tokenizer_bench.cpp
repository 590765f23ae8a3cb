// Tokenizing a 20 MB rule file of the game's usual mix: records with key and value lines,
// quoted descriptions (some with "#" inside, some continued on the next line), flag lines,
// comments, blank lines and CRLF line ends.

#include "core/token_reader.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kFileSize = 20u << 20;

std::string makeRuleText() {
    std::string text = "# Units of the game\r\n42000\r\n\r\n";
    for (int i = 0; text.size() < kFileSize; ++i) {
        std::string n = std::to_string(i);
        text += "UNIT_WARRIOR_" + n + " {\r\n";
        text += "\tDEFAULT_ICON \t ICON_UNIT_WARRIOR_" + n + "\r\n";
        text += "\tDESCRIPTION \t \"A foot soldier of the early ages, number #" + n + "\"\r\n";
        text += "\tATTACK \t " + std::to_string(i % 17) + "\r\n";
        text += "\tDEFENSE \t 1\r\n";
        text += "\tSHIELD_COST \t " + std::to_string(10 + i % 90) + "\r\n";
        text += "\tPOWER_POINTS \t 2.500000 # used by the AI\r\n";
        text += "\tENABLING_ADVANCE \t ADVANCE_BRONZE_WORKING\r\n";
        text += "\tOBSOLETE_ADVANCE \t NULL\r\n";
        text += "\tCAN_BOMBARD_LAND \t \r\n";
        text += "\tCAUSE_UNHAPPINESS \t 2 \t 3 \t \r\n";
        if (i % 8 == 0)
            text += "\tNOTES \t \"a text that goes on\r\nover a second line\"\r\n";
        text += "}\r\n\r\n### UNIT DONE ###\r\n\r\n";
    }
    text += "\r\n### ALL UNITS DONE ###\r\n\r\n#  File maintained by Velmora\r\n";
    return text;
}

// The generated file on disk, removed at exit.
struct RuleFile {
    RuleFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        path = (folder / "Units.txt").string();
        diskBytes = makeRuleText();
        if (!velmora::writeFileAtomically(path, diskBytes))
            std::abort();
        if (!velmora::readTextFile(path, text))
            std::abort();
    }
    ~RuleFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::string path;
    std::string diskBytes;
    std::string text; // as a text-mode read gives it
};

const RuleFile& ruleFile() {
    static RuleFile file;
    return file;
}

// The tokenizer alone, on text already in memory.
void BM_TokenizeText(benchmark::State& state) {
    const RuleFile& file = ruleFile();
    for (auto _ : state) {
        state.PauseTiming();
        velmora::TokenReader reader;
        reader.openText(file.text);
        state.ResumeTiming();
        reader.readTokens(true);
        benchmark::DoNotOptimize(reader.tokens.count);
        state.PauseTiming(); // the reader's memory is given back outside the measurement
        reader.close();
        reader.tokens = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.text.size()));
}
BENCHMARK(BM_TokenizeText)->Unit(benchmark::kMillisecond);

// Reading the file alone, in text mode: the part of BM_TokenizeFile before tokenizing.
void BM_ReadTextFile(benchmark::State& state) {
    const RuleFile& file = ruleFile();
    for (auto _ : state) {
        std::string text;
        if (!velmora::readTextFile(file.path, text))
            state.SkipWithError("cannot read the rule file");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.diskBytes.size()));
}
BENCHMARK(BM_ReadTextFile)->Unit(benchmark::kMillisecond);

// What a reader pays: open the file (read in text mode) and tokenize it.
void BM_TokenizeFile(benchmark::State& state) {
    const RuleFile& file = ruleFile();
    for (auto _ : state) {
        velmora::TokenReader reader;
        if (!reader.open(file.path))
            state.SkipWithError("cannot open the rule file");
        reader.readTokens(true);
        benchmark::DoNotOptimize(reader.tokens.count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.diskBytes.size()));
}
BENCHMARK(BM_TokenizeFile)->Unit(benchmark::kMillisecond);

} // namespace
