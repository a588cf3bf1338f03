// The terms popup and the consent options: what each answer stores, when the launch's
// onClose runs, and that the acceptance is announced once, after it is stored, whichever
// popup took it (the terms popup being destroyed by then on the options path).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTest.h"
#include "engine/Engine.h"
#include "engine/device/WebAddress.h"
#include "engine/prefs/Preferences.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/ui/PopupOptionsTC.h"
#include "game/core/ui/PopupTC.h"

namespace {

const std::string Layer = "PopupsUI/Canvas/PopupManager/";
const std::string Terms = Layer + "PopupTC/Panel/";
const std::string Options = Layer + "PopupOptionsTC/Panel/";
const char* const OptionKeys[] = {"TC_OPTION_EMAIL", "TC_OPTION_ADS", "TC_OPTION_DATA",
                                  "TC_OPTION_DATA_POPUP", "TC_OPTION_SELLINFO"};

}  // namespace

class ConsentPopupsTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The launch has found the terms accepted and gone on; this player now has not.
        engine.StepFrames(5);
        Settle();
        ASSERT_FALSE(Manager().frontPopup);
        engine::prefs::Shared().DeleteKey("TC_ACCEPTED");
        App::termsAccepted = false;
        PopupTC::TermsAccepted.Subscribe(
            [this] { Note(App::LegalTermsAccepted() ? "heard, stored" : "heard"); });
    }

    void Note(std::string event) { events.push_back(std::move(event)); }

    // The terms popup, shown and settled, with the launch's onClose noted.
    void ShowTerms() {
        ASSERT_NE(PopupTC::Show([this] { Note("onClose"); }), nullptr);
        Settle();
    }

    void Tap(const std::string& path) {
        ASSERT_TRUE(engine.Tap(path)) << path;
        Settle();
    }

    PopupOptionsTC* FrontOptions() { return dynamic_cast<PopupOptionsTC*>(Manager().frontPopup.Get()); }

    static bool Stored(const char* key) { return engine::prefs::Shared().HasKey(key); }

    std::vector<std::string> events;
};

TEST_F(ConsentPopupsTest, AcceptStoresOnlyTheAcceptanceAndAnnouncesItOnce) {
    ShowTerms();
    Tap(Terms + "Buttons/Accept");

    EXPECT_EQ(events, (std::vector<std::string>{"heard, stored", "onClose"}));
    EXPECT_FALSE(Manager().frontPopup);
    for (const char* key : OptionKeys) EXPECT_FALSE(Stored(key)) << key;

    PopupTC::OnTCOptionsAccept();  // a second acceptance: the subscribers were cleared
    EXPECT_EQ(events.size(), 2u);

    engine::prefs::ResetShared();  // written to storage, not only to the open table
    EXPECT_EQ(engine::prefs::Shared().GetInt("TC_ACCEPTED"), 1);
}

