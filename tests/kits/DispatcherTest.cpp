/*
 * Checks the queue that holds callbacks back for a number of polls, so that an answer comes on a
 * later frame and not inside the call.
 */
#include "kits/Dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kits {
namespace {

TEST(Dispatcher, DeliversOnTheRequestedLaterPollInPostingOrder) {
    Dispatcher dispatcher;
    std::vector<std::string> delivered;
    // The longest delay is posted first, so coming out last shows that the due poll counts before
    // the posting order.
    dispatcher.Post(2, [&] { delivered.push_back("two frames"); });
    dispatcher.Post(0, [&] { delivered.push_back("next frame (0 is taken as 1)"); });
    dispatcher.Post(1, [&] { delivered.push_back("next frame"); });
    EXPECT_TRUE(delivered.empty()) << "nothing is delivered inside Post";

    dispatcher.Poll();
    EXPECT_EQ(delivered, (std::vector<std::string>{"next frame (0 is taken as 1)", "next frame"}));
    dispatcher.Poll();
    EXPECT_EQ(delivered.back(), "two frames");
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

TEST(Dispatcher, WhatADeliveryPostsWaitsForALaterPollAndNestedPollsAreIgnored) {
    Dispatcher dispatcher;
    int inner = 0;
    dispatcher.Post(1, [&] {
        // This is due on the very next poll, so the nested Poll would run it at once if it were
        // not ignored.
        dispatcher.Post(1, [&] { ++inner; });
        dispatcher.Poll();  // a misuse: must not run the delivery just posted
    });
    dispatcher.Poll();
    EXPECT_EQ(inner, 0);
    dispatcher.Poll();
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace kits
