/*
 * Drives a web client whose answers are scripted by URL, and checks that it follows the rules
 * callers meet with the real one. A test queues answers with Answer, starts a request with Get and
 * then calls Poll, which delivers what is due. Delays can be counted in polls and in seconds of a
 * clock the test supplies. The last test replaces the client shared by the whole process, so it
 * has to reset it before it ends.
 */
#include "engine/web/FakeClient.h"

#include <gtest/gtest.h>

#include "engine/web/CurlClient.h"

namespace engine::web {
namespace {

TEST(FakeClient, AnswersOnlyInPollAfterTheGivenNumberOfPolls) {
    FakeClient web;
    // Registered without a query, yet it answers the request with "?r=42"; Requested() still
    // records the full URL.
    web.Answer("https://time.example/mm", FakeAnswer::Ok(R"({"time":"1700000000000"})").After(3));
    auto request = web.Get("https://time.example/mm?r=42", {1 << 20, 10});
    EXPECT_FALSE(request->IsDone());
    web.Poll();
    web.Poll();
    EXPECT_FALSE(request->IsDone());
    // Two of the three polls have passed, so the fraction is 2/3.
    EXPECT_NEAR(request->CurrentProgress().fraction, 2.0 / 3.0, 1e-9);
    web.Poll();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Result().Succeeded());
    EXPECT_EQ(request->Result().body, R"({"time":"1700000000000"})");
    EXPECT_EQ(web.Requested(), std::vector<std::string>{"https://time.example/mm?r=42"});
}

TEST(FakeClient, QueuedAnswersAreTakenInOrderAndTheLastOneStays) {
    FakeClient web;
    web.Answer("https://cdn.example/Android/game/library", FakeAnswer::Status(503));
    web.Answer("https://cdn.example/Android/game/library", FakeAnswer::DataFailure());
    web.Answer("https://cdn.example/Android/game/library", FakeAnswer::Ok("zip"));
    const struct {
        Outcome outcome;
        long statusCode;
    } expected[] = {{Outcome::HttpError, 503},
                    {Outcome::DataProcessingError, 200},
                    {Outcome::Success, 200},
                    {Outcome::Success, 200}};
    // Three answers serve four requests: 503, the data failure, "zip", and then "zip" again,
    // because the last answer is not used up.
    for (const auto& e : expected) {
        auto request = web.Get("https://cdn.example/Android/game/library", {1 << 20, 10});
        web.Poll();
        EXPECT_EQ(request->Result().outcome, e.outcome);
        EXPECT_EQ(request->Result().statusCode, e.statusCode);
    }
    auto unknown = web.Get("https://elsewhere.example/", {1 << 20, 10});
    web.Poll();
    EXPECT_EQ(unknown->Result().outcome, Outcome::ConnectionError);
    // Four requests to the library and the unknown one: a URL without an answer is still recorded.
    EXPECT_EQ(web.Requested().size(), 5u);
}

TEST(FakeClient, ABodyOverTheRequestsLimitIsADataErrorAsWithTheRealClient) {
    FakeClient web;
    web.Answer("https://cdn.example/boot.json", FakeAnswer::Ok(std::string(100, '{')));
    // The limit is inclusive: 100 bytes pass at 100, and at 99 the body is dropped whole instead
    // of being cut.
    auto fits = web.Get("https://cdn.example/boot.json", {100});
    auto over = web.Get("https://cdn.example/boot.json", {99});
    web.Poll();
    EXPECT_TRUE(fits->Result().Succeeded());
    EXPECT_EQ(over->Result().outcome, Outcome::DataProcessingError);
    EXPECT_EQ(over->Result().body, "");
}

TEST(FakeClient, InFlightCountsRequestsUntilTheyEndOrAreDropped) {
    FakeClient web;
    web.Answer("https://x.example/", FakeAnswer::Ok("x"));
    // The count is not tied to this client, so the test compares with its starting value instead
    // of zero.
    const std::size_t before = InFlight();
    auto answered = web.Get("https://x.example/", {1 << 20});
    auto aborted = web.Get("https://x.example/", {1 << 20});
    auto dropped = web.Get("https://x.example/", {1 << 20});
    EXPECT_EQ(InFlight(), before + 3);
    aborted->Abort();
    // Letting go of the last handle ends the request without an abort or a poll.
    dropped.reset();
    web.Poll();
    EXPECT_TRUE(answered->IsDone());
    EXPECT_EQ(InFlight(), before);
}

TEST(FakeClient, DelaysAndTimeOutsFollowTheGivenClock) {
    double now = 100;
    FakeClient web([&now] { return now; });
    // Needs both one poll and four seconds: due at 104, so the polls at 101 and 103 leave it
    // unfinished.
    web.Answer("https://slow.example/a", FakeAnswer::Ok("0123456789").After(1, 4.0));
    web.Answer("https://slow.example/never", FakeAnswer::Never());
    auto slow = web.Get("https://slow.example/a", {1 << 20, 10});
    auto late = web.Get("https://slow.example/a", {1 << 20, 3});  // its answer would come after its time-out
    auto never = web.Get("https://slow.example/never", {1 << 20, 10});

    now = 101;
    web.Poll();
    // One of four seconds has passed, so the fraction is 0.25, and a quarter of ten bytes, 2.5, is
    // reported as 2.
    EXPECT_FALSE(slow->IsDone());
    EXPECT_DOUBLE_EQ(slow->CurrentProgress().fraction, 0.25);
    EXPECT_EQ(slow->CurrentProgress().bytes, 2u);
    // Exactly the time-out of the late request, 100 + 3: reaching the limit is enough to end it.
    now = 103;
    web.Poll();
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(late->Result().outcome, Outcome::ConnectionError);
    EXPECT_FALSE(slow->IsDone());
    now = 104;
    web.Poll();
    EXPECT_TRUE(slow->Result().Succeeded());
    EXPECT_FALSE(never->IsDone());
    now = 110;
    web.Poll();
    EXPECT_EQ(never->Result().outcome, Outcome::ConnectionError);
}

TEST(FakeClient, AbortEndsARequestAtOnceAndItsAnswerIsNeverDelivered) {
    FakeClient web;
    web.Answer("https://x.example/", FakeAnswer::Ok("late"));
    auto request = web.Get("https://x.example/", {1 << 20, 10});
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    web.Poll();
    EXPECT_EQ(request->Result().outcome, Outcome::ConnectionError);
    EXPECT_EQ(request->Result().body, "");
}

TEST(SharedClient, IsTheInstalledClientUntilReset) {
    auto fake = std::make_unique<FakeClient>();
    // Kept because the unique_ptr is moved away below; it is valid only until ResetShared.
    FakeClient* installed = fake.get();
    installed->Answer("https://x.example/", FakeAnswer::Ok("hi"));
    InstallShared(std::move(fake));
    EXPECT_EQ(&Shared(), installed);
    auto request = Shared().Get("https://x.example/", {1 << 20, 10});
    PollShared();
    EXPECT_EQ(request->Result().body, "hi");

    // A request may outlive its client: the reset ends it with an error instead of leaving it
    // pending for ever.
    auto unfinished = Shared().Get("https://x.example/", {1 << 20, 10});
    ResetShared();
    EXPECT_EQ(unfinished->Result().outcome, Outcome::ConnectionError);
    EXPECT_NE(dynamic_cast<CurlClient*>(&Shared()), nullptr);
    // Drops the client that the check above created, so the next test does not inherit it.
    ResetShared();
}

}  // namespace
}  // namespace engine::web
