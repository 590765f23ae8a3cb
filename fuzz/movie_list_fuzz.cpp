// The wonder movie list: a count line and pairs of identifier and movie file name.

#include "fuzz/fuzz_support.h"
#include "records/wonder.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpInstallation();
    fuzz::sampleRules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GamePaths& paths = fuzz::installationPaths();
    RuleSet& sample = fuzz::sampleRules();
    fuzz::QuietMessages messages;
    WonderList wonders(messages, sample.advances);
    const std::string path = paths.ruleFilePath(gamefile::kWonderMovies);
    fuzz::putFile(path, fuzz::asText(data, size));
    if (!wonders.readMovieList(path))
        return 0;
    for (const auto& movie : wonders.movies) {
        if (wonders.findMovie(movie->id, true) == nullptr)
            fuzz::finding("a movie read is not found by its identifier");
    }

    WonderList again(messages, sample.advances);
    fuzz::expectStableRewrite([&](const char* file) { return wonders.writeMovieList(file); },
                              [&](const char* file) { return again.readMovieList(file); },
                              [&](const char* file) { return again.writeMovieList(file); });
    return 0;
}
