/*
 * Puts the episode stage through plays that cannot start, break off midway or are replaced by a
 * downloaded script, and compares the message shown, the lines played and the addresses requested.
 * A download asks for a config first and then for the script that the config points to. When
 * either step fails, the running episode stays as it is until the message is closed, and then the
 * built-in script starts from its beginning. A play that fails outside a download leads back to
 * the library instead. The last test compiles script text directly, without a stage.
 */
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "dialogue/runtime/Runner.h"
#include "engine/prefs/Preferences.h"

namespace {

using gametest::EpisodeTest;
using Lines = std::vector<std::string>;

class EpisodeFailureTest : public EpisodeTest {
protected:
    std::string MessageBody() { return Message() && Message()->body ? Message()->body->text : "<none>"; }
    // Presses the button, gives the message two frames to act, then lets the story play on. What
    // follows may be a new episode or the way home, so tests set chooseOption before calling this.
    void CloseMessage() {
        ASSERT_NE(Message(), nullptr);
        Message()->OnPopupPanelButtonClick("ok", nullptr);
        engine.StepFrames(2);
        PlayOn();
    }
    // The test episode, waiting at its options: its first two lines.
    static Lines TestEpisodeStart() {
        return {"Zoe: Welcome to the villa, Gloria!", "me_happy: I can't wait to meet everyone."};
    }
};

TEST_F(EpisodeFailureTest, AnEpisodeThatCannotBePlayedIsNotBookedAndGoesHome) {
    // The first two cases name a book or episode that cannot be found and never start; the other
    // two play one line and fail on the next command, so "never" must not appear among the lines.
    const struct {
        const char* what;
        int book, episode;
        const char* script;  // downloaded over the test episode when set
    } cases[] = {
        {"no book", 7, 1, nullptr},
        {"no script", 1, 9, nullptr},
        {"a runtime error", 1, 0, "title: S01_E000\n---\nfirst\n<<set $x to nowhere(1)>>\nnever\n===\n"},
        {"a push to a missing node", 1, 0,
         "title: S01_E000\n---\nfirst\n<<pushNetwork Nowhere>>\nnever\n===\n"},
    };
    for (const auto& c : cases) {
        // The value 1 is a marker: if a failed play were booked as progress, the check after the
        // message would find another number.
        Save().SetPlayingEpisode(1);
        // The log grows over all cases, so only names after this position are searched for
        // episode_completed.
        const size_t events = EventNames().size();
        if (c.script) {
            PlayDownloaded(c.script);
            EXPECT_EQ(lines, Lines{"first"}) << c.what;
        } else {
            lines.clear();
            NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(c.book, c.episode);
            StartIn("MV_Narrative");
            engine.StepFrames(3);
        }
        ASSERT_NE(Message(), nullptr) << c.what;
        EXPECT_EQ(MessageBody(), App::T("process_error")) << c.what;
        // A second passes so that a delayed booking or scene change would show before the checks;
        // leaving the stage has to wait for the message to close.
        engine.StepSeconds(1);
        EXPECT_EQ(Save().PlayingEpisode(), 1) << c.what;
        const auto names = EventNames();
        EXPECT_EQ(std::count(names.begin() + events, names.end(), "episode_completed"), 0) << c.what;
        EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Seen_Episodes_Count"), 0) << c.what;
        EXPECT_EQ(Scene(), "MV_Narrative") << c.what;  // until the message is closed
        CloseMessage();
        engine.StepSeconds(3);
        EXPECT_EQ(Scene(), "2_MyLibrary") << c.what;
    }
}

TEST_F(EpisodeFailureTest, ADownloadedScriptThatFailsShowsWhyThenPlaysTheBuiltInScriptAnew) {
    // This script is valid, so the cases that use it unchanged can fail only because of their
    // config.
    const std::string script = "title: S01_E000\n---\ndownloaded\n===\n";
    // Anything but a lower-case "ok" with data shows the service's own result as the message,
    // hence "denied", "OK" and even "ok" when data is missing. Without a result, or with data that
    // cannot be turned into a playable script, the fixed parsing error appears.
    const struct {
        const char* what;
        std::string config, answer;
        const char* error;
    } cases[] = {
        {"an empty config", "{}", Answer(script), "Config is invalid. Loading inbuild script."},
        {"an empty url", R"({"url": ""})", Answer(script), "Config is invalid. Loading inbuild script."},
        {"a config that is not an object", R"(["scripts.test"])", Answer(script),
         "Config is invalid. Loading inbuild script."},
        {"a refusal", R"({"url": "scripts.test:8080"})", R"({"result": "denied"})", "denied"},
        {"ok in capitals", R"({"url": "scripts.test:8080"})",
         R"({"result": "OK", "data": ")" + Encipher(script) + "\"}", "OK"},
        {"ok without data", R"({"url": "scripts.test:8080"})", R"({"result": "ok"})", "ok"},
        {"no result, no data", R"({"url": "scripts.test:8080"})", "{}",
         "Error parsing script. Loading inbuild script."},
        {"data that is not Base64", R"({"url": "scripts.test:8080"})",
         R"({"result": "ok", "data": "title: S"})", "Error parsing script. Loading inbuild script."},
        {"a script that does not compile", R"({"url": "scripts.test:8080"})",
         Answer("title: S01_E000\n---\n<<if $x>>\n===\n"), "Error parsing script. Loading inbuild script."},
        {"a script without the start node", R"({"url": "scripts.test:8080"})",
         Answer("title: Other\n---\nx\n===\n"), "Error parsing script. Loading inbuild script."},
    };
    for (const auto& c : cases) {
        Download(c.answer, c.config);
        EXPECT_EQ(MessageBody(), c.error) << c.what;
        EXPECT_TRUE(lines.empty()) << c.what;
        // The running episode is untouched until the message closes.
        EXPECT_EQ(Canvas()->GetScriptRunner()->CurrentNodeName(), "S01_E000") << c.what;
        EXPECT_FALSE(Canvas()->narrativeCloud) << c.what;
        // Closing the message restarts the built-in script at once, so the answer that holds it at
        // its options must be in place first.
        chooseOption = [](const auto&) { return -1; };
        CloseMessage();
        EXPECT_EQ(lines, TestEpisodeStart()) << c.what;  // played anew, not refused as a second copy
        EXPECT_EQ(Canvas()->GetScriptRunner()->CurrentNodeName(), "S01_E000") << c.what;
    }
}

