// Gathered messages: while gathering, what would be shown is kept instead, in order, and
// questions still reach the user; a new gathering forgets the last one.

#include "core/gathered_messages.h"
#include "core/recording_messages.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;

TEST(GatheringMessages, HoldsBackMessagesButNotQuestions) {
    RecordingMessages user;
    user.answers = {true};
    GatheringMessages messages(user);
    messages.show("before");
    messages.startGathering();
    messages.show("one");
    EXPECT_TRUE(messages.ask("Overwrite?"));
    messages.show("two");
    messages.stopGathering();
    messages.show("after");

    EXPECT_EQ(messages.gathered(), Strings({"one", "two"}));
    EXPECT_EQ(user.shown, Strings({"before", "after"}));
    EXPECT_EQ(user.asked, Strings({"Overwrite?"}));

    messages.startGathering();
    EXPECT_TRUE(messages.gathered().empty());
    messages.show("three");
    EXPECT_EQ(messages.gathered(), Strings({"three"}));
}

} // namespace
} // namespace velmora::test
