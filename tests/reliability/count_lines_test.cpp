// The number at the top of a rule, icon or table file is data to check, never a size to
// allocate: an installation whose every count line says two thousand million loads with
// a warning per file and no allocation of that size.

#include "tests/ruleset/installation.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

// The largest single request to operator new since the last reset, for this test binary.
std::atomic<std::size_t> largestRequest{0};
std::atomic<bool> tracking{false};

void* allocate(std::size_t size) {
    if (tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = largestRequest.load(std::memory_order_relaxed);
        while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The nothrow forms too (the library's temporary buffers use them): each new must be paired
// with this file's delete, never with the runtime's own.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

// Every file of the fixture whose count line is checked against the records read. (The
// movie list is read as many entries as its count says, below.)
const char* const kCountedFiles[] = {
    "Advance.txt",      "Units.txt",     "govern.txt",    "Improve.txt",   "Wonder.txt",
    "terrain.txt",      "adv_icon.txt",  "unit_icon.txt", "gov_icon.txt",  "impr_icon.txt",
    "wndr_icon.txt",    "terr_icon.txt", "conc_icon.txt", "tile_icon.txt", "sounds.txt",
    "speceffectID.txt", "spriteID.txt",  "concept.txt",   "tileimp.txt"};

// Replaces the first line that is only a number (comment lines come first in some files).
std::string withCount(const std::string& text, const std::string& count) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            return text.substr(0, start) + count + text.substr(start + line.size());
        start = end + 1;
    }
    ADD_FAILURE() << "no count line";
    return text;
}

class CountLines : public ::testing::TestWithParam<const char*> {};

TEST_P(CountLines, AreCheckedNotAllocated) {
    Installation installation;
    for (const char* name : kCountedFiles) {
        const fs::path file = installation.rules(name);
        ASSERT_TRUE(fs::exists(file)) << name;
        writeBytes(file, withCount(readBytes(file), GetParam()));
    }
    Session session(installation);
    ASSERT_EQ(session.opened, 1);

    largestRequest = 0;
    tracking = true;
    const std::optional<std::string> failed = session.rules.loadAll();
    tracking = false;
    ASSERT_FALSE(failed) << *failed;
    // Nothing near the claimed number of records: the largest request is a file's bytes
    // (and there was one: the counting operator new is the one in use).
    EXPECT_GT(largestRequest.load(), 1000u);
    EXPECT_LT(largestRequest.load(), std::size_t{1} << 20);

    int warnings = 0;
    for (const std::string& text : session.messages.shown)
        warnings += text.rfind("Warning:\nNumber at the top of ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, static_cast<int>(std::size(kCountedFiles)));

    // The numbers kept are the numbers read, so that a save writes the true counts.
    RuleSet& rules = session.rules;
    for (RecordList* list : std::initializer_list<RecordList*>{
             &rules.advances, &rules.units, &rules.governments, &rules.improvements, &rules.wonders,
             &rules.terrain, &rules.concepts, &rules.tileImprovements}) {
        EXPECT_EQ(list->recordCount, list->size());
        EXPECT_EQ(list->iconCount, static_cast<int>(list->icons.size()));
        EXPECT_GT(list->size(), 0);
    }
    for (const IdTable* table : {&rules.names.sounds, &rules.names.effects, &rules.names.sprites})
        EXPECT_EQ(table->count, static_cast<int>(table->entries.size()));

    rules.names.scenario.packFolder = "Counted";
    rules.names.scenario.count = 0;
    ASSERT_FALSE(rules.writeScenario());
    const std::string written = readBytes(installation.packRules("Counted", "Advance.txt"));
    EXPECT_EQ(written.substr(0, written.find('\r')), std::to_string(rules.advances.size()));
}

TEST_P(CountLines, OfTheMovieListFailTheLoadWithoutAllocating) {
    Installation installation;
    const fs::path file = installation.rules("wondermovie.txt");
    writeBytes(file, withCount(readBytes(file), GetParam()));
    Session session(installation);
    ASSERT_EQ(session.opened, 1);

    largestRequest = 0;
    tracking = true;
    const std::optional<std::string> failed = session.rules.loadAll();
    tracking = false;
    EXPECT_EQ(failed, std::optional<std::string>("wondermovie.txt"));
    EXPECT_LT(largestRequest.load(), std::size_t{1} << 20);
    // The entries that are there were read.
    EXPECT_EQ(session.rules.wonders.movies.size(), 2u);
}

// Two thousand million, the largest 32-bit count, and one that does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Huge, CountLines,
                         ::testing::Values("2000000000", "2147483647", "99999999999"));

} // namespace
} // namespace velmora::test
