// The makers' console of the backend stand-in: the remote values a player on this machine
// meets, and the welcome message of a new account, through a whole launch.
#include <gtest/gtest.h>

#include "core/launch/LaunchTest.h"
#include "game/core/content/LibraryData.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/online/FirebaseManager.h"
#include "game/rewards/Inbox.h"
#include "game/startup/MakersConsole.h"
#include "kits/internal/JsonFiles.h"

namespace {

class MakersConsoleTest : public gametest::LaunchTest {
protected:
    kits::StandInBackend& Backend() { return Kits().GetBackend(); }
    // Stores the acceptance in the preferences before launch, since the tests tap nothing on the
    // way to the story.
    void AcceptTerms() { engine::prefs::Shared().SetInt("TC_ACCEPTED", 1); }
};

TEST_F(MakersConsoleTest, ASettingOnTheConsoleSendsANewPlayerIntoTheBookItNames) {
    // The remote value is itself a JSON text under the single key "config", with the book's key
    // nested inside it. It is set before StartIn so that the launch already meets it.
    Backend().GetRemoteConfig().SetServerValue("config", R"({"Misc":{"defaultBook":"marivane_2"}})");
    AcceptTerms();
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookKey, "marivane_2");
    const auto book = App::Library()->GetBook("marivane_2");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetName(), "Winter Lodge");
}

TEST_F(MakersConsoleTest, SampleValuesAreWrittenOnceAndANewAccountFindsItsWelcomeMessage) {
    MakersConsole::Prepare(Backend());
    const auto values = kits::detail::ReadJsonFile(Backend().GetRemoteConfig().ServerFile());
    ASSERT_TRUE(values);
    for (const char* key :
         {"specialOffer", "seasonalGift", "homeRewardedAd", "dailyPrizes", "banners", "closet"})
        EXPECT_TRUE(values->contains(key)) << key;
    // Replaces one sample with "{}" so that a second write would show: WriteSampleRemoteValues
    // must return false once values exist and leave the edit as it is.
    Backend().GetRemoteConfig().SetServerValue("banners", "{}");  // the makers' own edit
    EXPECT_FALSE(MakersConsole::WriteSampleRemoteValues(Backend()));
    EXPECT_EQ((*kits::detail::ReadJsonFile(Backend().GetRemoteConfig().ServerFile()))["banners"], "{}");

    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    // The inbox on the backend is stored under the player's id, so the test waits for an id before
    // it opens the library and looks for the message.
    ASSERT_TRUE(StepUntil([] { return !FirebaseManager::PlayerId().empty(); }));
    StartIn("2_MyLibrary");
    ASSERT_TRUE(StepUntil([] { return !App::GetInbox()->GetData().empty(); }));
    const auto messages = App::GetInbox()->GetData();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].uid, "welcome");
    ASSERT_EQ(messages[0].rewards.size(), 1u);
    EXPECT_EQ(messages[0].rewards[0].key, "gems");
    // The message must also leave the backend, where its entry becomes null, or it could be
    // delivered again. That may happen some frames after the message shows up in the game's inbox,
    // so the test steps until it does.
    ASSERT_TRUE(StepUntil([this] {
        return Backend().GetDatabase().AdminGet("inbox/" + FirebaseManager::PlayerId()).is_null();
    }));
}

}  // namespace
