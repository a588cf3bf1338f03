// The name filter's request and the reading of its answer, and the in-process stand-in
// that answers its default address.
#include <gtest/gtest.h>

#include <memory>

#include "engine/web/FakeClient.h"
#include "game/core/names/NameFilter.h"
#include "game/core/names/NameFilterStandIn.h"
#include "game/core/settings/Settings.h"

namespace {

using Verdict = NameFilter::Verdict;

TEST(NameFilterTest, TypedNamesMayHoldAsciiLettersDigitsSpacesAndEnyeOnly) {
    // The names are UTF-8, and the enye is the two bytes C3 B1 or C3 91. Its lead byte alone is
    // refused, and so is C3 BA, which shares that byte. The literals are split after the enye
    // because a hex escape would otherwise take the following "a" or "A" as one more digit.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"Pudding", true},
        {"Team 2", true},
        {"Pe\xC3\xB1"
         "a",
         true},
        {"PE\xC3\x91"
         "A",
         true},
        {"Jo-Jo", false},
        {"O'Neil", false},
        {"Ra\xC3\xBAl", false},
        {"<b>Leo</b>", false},
        {"Leo\n", false},
        {"\xC3", false},
        {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(NameFilter::IsAlphaNumeric(c.text), c.valid) << c.text;
}

TEST(NameFilterTest, EachCheckWaitsTenSecondsLongerUpToAMinute) {
    // Five seconds plus ten for each earlier check, held at 60: five checks give 55, and the sixth
    // would give 65 but is cut to 60.
    const double expected[] = {5, 15, 25, 35, 45, 55, 60, 60};
    for (int checks = 0; checks < 8; ++checks)
        EXPECT_EQ(NameFilter::Timeout(checks), expected[checks]) << checks;
}

TEST(NameFilterTest, OnlyAnAnswerThatPassesTheTypedNameCheckAndFitsIsAccepted) {
    // Builds a successful answer with status 200, so that these cases differ in the body alone.
    const auto ok = [](std::string body) {
        return engine::web::Response{engine::web::Outcome::Success, 200, std::move(body), {}};
    };
    // Stars and blank bodies are Censored and keep their text, although a star or a line break
    // would also fail the typed name check, so that verdict takes precedence. Other unfit bodies
    // are Failed with an empty text, and so is an HTTP error even when its body is a good name.
    const struct {
        const char* what;
        engine::web::Response response;
        Verdict verdict;
        const char* text;
    } cases[] = {
        {"a clean name", ok("Pudding"), Verdict::Accepted, "Pudding"},
        {"twelve characters, one of them two bytes",
         ok("Pe\xC3\xB1"
            "aaaaaaaaa"),
         Verdict::Accepted,
         "Pe\xC3\xB1"
         "aaaaaaaaa"},
        {"starred", ok("P*dding"), Verdict::Censored, "P*dding"},
        {"only stars", ok("***"), Verdict::Censored, "***"},
        {"empty", ok(""), Verdict::Censored, ""},
        {"blank", ok("  \n"), Verdict::Censored, "  \n"},
        {"rich text", ok("<color=red>Pudding</color>"), Verdict::Failed, ""},
        {"a line break", ok("Pudding\n"), Verdict::Failed, ""},
        {"longer than the input", ok("ThirteenChars"), Verdict::Failed, ""},
        {"HTTP error", engine::web::Response::Failure(engine::web::Outcome::HttpError, "", 500, "Pudding"),
         Verdict::Failed, ""},
        {"no connection", engine::web::Response::Failure(engine::web::Outcome::ConnectionError, "refused"),
         Verdict::Failed, ""},
    };
    for (const auto& c : cases) {
        // The limit of 12 counts characters, not bytes: the name with the enye has 12 characters
        // in 13 bytes and is accepted, while "ThirteenChars" has 13 and fails.
        const NameFilter::Answer answer = NameFilter::Read(c.response, 12);
        EXPECT_EQ(answer.verdict, c.verdict) << c.what;
        EXPECT_EQ(answer.text, c.text) << c.what;
    }
    EXPECT_EQ(NameFilter::Read(ok("ThirteenChars"), 0).verdict, Verdict::Accepted);  // 0: no limit
}

TEST(NameFilterTest, TheStandInStarsItsWordsAndPassesOtherAddressesOn) {
    auto inner = std::make_unique<engine::web::FakeClient>();
    inner->Answer("https://cdn.test/file", engine::web::FakeAnswer::Ok("file"));
    NameFilterStandIn standIn(std::move(inner));
    const std::string address = std::string(Settings::StandInNameFilter) + "/nameFilter";
    // The text arrives percent-encoded and is decoded before it is filtered, so %20 comes back as
    // a space and %C3%B1 as the enye.
    const auto named = standIn.Get(address + "?text=Mr%20JERK%20Pudding", {1024, 5});
    const auto plain = standIn.Get(address + "?text=Pe%C3%B1a", {1024, 5});
    const auto wrongPath = standIn.Get(std::string(Settings::StandInNameFilter) + "/other?text=x", {1024, 5});
    const auto noText = standIn.Get(address + "?name=x", {1024, 5});
    const auto passed = standIn.Get("https://cdn.test/file", {1024, 5});
    EXPECT_FALSE(named->IsDone());  // answered on the next poll, like a network
    standIn.Poll();
    EXPECT_EQ(named->Result().body, "Mr **** Pudding");
    EXPECT_EQ(plain->Result().body,
              "Pe\xC3\xB1"
              "a");
    EXPECT_EQ(wrongPath->Result().statusCode, 404);
    EXPECT_EQ(noText->Result().statusCode, 404);
    EXPECT_EQ(passed->Result().body, "file");
    // Words are found inside a longer run of letters, and each letter becomes one star: six and
    // four make ten.
    EXPECT_EQ(NameFilterStandIn::Filter("StupidHell"), "**********");
}

}  // namespace