TEST_F(ConsentPopupsTest, NeitherPopupCanBeDismissedWithoutAChoice) {
    ShowTerms();
    engine.PressBack();
    engine.TapAt({40, 40});
    Settle();
    ASSERT_NE(dynamic_cast<PopupTC*>(Manager().frontPopup.Get()), nullptr);

    Tap(Terms + "Buttons/Options");
    engine.PressBack();
    engine.TapAt({40, 40});
    Settle();
    EXPECT_NE(FrontOptions(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(ConsentPopupsTest, TheDocumentLinksOfBothPopupsOpenTheMakersPages) {
    engine::device::RecordingWebLauncher browser;
    engine::device::SetWebLauncher(browser.Launcher());
    ShowTerms();
    Tap(Terms + "Links/ReadTS");
    Tap(Terms + "Links/ReadPrivacy");
    EXPECT_NE(dynamic_cast<PopupTC*>(Manager().frontPopup.Get()), nullptr);

    // The options popup's links beside the two document switches open the pages without
    // flipping the switches.
    Tap(Terms + "Buttons/Options");
    PopupOptionsTC* options = FrontOptions();
    ASSERT_NE(options, nullptr);
    Tap(Options + "ToggleTS/Link");
    Tap(Options + "TogglePrivacy/Link");
    engine::device::SetWebLauncher({});
    EXPECT_FALSE(options->toggleTS->IsOn());
    EXPECT_FALSE(options->togglePRIVACY->IsOn());

    const std::string terms = PopupTC::TermsOfServiceAddress(), privacy = PopupTC::PrivacyPolicyAddress();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{terms, privacy, terms, privacy}));
    EXPECT_EQ(terms, "https://www.marivane.invalid/terms-of-service");
    EXPECT_EQ(privacy, "https://www.marivane.invalid/privacy-policy/");
}

// The terms popup is destroyed once it has closed for the options; continuing must still
// announce the acceptance, after the launch's onClose and after storing it.
TEST_F(ConsentPopupsTest, OptionsContinueOnlyWithBothDocumentsAcceptedThenStoresTheChoices) {
    ShowTerms();
    Tap(Terms + "Buttons/Options");
    PopupOptionsTC* options = FrontOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->popupTC) << "the terms popup is gone";
    EXPECT_TRUE(events.empty()) << "closing for the options runs no onClose";
    EXPECT_FALSE(options->toggleTS->IsOn());
    EXPECT_TRUE(options->blockedContinue->ActiveSelf());

    Tap(Options + "ToggleTS");
    EXPECT_TRUE(options->blockedContinue->ActiveSelf()) << "the privacy policy is still off";
    Tap(Options + "Buttons/ContinueSlot");                  // lands on the blocker
    options->OnPopupPanelButtonClick("continue", nullptr);  // and a direct continue is refused too
    Settle();
    EXPECT_EQ(FrontOptions(), options);
    EXPECT_FALSE(Stored("TC_ACCEPTED"));
    for (const char* key : OptionKeys) EXPECT_FALSE(Stored(key)) << key;

    Tap(Options + "TogglePrivacy");
    EXPECT_FALSE(options->blockedContinue->ActiveSelf());
    Tap(Options + "ToggleData");
    Tap(Options + "ToggleSellInfo");
    bool dataLimitedWhenAnnounced = false;  // the waiting services read the flags as they start
    PopupTC::TermsAccepted.Subscribe(
        [&] { dataLimitedWhenAnnounced = PreferenceFlags::IsSet("TC_OPTION_DATA"); });
    Tap(Options + "Buttons/ContinueSlot/Continue");
    EXPECT_TRUE(dataLimitedWhenAnnounced);

    EXPECT_EQ(events, (std::vector<std::string>{"onClose", "heard, stored"}));
    EXPECT_FALSE(Manager().frontPopup);
    EXPECT_EQ(engine::prefs::Shared().GetInt("TC_ACCEPTED"), 1);
    EXPECT_TRUE(PreferenceFlags::IsSet("TC_OPTION_DATA"));
    EXPECT_TRUE(PreferenceFlags::IsSet("TC_OPTION_DATA_POPUP"));
    EXPECT_TRUE(PreferenceFlags::IsSet("TC_OPTION_SELLINFO"));
    EXPECT_FALSE(Stored("TC_OPTION_EMAIL"));
    EXPECT_FALSE(Stored("TC_OPTION_ADS"));
}

TEST_F(ConsentPopupsTest, OptionsStartFromTheStoredChoicesAndSwitchingOffDeletesTheKeys) {
    auto& prefs = engine::prefs::Shared();
    prefs.SetInt("TC_ACCEPTED", 1);
    for (const char* key : {"TC_OPTION_EMAIL", "TC_OPTION_DATA", "TC_OPTION_DATA_POPUP"})
        prefs.SetInt(key, 1);
    PopupOptionsTC* options = PopupOptionsTC::Show([this] { Note("onClose"); }, nullptr);
    ASSERT_NE(options, nullptr);
    Settle();
    EXPECT_TRUE(options->toggleTS->IsOn());
    EXPECT_TRUE(options->togglePRIVACY->IsOn());
    EXPECT_TRUE(options->toggleEMAIL->IsOn());
    EXPECT_TRUE(options->toggleDATA->IsOn());
    EXPECT_FALSE(options->toggleADS->IsOn());
    EXPECT_FALSE(options->blockedContinue->ActiveSelf());

    Tap(Options + "ToggleData");
    Tap(Options + "Buttons/ContinueSlot/Continue");

    EXPECT_EQ(events, (std::vector<std::string>{"onClose", "heard, stored"}));
    EXPECT_TRUE(PreferenceFlags::IsSet("TC_OPTION_EMAIL"));
    EXPECT_FALSE(Stored("TC_OPTION_DATA"));
    EXPECT_FALSE(Stored("TC_OPTION_DATA_POPUP"));
}

TEST_F(ConsentPopupsTest, QuitEndsTheApplicationWithoutAccepting) {
    ShowTerms();
    Tap(Terms + "Buttons/Options");
    Tap(Options + "Buttons/Quit");
    EXPECT_TRUE(engine::Engine::QuitRequested());
    EXPECT_FALSE(Stored("TC_ACCEPTED"));
    EXPECT_TRUE(events.empty());
}