TEST_F(EpisodeFailureTest, TheServiceTokenGoesOnlyOverHttpsToTheConfiguredHost) {
    const struct {
        const char* what;
        std::string config, service;
    } cases[] = {
        {"another host", R"({"url": "elsewhere.test"})", "https://scripts.test:8080"},
        {"the host over http", R"({"url": "http://scripts.test:8080"})", "https://scripts.test:8080"},
        {"a service configured on http", R"({"url": "scripts.test:8080"})", "http://scripts.test:8080"},
    };
    // The token is searched for in each requested address, not just the last, because the config
    // request goes out before the host is judged.
    const std::string token = Settings::Current().scriptToken;
    for (const auto& c : cases) {
        UseScriptService(c.service);
        Download(Answer("title: S01_E000\n---\ndownloaded\n===\n"), c.config);
        for (const auto& url : web->Requested()) EXPECT_EQ(url.find(token), std::string::npos) << c.what;
        EXPECT_EQ(MessageBody(), "Config is invalid. Loading inbuild script.") << c.what;
        CloseMessage();
    }
    // Host names are compared without regard to case, so "Scripts.test:8080" matches the
    // configured service and the script request goes out.
    UseScriptService("https://scripts.test:8080");
    Download(Answer("title: S01_E000\n---\ndownloaded\n===\n"), R"({"url": "https://Scripts.test:8080"})");
    EXPECT_EQ(Message(), nullptr) << "the configured host, named in any case, with or without its scheme";
    EXPECT_EQ(web->Requested().back(), ScriptAddress());
}

TEST_F(EpisodeFailureTest, AScriptThatClashesWithTheBooksModulesLeavesTheRunningEpisodeAlone) {
    // Villa_Tour already exists in the book's modules, so the script is refused although it has a
    // proper start node, and the message names the clashing node.
    Download(Answer("title: S01_E000\n---\nmine\n===\ntitle: Villa_Tour\n---\nclash\n===\n"));
    EXPECT_NE(MessageBody().find("Villa_Tour"), std::string::npos) << MessageBody();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Canvas()->GetScriptRunner()->CurrentNodeName(), "S01_E000");
}

TEST_F(EpisodeFailureTest, ADownloadedScriptAsksTheServiceTwiceAndPlaysWithTheModules) {
    // The push to Villa_Tour works only if the downloaded script is joined with the book's
    // modules. It adds two lines to "downloaded", and the delay then keeps the episode from
    // ending.
    Download(Answer("title: S01_E000\n---\ndownloaded\n<<pushNetwork Villa_Tour>>\n<<delayMS 100000>>\n==="));
    EXPECT_EQ(Message(), nullptr);
    ASSERT_EQ(web->Requested().size(), 2u);
    EXPECT_TRUE(web->Requested()[0].starts_with(std::string(kConfigAddress) + "?r=")) << web->Requested()[0];
    EXPECT_EQ(web->Requested()[1], ScriptAddress());
    EXPECT_TRUE(Canvas()->narrativeCloud);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "downloaded");
}

TEST_F(EpisodeFailureTest, AConfigRequestThatTimesOutShowsTheRequestsError) {
    // The config address never answers, so only the request's own time limit can end the wait: no
    // message after 9 s, one by 10.5 s.
    web->Answer(kConfigAddress, engine::web::FakeAnswer::Never());
    chooseOption = [](const auto&) { return -1; };
    Play(0);
    Canvas()->DownloadScript();
    engine.StepSeconds(9);
    EXPECT_EQ(Message(), nullptr);
    engine.StepSeconds(1.5);
    ASSERT_NE(Message(), nullptr);
    EXPECT_NE(MessageBody(), "");
}

// Double quotes become two single quotes in the table, in spoken lines and options alike. The
// sample has three rows, since the command adds none. A script without any text compiles but has
// no table, whereas one that does not compile gives no asset at all.
TEST(LoadRawScriptTest, TheTableQuotesAsTheScriptServiceExpects) {
    const auto asset = NarrativeCanvas::LoadRawScript(
        "title: S01_E000\n---\nAnn: She said \"go\"\n<<pushNetwork X>>\n-> Say \"hi\"\n    ok\n===\n");
    ASSERT_TRUE(asset && asset->baseStringTable);
    ASSERT_EQ(asset->baseStringTable->Size(), 3u);
    EXPECT_EQ((*asset->baseStringTable)[0].text, "Ann: She said ''go''");
    EXPECT_EQ((*asset->baseStringTable)[1].text, "Say ''hi''");
    const auto empty = NarrativeCanvas::LoadRawScript("title: S01_E000\n---\n<<exit>>\n===\n");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->baseStringTable);
    EXPECT_FALSE(NarrativeCanvas::LoadRawScript("title: S01_E000\n---\n<<if $x>>\n===\n"));
}

}  // namespace
