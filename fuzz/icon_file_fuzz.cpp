// An icon file: a count line and lines of an identifier with eight file names.

#include "fuzz/fuzz_support.h"
#include "records/record_list.h"

using namespace velmora;

namespace {

// A mismatch goes to fuzz::finding, which does not return, so the result is true whenever there is
// one; it never serves to turn an input down.
bool everyIconFound(RecordList& list) {
    if (list.iconCount != static_cast<int>(list.icons.size()))
        fuzz::finding("the kept count is not the number of icons read");
    for (const auto& icon : list.icons) {
        // Only a null result counts: where two icons share an identifier, finding either one
        // passes.
        if (list.findIcon(icon->id()) == nullptr)
            fuzz::finding("an icon read is not found by its identifier");
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMessages messages;
    fuzz::expectRuleFileRoundTrip(
        fuzz::asText(data, size), gamefile::kAdvanceIcons, [&] { return RecordList(messages); },
        &RecordList::readIconFile, &RecordList::writeIconFile, everyIconFound);
    return 0;
}
