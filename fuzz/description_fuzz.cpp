// packlist.txt and Scenario.txt: a name line, a description line, and for a pack a count.

#include "fuzz/fuzz_support.h"
#include "tables/scenario_info.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::putFile("description.txt", fuzz::asText(data, size));
    ScenarioInfo info;
    if (!info.readDescription("description.txt"))
        return 0;
    // Written into the working directory under its own name, then read back: the two
    // lines survive (lines cannot hold a line end, so they are whole), and so does a
    // pack's count; any other count is a scenario's.
    if (!info.writeDescription(info.isPack()))
        fuzz::finding("the description could not be written");
    ScenarioInfo again;
    if (!again.readDescription(info.isPack() ? "packlist.txt" : "Scenario.txt"))
        fuzz::finding("the written description does not read back");
    if (again.name != info.name || again.description != info.description ||
        again.isPack() != info.isPack() || (info.isPack() && again.count != info.count))
        fuzz::finding("the written description reads back differently");
    return 0;
}
