// The debug menu's other buttons: detours that come back to a new menu, the wipes that quit,
// adverts, quest steps and gift popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "DebugTest.h"
#include "engine/Engine.h"
#include "engine/device/Network.h"
#include "engine/files/Folders.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/online/AdsManager.h"
#include "game/rewards/DailyPrizes.h"
#include "kits/ads/StandInAdMediation.h"

namespace {

namespace fs = std::filesystem;

// Presses the debug menu's buttons through taps and checks what each leaves behind: files in the
// data folder, the popup in front, a request to quit or a call into the advert kit. The enciphered
// helpers use the pass phrase of the current settings, so a test can plant a stored state and read
// back what the game made of it. Where a button reports with a message, the test reads it and
// dismisses it before looking for a single menu or the quit.
class DebugActionsTest : public DebugTest {
protected:
    static fs::path DataFile(const std::string& name) {
        return engine::folders::PersistentData() / "Data" / name;
    }
    static void StoreEnciphered(const std::string& name, const std::string& plain) {
        const auto cipher = Encrypter::EncryptRijndael(plain, Settings::Current().savePassPhrase);
        // A failed assertion leaves only this helper; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(cipher && App::SaveText(name, LocalFiles::DataFolder, *cipher));
    }
    static nlohmann::json ReadEnciphered(const std::string& name) {
        const auto stored = App::LoadText(name, LocalFiles::DataFolder);
        const auto plain =
            stored ? Encrypter::DecryptRijndael(*stored, Settings::Current().savePassPhrase) : std::nullopt;
        // A missing file or a failed decryption gives a null value, and text that is not JSON a
        // discarded one, as parsing is told not to throw. Calling value() on either throws, so a
        // test cannot pass on defaults by accident.
        return plain ? nlohmann::json::parse(*plain, nullptr, false) : nlohmann::json();
    }
    // The front popup is one debug menu, alone on the stack, with the scene shown.
    void ExpectBackAtOneMenu() {
        EXPECT_NE(FrontMenu(), nullptr);
        EXPECT_EQ(PopupManager::Instance()->activePopups.size(), 1u);
        EXPECT_NE(engine::GameObject::Find("/Canvas"), nullptr);
    }
};

TEST_F(DebugActionsTest, ClearingTheAutosavesReportsAndComesBackToTheMenu) {
    ASSERT_TRUE(App::SaveText("Autosave_marivane_1.json", LocalFiles::DataFolder, "{}"));
    // The second name ends in "_Cloud": the button has to remove both forms.
    ASSERT_TRUE(App::SaveText("Autosave_marivane_2_Cloud.json", LocalFiles::DataFolder, "{}"));
    OpenMenu();
    Press("Screens/ClearAutosave");
    EXPECT_FALSE(fs::exists(DataFile("Autosave_marivane_1.json")));
    EXPECT_FALSE(fs::exists(DataFile("Autosave_marivane_2_Cloud.json")));
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Body"), "Autosaved Deleted");
    DismissMessage();
    ExpectBackAtOneMenu();
}

TEST_F(DebugActionsTest, ADailyPrizeMadeDueClearsTheLastClaimThenEndsTheGame) {
    // The last claim is not 0, so that clearing it shows, and the two claimed days prove that the
    // rest of the calendar is kept.
    StoreEnciphered(DailyPrizes::FileName.data(),
                    R"({"creationTS": 86400, "lastClaimTS": 172800, "daysClaimed": 2})");
    OpenMenu();
    Press("Rewards/DailyReward");
    const nlohmann::json calendar = ReadEnciphered(DailyPrizes::FileName.data());
    // The default of -1 tells a key that is missing from one that was set to 0.
    EXPECT_EQ(calendar.value("lastClaimTS", -1), 0);
    EXPECT_EQ(calendar.value("daysClaimed", -1), 2) << "nothing else changes";
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Body"), "Restart requied");
    // The quit must wait until the message is dismissed, so it is checked on both sides of the
    // tap.
    EXPECT_FALSE(engine::Engine::QuitRequested());
    DismissMessage();
    EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(DebugActionsTest, ADailyPrizeResetWithoutAReadableCalendarStartsANewOneDueAtOnce) {
    // The empty string stands for no file at all and has to come first: DebugReset stores a
    // calendar, so from the second round on there is a file, which the unreadable text then
    // replaces.
    for (const char* stored : {"", "not enciphered"}) {
        if (*stored) {
            ASSERT_TRUE(App::SaveText(DailyPrizes::FileName, LocalFiles::DataFolder, stored));
        }
        // Drops the calendar held in memory, so that the reset cannot work from it.
        App::DailyPrizes()->data.reset();
        App::DailyPrizes()->DebugReset();
        const nlohmann::json calendar = ReadEnciphered(DailyPrizes::FileName.data());
        EXPECT_EQ(calendar.value("lastClaimTS", -1), 0) << stored;
        EXPECT_EQ(calendar.value("days", nlohmann::json::array()).size(), 7u)
            << "the built-in calendar, " << stored;
        EXPECT_TRUE(App::DailyPrizes()->CanBeClaimed()) << stored;
    }
}

TEST_F(DebugActionsTest, DeletingTheProgressAsksThenWipesAndQuitsWithoutSavingAgain) {
    App::Game()->Save(true);
    // Without a file to begin with, the check that it is gone would prove nothing.
    ASSERT_TRUE(fs::exists(DataFile("savegame.dat")));
    App::Game()->SetGems(77);  // a change not yet saved, which a save on the way out would write
    OpenMenu();
    Press("Wipe/ResetProgress");
    ASSERT_EQ(FrontPopupName(), "PopupQuestion");
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupQuestion/Panel/Buttons/Yes"));
    engine.StepSeconds(2);
    EXPECT_TRUE(engine::Engine::QuitRequested());
    EXPECT_FALSE(fs::exists(DataFile("savegame.dat"))) << "quitting must not write the wiped game back";
}

TEST_F(DebugActionsTest, ClearingThePackageCacheEmptiesItThenQuits) {
    fs::create_directories(engine::folders::TemporaryCache() / "AssetBundleCache");
    // The stream is a temporary, so the file is written and closed by the end of this line.
    std::ofstream(engine::folders::TemporaryCache() / "AssetBundleCache" / "package") << "bytes";
    OpenMenu();
    Press("Wipe/ResetCache");
    EXPECT_FALSE(fs::exists(engine::folders::TemporaryCache() / "AssetBundleCache" / "package"));
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Body"),
              "Assets Bundles Cache Clear");
    DismissMessage();
    EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(DebugActionsTest, TheClosetOutsideTheHomeScreenAndAMissingCreationScreenLeaveTheSceneAsItWas) {
    OpenMenu();
    // The two buttons end differently here: Closet closes the menu for good, while Creation comes
    // back to a new one.
    Press("Screens/Closet");
    EXPECT_FALSE(PopupManager::ShowingPopup()) << "the menu closed and nothing opened";

    OpenMenu();
    Press("Screens/Creation");
    ExpectBackAtOneMenu();
}

TEST_F(DebugActionsTest, ReopeningShowsOneNewMenu) {
    PopupDebugNavigation* first = OpenMenu();
    Press("Rewards/Reopen");
    // The old pointer is only compared, not followed, since its menu has been closed.
    EXPECT_NE(FrontMenu(), first);
    ExpectBackAtOneMenu();
}

TEST_F(DebugActionsTest, TheAdvertButtonsReachTheKitOnceAdvertsAreSetUp) {
    // A cast to a reference throws if the kit is of another type, which ends the test before any
    // counting.
    auto& kit = dynamic_cast<kits::StandInAdMediation&>(Kits().GetAds());
    OpenMenu();
    Press("Ads/Mediation");
    EXPECT_EQ(kit.DebuggerOpenings(), 0) << "the advert set-up has not finished";
    // Set by hand in place of a finished set-up, so that the same button can be tried before and
    // after.
    App::Ads()->initialized = true;
    Press("Ads/Mediation");
    EXPECT_EQ(kit.DebuggerOpenings(), 1);
    Press("Ads/Interstitial");
    Press("Ads/Rewarded");
    EXPECT_NE(FrontMenu(), nullptr) << "no advert is ready: nothing happens";

    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    // The same button did nothing a moment ago; only the lost network makes it show a message.
    Press("Ads/Rewarded");
    EXPECT_EQ(FrontPopupName(), "PopupInfo") << "offline: the network message";
    // The reachability is set through a free function, not the fixture, so it is put back for
    // whatever runs next.
    engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
}

TEST_F(DebugActionsTest, AGiftPopupNeedsTheNameOfASeasonalGiftTemplate) {
    PopupDebugNavigation* menu = OpenMenu();
    // No name, a popup that is not a gift, and a path that climbs to another folder: each has to
    // leave the very same menu in front.
    for (const char* name : {"", "PopupInfo", "../Popups/PopupInfo"}) {
        menu->_popupsInputField->SetText(name);
        Press("Gift/TestPopup");
        EXPECT_EQ(FrontMenu(), menu) << name;
        // Looks under the popup manager itself, where a copy that was made and then turned down
        // would still hang.
        EXPECT_EQ(PopupManager::Instance()->Owner().FindChild("PopupInfo"), nullptr)
            << "no copy is left: " << name;
    }
}

}  // namespace
