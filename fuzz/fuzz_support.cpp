/*
 * Builds a throwaway copy of the sample installation, loads its rules once, and writes fuzzed
 * inputs over its files. The paths, the scratch root and the sample contents live in
 * function-local statics shared by the functions here. Set-up has to come first, since the rules
 * and the bundle's record of the samples both start from the paths it reads. That record must also
 * be made before an input replaces a file, because what it reads then is what a bundle later
 * restores.
 */
#include "fuzz/fuzz_support.h"

#include "platform/host_path.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velmora::fuzz {

namespace {

GamePaths& pathsStorage() {
    static GamePaths paths;
    return paths;
}

// Empty until set-up has made the folder, which is also how a second set-up call knows to do
// nothing.
std::string& rootStorage() {
    static std::string root;
    return root;
}

// Where the process started: findings are written there, relative to it.
fs::path& startFolder() {
    static fs::path folder;
    return folder;
}

// The error codes keep a failed step from throwing while the process is ending, and a repeat finds
// nothing left to remove.
void removeScratch() {
    std::error_code ignored;
    fs::current_path(startFolder(), ignored);
    fs::remove_all(rootStorage(), ignored);
}

[[noreturn]] void setUpFailed(const std::string& why) {
    std::fprintf(stderr, "fuzz set-up failed: %s\n", why.c_str());
    std::abort();
}

} // namespace

void setUpInstallation() {
    if (!rootStorage().empty())
        return;
    // mkdtemp replaces the six X's in place, so afterwards this string holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        setUpFailed("cannot create a scratch folder");
    // Set before the handlers are registered, because they read it to know what to remove.
    rootStorage() = pattern;
    // A finding ends the process without running exit handlers: the sanitizers' death
    // callback removes the scratch copy then.
    std::atexit(removeScratch);
    __sanitizer_set_death_callback(removeScratch);

    std::error_code error;
    startFolder() = fs::current_path(error);
    // Copying a folder onto an existing one puts its contents directly inside, so the scratch
    // folder itself becomes the installation root.
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "examples", pattern, fs::copy_options::recursive,
             error);
    if (error)
        setUpFailed("cannot copy the sample installation: " + error.message());
    fs::current_path(pattern, error);
    if (error)
        setUpFailed("cannot enter the scratch folder");

    QuietMessages messages;
    GamePaths& paths = pathsStorage();
    if (!paths.readPaths() || !paths.readFileList())
        setUpFailed("cannot read the sample installation's paths");
    // civpaths.txt sends the program from its own folder back to the root; the scratch
    // root is where every target works.
    fs::current_path(pattern, error);
}

const GamePaths& installationPaths() {
    return pathsStorage();
}

const std::string& installationRoot() {
    return rootStorage();
}

RuleSet& sampleRules() {
    static QuietMessages messages;
    static NoProgress progress;
    // Copied at the first call, so a call made before set-up would keep paths that were never
    // read.
    static GamePaths paths = pathsStorage();
    static RuleSet rules(paths, messages, progress);
    // The initializer runs once, so later calls skip the load. Here a nonzero result means
    // failure, unlike the readers' 1 for success.
    static const bool loaded = [] {
        if (rules.loadAll())
            setUpFailed("the sample installation does not load");
        rules.validateReferences();
        return true;
    }();
    (void)loaded;
    return rules;
}

// A view of the input, not a copy: it is good only while the data is, and zero bytes stay part of
// it.
std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Binary mode keeps line ends as given, and truncation leaves nothing of a longer earlier input.
// The stream is checked after closing, so a failure in the last flush counts too.
void putFile(std::string_view gamePath, std::string_view bytes) {
    const fs::path file = toHostSeparators(gamePath);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        setUpFailed("cannot write " + file.string());
}

std::string putRuleFile(int position, std::string_view bytes) {
    std::string path = pathsStorage().ruleFilePath(position);
    putFile(path, bytes);
    return path;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string getFile(std::string_view gamePath) {
    std::ifstream in(fs::path(toHostSeparators(gamePath)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The heading gives the full size but at most 2000 bytes follow: a file of 5000 is announced as
// 5000 and cut. A zero byte ends the text earlier.
void showFile(std::string_view gamePath) {
    const std::string bytes = getFile(gamePath);
    std::fprintf(stderr, "--- %.*s (%zu bytes)\n%.*s\n---\n", static_cast<int>(gamePath.size()),
                 gamePath.data(), bytes.size(),
                 static_cast<int>(std::min<std::size_t>(bytes.size(), 2000)), bytes.data());
}

// Call showFile before this, as the scratch files are removed here.
void finding(const char* reason) {
    std::fprintf(stderr, "finding: %s\n", reason);
    removeScratch();
    std::abort();
}

namespace {

// Changes ASCII letters alone, whatever the locale: "Unit.txt" becomes "UNIT.TXT".
std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

} // namespace

std::map<std::string, SampleBundle::SampleFile>& SampleBundle::sampleFiles() {
    static std::map<std::string, SampleFile> files;
    return files;
}

void SampleBundle::collectSampleFiles() {
    const GamePaths& paths = installationPaths();
    for (const std::string& folder : {paths.ruleFileFolder(), paths.stringFileFolder()}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(toHostSeparators(folder))) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = entry.path().filename().string();
            const std::string path = folder + "\\" + name;
            // Both folders share one map, so a name found in both keeps the entry of the
            // string-file folder, which is read second.
            sampleFiles()[folded(name)] = {path, getFile(path)};
        }
    }
}

SampleBundle::SampleBundle(std::string_view bundle) {
    // A heading counts only at the very start or right after a line end; text before the first one
    // is ignored.
    std::size_t pos = bundle.find("@@ ");
    if (pos != 0) {
        pos = bundle.find("\n@@ ");
        if (pos != std::string_view::npos)
            ++pos;
    }
    while (pos != std::string_view::npos) {
        const std::size_t nameEnd = bundle.find('\n', pos);
        if (nameEnd == std::string_view::npos)
            break;
        std::string_view name = bundle.substr(pos + 3, nameEnd - pos - 3);
        if (!name.empty() && name.back() == '\r')
            name.remove_suffix(1);
        // Searching from the heading's own line end lets an empty file be followed at once by
        // another heading. In "@@ A.TXT\nhi\n@@ B.TXT\nyo" nameEnd is 8, next 11 and end 12, so
        // A.TXT gets the three bytes "hi\n" and pos moves to 12.
        std::size_t next = bundle.find("\n@@ ", nameEnd);
        const std::size_t end = next == std::string_view::npos ? bundle.size() : next + 1;
        auto found = sampleFiles().find(folded(name));
        if (found != sampleFiles().end()) {
            putFile(found->second.path, bundle.substr(nameEnd + 1, end - nameEnd - 1));
            // Map elements do not move, so the pointer holds until the destructor. A name given
            // twice is listed twice, and restoring it twice does no harm.
            replaced_.push_back(&found->second);
        }
        pos = next == std::string_view::npos ? next : next + 1;
    }
}

SampleBundle::~SampleBundle() {
    for (const SampleFile* file : replaced_)
        putFile(file->path, file->original);
}

} // namespace velmora::fuzz

// Weak, so that a target with other things to prepare at start can define its own.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***) {
    velmora::fuzz::setUpInstallation();
    velmora::fuzz::sampleRules();
    return 0;
}
