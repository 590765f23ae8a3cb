// The wonder movie list: a count line and pairs of identifier and movie file name.

#include "fuzz/fuzz_support.h"
#include "records/wonder.h"

using namespace velmora;

namespace {

bool everyMovieFound(WonderList& wonders) {
    for (const auto& movie : wonders.movies) {
        if (wonders.findMovie(movie->id, true) == nullptr)
            fuzz::finding("a movie read is not found by its identifier");
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RuleSet& sample = fuzz::sampleRules();
    fuzz::QuietMessages messages;
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kWonderMovies,
        [&] { return WonderList(messages, sample.advances); }, &WonderList::readMovieList,
        &WonderList::writeMovieList, everyMovieFound);
    return 0;
}
