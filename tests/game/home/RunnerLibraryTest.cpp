// The home runner's play flow on a launched game over the build's own content storage:
// tickets and the store, the release check, the content a book event waits for, the way
// back from an episode through an interstitial, and the characters of a book.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/launch/LaunchTest.h"
#include "engine/prefs/Preferences.h"
#include "engine/web/FakeClient.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVars.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/AdsManager.h"
#include "game/rewards/store/PopupStore.h"
#include "kits/ads/StandInAdMediation.h"
#include "support/StoreFixture.h"

namespace {

using Names = std::vector<std::string>;

// A returning player of the sample book on the home screen: the launch brought the
// catalogue and marivane_1's package, not marivane_2's.
class RunnerLibraryTest : public gametest::LaunchTest {
protected:
    // Accepts the terms beforehand, and the launch then leads straight into the first episode.
    // From there the test goes home with a player name set.
    void SetUp() override {
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
        StartIn("1_Launch");
        ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
        Save().PlayerNameSet("marivane_1", "Robin");
        GoHome();
        // Subscribed only after the first visit home, so the list starts empty and the counts hold
        // just the loads a test causes.
        engine::SceneManager::SceneLoaded().Subscribe(
            [this](const std::string& scene) { loads.push_back(scene); });
    }

    void GoHome() {
        StartIn("2_MyLibrary");
        engine.StepSeconds(3);  // whatever curtain was up
        ASSERT_TRUE(RunnerLibrary::GetInstance());
    }
    RunnerLibrary& Runner() { return *RunnerLibrary::GetInstance(); }
    Game& Save() { return *App::Game(); }
    // A reference into the live catalogue: a test can change the released or current episode, and
    // the runner sees the change.
    LibraryData::Book& Book(const char* key) { return *App::Library()->GetBook(key); }
    int Loads(const std::string& scene) const {
        return static_cast<int>(std::count(loads.begin(), loads.end(), scene));
    }
    bool OpensEpisode() {
        return StepUntil([] { return InScene("MV_Narrative"); });
    }

    // The save game as the file holds it.
    Game& ReadBack() { return *engine::GameObject::Create("ReadBack")->AddComponent<Game>(); }
    // Null when there is no popup manager, when nothing is in front, or when the popup in front is
    // of another type. Tests use it both to wait for a message and to read it.
    static PopupInfo* Message() {
        auto* manager = PopupManager::Instance();
        return manager ? dynamic_cast<PopupInfo*>(manager->frontPopup.Get()) : nullptr;
    }

    std::vector<std::string> loads;
};

TEST_F(RunnerLibraryTest, ALockedEpisodeCostsOneTicketAndOpensOnce) {
    // The counts below rest on this start: two tickets, and only episode 1 unlocked.
    ASSERT_EQ(Save().Tickets(), 2);
    ASSERT_EQ(Save().TicketEpisodesGet("marivane_1"), 1);
    Save().SetFTUE_Landmark(18);
    Runner().OnGameEvent("continueBook", "marivane_1", "2");
    ASSERT_TRUE(OpensEpisode());
    // One more second after the episode has opened, so that a second load would still be counted.
    engine.StepSeconds(1);
    EXPECT_EQ(Loads("MV_Narrative"), 1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookKey, "marivane_1");
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 2);
    EXPECT_EQ(Book("marivane_1").currentEpisode, 2) << "the episode's end books the episode played";

    Game& saved = ReadBack();
    // Read from the file: 2 - 1 = 1 ticket, and the unlocked episodes have moved from 1 to 2.
    EXPECT_EQ(saved.Tickets(), 1);
    EXPECT_EQ(saved.TicketEpisodesGet("marivane_1"), 2);
    EXPECT_EQ(saved.BookLast(), "marivane_1");
    EXPECT_GE(Save().FTUE_Landmark(), 19) << "step 19 reported (the episode reports the next ones)";
}

TEST_F(RunnerLibraryTest, UnlockedEpisodesCostNothing) {
    Save().TicketEpisodesSet("marivane_1", 3);
    // The lowest and the highest unlocked episode. The parameters are set within the event itself,
    // so they can be read without stepping the engine.
    for (const char* episode : {"1", "3"}) {
        Runner().OnGameEvent("continueBook", "marivane_1", episode);
        EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, std::stoi(episode));
    }
    EXPECT_EQ(Save().Tickets(), 2);
}

TEST_F(RunnerLibraryTest, WithoutATicketTheStoreOpensAndItsClosingRetriesTheUnlock) {
    // Takes away both tickets the player starts with.
    Save().TicketsAdd(-2, "test");
    Save().SetFTUE_Landmark(18);
    Runner().OnGameEvent("continueBook", "marivane_1", "2");
    ASSERT_TRUE(gametest::StoreShowing());
    gametest::CloseStore(engine);  // nothing bought
    engine.StepSeconds(1);
    // Closing the store without a purchase drops the request: nothing opens and nothing is
    // unlocked.
    EXPECT_EQ(Loads("MV_Narrative"), 0);
    EXPECT_EQ(Save().TicketEpisodesGet("marivane_1"), 1);

    Runner().OnGameEvent("continueBook", "marivane_1", "2");
    ASSERT_TRUE(gametest::StoreShowing());
    // The ticket comes while the store is open. On closing, the runner tries again by itself, with
    // no second event from the player.
    Save().TicketsAdd(1, "IAP_test");
    gametest::CloseStore(engine);
    ASSERT_TRUE(OpensEpisode());
    EXPECT_EQ(Loads("MV_Narrative"), 1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 2);
    Game& saved = ReadBack();
    // The new ticket went into the unlock: 0 + 1 - 1 = 0.
    EXPECT_EQ(saved.Tickets(), 0);
    EXPECT_EQ(saved.TicketEpisodesGet("marivane_1"), 2);
    EXPECT_EQ(Save().FTUE_Landmark(), 18) << "no first-time step after the store";
}

TEST_F(RunnerLibraryTest, TheUnlimitedWindowTakesNoTicketButStillUnlocks) {
    // The window ends an hour from now, counted in seconds on the game's network time.
    Save().SetInfiniteTicketsTS(NetworkTime::NowTS() + 3600);
    Runner().OnGameEvent("continueBook", "marivane_1", "4");
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 4);
    EXPECT_EQ(Save().Tickets(), 2);
    // The unlock moves from 1 straight to 4, so these episodes stay open once the window has
    // ended.
    EXPECT_EQ(Save().TicketEpisodesGet("marivane_1"), 4);
}

TEST_F(RunnerLibraryTest, AnEpisodeBeyondTheReleasedOnesIsRefusedAndOddNumbersPlayEpisodeOne) {
    Runner().OnGameEvent("continueBook", "marivane_1", "5");  // 4 are released
    ASSERT_TRUE(Message());
    EXPECT_EQ(Message()->title->text, "Episode 5");
    EXPECT_EQ(Message()->body->text, App::T("episodeUnreleased"));
    // A refused episode leaves the player's parameters as they were.
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1) << "still the launch's";

    // Zero, a negative number, an empty text, a word and no text at all: none is an episode
    // number, and none may throw or be refused.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("0"), std::optional<std::string>("-3"), std::optional<std::string>(""),
          std::optional<std::string>("abc"), std::optional<std::string>()}) {
        NarrativeCanvas::CleanInstance();
        Runner().OnGameEvent("continueBook", "marivane_1", text);
        EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1) << text.value_or("(none)");
    }
    // Neither the refusal nor the fallback to episode 1 costs a ticket.
    EXPECT_EQ(Save().Tickets(), 2);
}

TEST_F(RunnerLibraryTest, ABookWithNoReleasedEpisodeStartsNone) {
    // With nothing released, even episode 1 lies beyond the end. The check comes before the
    // download, so the missing package is not fetched either.
    Book("marivane_2").episodes = 0;
    Runner().OnGameEvent("playNewBookGeneric", "marivane_2");
    ASSERT_TRUE(Message());
    EXPECT_EQ(Message()->title->text, "Episode 1");
    EXPECT_FALSE(Runner().pendingBookDownload) << "nothing downloads either";
}

TEST_F(RunnerLibraryTest, ANewBooksContentDownloadsThenItsFirstEpisodeOpens) {
    std::vector<std::string> shown;
    // Gathers the lines as the episode shows them. It is set before the event so that the very
    // first line is caught.
    NarrativeCanvas::testHooks.onLine = [&shown](const std::string& text) { shown.push_back(text); };
    Runner().OnGameEvent("playNewBookGeneric", "marivane_2");
    // The launch did not bring this book's package, so the event is kept until the download is
    // done.
    ASSERT_TRUE(Runner().pendingBookDownload);
    ASSERT_TRUE(OpensEpisode());
    // The package is asked for once, although the event runs again after the download.
    EXPECT_EQ(Asked("/game/marivane_2"), 1);
    EXPECT_FALSE(Book("marivane_2").CheckRequireDownload());
    EXPECT_EQ(App::Book(), "marivane_2");
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookKey, "marivane_2");
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1);
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }));
    // The first line on screen proves that the episode plays from the downloaded book and not from
    // the one of the launch.
    EXPECT_EQ(shown[0], "Snow falls softly on the roof of the mountain lodge as your car pulls up.");
}

TEST_F(RunnerLibraryTest, AFailedDownloadTellsThePlayerAndALaterPassReplaysNothing) {
    // Replaces the web after the launch, so only the download started below fails.
    engine::web::InstallShared(std::make_unique<engine::web::FakeClient>());  // nothing answers
    Runner().OnGameEvent("playNewBookGeneric", "marivane_2");
    ASSERT_TRUE(StepUntil([] { return Message() != nullptr; }));
    EXPECT_EQ(Message()->title->text, App::T("networkError"));
    EXPECT_EQ(Message()->body->text, App::T("unableToConnect"));
    engine.StepSeconds(0.5);
    EXPECT_FALSE(App::IsLoading());
    // The failed event is forgotten, not kept for a retry.
    EXPECT_FALSE(Runner().pendingBookDownload);

    // The web answers again, and a full pass now succeeds. Had the event been kept, this pass
    // would open an episode the player no longer expects.
    UseRecordingWeb();
    ASSERT_TRUE(DownloadManager::Instance && DownloadManager::Instance->Open(&Runner(), true));
    ASSERT_TRUE(StepUntil([] { return !DownloadManager::Instance->isProcessing; }));
    engine.StepSeconds(1);
    EXPECT_EQ(Loads("MV_Narrative"), 0);
    EXPECT_TRUE(InScene("2_MyLibrary"));
}

// Calls the end of a pass directly, first failed and then successful. The failure drops the
// waiting book event and shows the message but keeps the wish to reload. The success reloads home
// once and opens no episode.
TEST_F(RunnerLibraryTest, ANewContentPassReloadsHomeOnlyOnceItSucceeds) {
    Runner().waitingNewBundles = true;
    Runner().pendingBookDownload.emplace("continueBook", "marivane_1", "1");
    Runner().OnFinishDownload(DownloadManager::Error::UnableToDownload);
    EXPECT_TRUE(Runner().waitingNewBundles) << "a failed pass leaves it for the next one";
    EXPECT_FALSE(Runner().pendingBookDownload);
    ASSERT_TRUE(Message());
    Runner().OnFinishDownload(DownloadManager::Error::None);
    EXPECT_FALSE(Runner().waitingNewBundles);
    ASSERT_TRUE(StepUntil([this] { return Loads("2_MyLibrary") == 1; }));
    EXPECT_EQ(Loads("MV_Narrative"), 0);
}

TEST_F(RunnerLibraryTest, WithoutADownloaderABookWithoutContentShowsTheNetworkMessage) {
    // Without a downloader no pass could ever finish, so the event must not be left waiting.
    engine::Destroy(&DownloadManager::Instance->Owner());
    Runner().OnGameEvent("openCloset", "marivane_2");
    ASSERT_TRUE(Message());
    EXPECT_EQ(Message()->title->text, App::T("networkError"));
    EXPECT_FALSE(Runner().pendingBookDownload);
}

TEST_F(RunnerLibraryTest, OnlyTheWardrobeTheCastAndTheResetKeepTheOverlayWhileTheirBookDownloads) {
    struct Case {
        const char* event;
        bool waits;
        bool overlay;
    };
    // marivane_2 has no content yet, so each of the first five events has to wait. The preview
    // opens without the content and waits for nothing.
    for (const Case& c : {Case{"openCloset", true, true}, Case{"openCharacters", true, true},
                          Case{"resetBook", true, true}, Case{"continueBook", true, false},
                          Case{"playNewBookGeneric", true, false}, Case{"openPreview", false, false}}) {
        // The overlay is put up before each event, so the check tells whether the event keeps it
        // or takes it down.
        App::ShowLoading(true);
        Runner().OnGameEvent(c.event, "marivane_2");
        EXPECT_EQ(Runner().pendingBookDownload.has_value(), c.waits) << c.event;
        // Stops the download before it gets going, so that neither its result nor its own use of
        // the overlay disturbs the case.
        Runner().StopAllRoutines();  // no pass
        engine.StepSeconds(0.2);
        EXPECT_EQ(App::IsLoading(), c.overlay) << c.event;
    }
    Runner().OnGameEvent("unknown", "marivane_2");
    EXPECT_FALSE(Runner().pendingBookDownload) << "every event clears the waiting one";
}

TEST_F(RunnerLibraryTest, TheResetStoresTheCurrentBookAsTheLastOne) {
    App::SetBook("marivane_2");
    // The event names the other book on purpose: the one stored is the current book, not the one
    // in the event.
    Runner().OnGameEvent("resetBook", "marivane_1");
    EXPECT_EQ(Save().BookLast(), "marivane_2");
}

TEST_F(RunnerLibraryTest, APassFetchesTheBasePackagesAndThoseOfTheWaitingBook) {
    // With no book waiting, a book's package is left for later.
    EXPECT_FALSE(Runner().IsPackageNeededNow("game/marivane_1"));
    // The capital letter shows that case is ignored in the waiting key, as the table shows it for
    // package names.
    Runner().pendingBookDownload.emplace("continueBook", "Marivane_1", "2");
    struct Case {
        const char* package;
        bool needed;
    };
    // The library, the popups and the banners are needed in any pass. A book's package is needed
    // when its name begins with that of the waiting book, so marivane_10 comes along with
    // marivane_1. A name without the "game/" folder does not match.
    for (const Case& c : {Case{"GAME/Library", true}, Case{"game/popups", true}, Case{"game/banners", true},
                          Case{"game/marivane_1", true}, Case{"Game/Marivane_10", true},
                          Case{"game/marivane_2", false}, Case{"marivane_1", false}, Case{"", false}}) {
        EXPECT_EQ(Runner().IsPackageNeededNow(c.package), c.needed) << c.package;
    }
}

TEST_F(RunnerLibraryTest, BackFromAnEpisodeRemembersTheBookWhileAFurtherEpisodeIsOut) {
    struct Case {
        int bookId;
        int currentEpisode;
        std::optional<std::string> remembered;
    };
    // Four episodes are out. After episode 3 there is one more to play, so the book is remembered;
    // after episode 4 there is none. No book has the id 7. The cases run in this order so that the
    // second must also clear what the first had set.
    for (const Case& c : {Case{1, 3, "marivane_1"}, Case{1, 4, std::nullopt}, Case{7, 1, std::nullopt}}) {
        Book("marivane_1").currentEpisode = c.currentEpisode;
        RunnerLibrary::Open(c.bookId);
        EXPECT_EQ(RunnerLibrary::s_openBookKey, c.remembered) << c.bookId << " " << c.currentEpisode;
    }
    // This way home takes the book's key itself and remembers it.
    RunnerLibrary::OpenNoAds("marivane_2", false);
    EXPECT_EQ(RunnerLibrary::s_openBookKey, "marivane_2");
}

TEST_F(RunnerLibraryTest, WithAnInterstitialReadyHomeComesAfterItsDismissalWithOneHandler) {
    auto& kit = dynamic_cast<kits::StandInAdMediation&>(Kits().GetAds());
    AdsManager& ads = *App::Ads();
    ASSERT_TRUE(ads.initialized);
    // Two endings in a row: a handler left over from the first would be counted at the second and
    // load home twice.
    for (int ending = 1; ending <= 2; ++ending) {
        kit.Load(Settings::Current().adsInterstitialUnit);
        ASSERT_TRUE(StepUntil([&] { return ads.IsInterstitialReady(); }));
        // Taken before the call, so that each round checks its own single load.
        const int homeLoads = Loads("2_MyLibrary");
        RunnerLibrary::Open(1);
        EXPECT_EQ(ads.OnInterstitialDismiss.Count(), 1u) << ending;
        engine.StepFrame();
        // The curtain and the home scene wait for the advert's dismissal.
        EXPECT_FALSE(ScreenLoader::IsOpen()) << "the advert first, ending " << ending;
        ASSERT_TRUE(StepUntil([&] { return Loads("2_MyLibrary") > homeLoads; })) << ending;
        // The handler removes itself once it has run.
        EXPECT_TRUE(ads.OnInterstitialDismiss.Empty());
        EXPECT_EQ(Loads("2_MyLibrary"), homeLoads + 1);
        // The next round expects the curtain to be down, so this one's has to be gone first.
        ASSERT_TRUE(StepUntil([] { return !ScreenLoader::IsOpen(); }));
    }
}

TEST_F(RunnerLibraryTest, WithoutAnInterstitialHomeComesAtOnce) {
    // No advert was loaded, so the curtain is up within the call and no handler is left waiting
    // for a dismissal.
    RunnerLibrary::Open(1);
    EXPECT_TRUE(ScreenLoader::IsOpen());
    EXPECT_TRUE(App::Ads()->OnInterstitialDismiss.Empty());
}

TEST_F(RunnerLibraryTest, TheCharactersOfABookAreTheMembersMetWithTheirCardThenTheRestOfTheCast) {
    // Playing episode 2 means that episode 1 is finished, so the card stored for episode 1 counts.
    Save().PlayingEpisodeSet("marivane_1", 2);
    App::GetNarrativeVars()->SetEpisodeVar(1, 1, "$s01001_anna_card", "anna;Single;Lifeguard");
    Runner().CalculateCharacterCards("marivane_1");
    const LibraryCharacterCards cards = Runner().GetCharacterCards("marivane_1");
    Names keys;
    for (const auto& [key, card] : cards) keys.push_back(key);
    EXPECT_EQ(keys, (Names{"anna", "leo", "maya", "sam", "zoe"}));
    ASSERT_TRUE(cards[0].second);
    EXPECT_EQ(cards[0].second->card.GetLine(1), "Lifeguard");
    ASSERT_TRUE(cards[0].second->narrativeInfo);
    EXPECT_EQ(cards[0].second->narrativeInfo->definition->name, "anna");
    // Members not met yet are listed too, with an empty card, so callers must test the card before
    // using it.
    for (std::size_t i = 1; i < cards.size(); ++i) EXPECT_FALSE(cards[i].second) << keys[i];
    EXPECT_TRUE(Runner().GetCharacterCards("marivane_2").empty()) << "not built";
}

TEST_F(RunnerLibraryTest, TheAutosaveOfThePlayingEpisodeAddsItsCardsAndABookIsBuiltOnce) {
    Save().PlayingEpisodeSet("marivane_1", 2);
    NarrativeCanvas::RuntimeSave autosave;
    autosave.bookKey = "marivane_1";
    // The same episode as the one being played. Only then do the autosave's cards count.
    autosave.episodeID = 2;
    autosave.VM.resize(2);
    // One name is written with a capital and the other without. Both have to find their member, so
    // the key comes out as "zoe".
    autosave.Cards = Names{"Zoe;Host", "leo;Taken"};
    ASSERT_TRUE(LocalFiles::Write("Autosave_marivane_1.json", autosave.GetJSON()));
    Runner().CalculateCharacterCards("marivane_1");
    Names met;
    for (const auto& [key, card] : Runner().GetCharacterCards("marivane_1"))
        if (card) met.push_back(key);
    EXPECT_EQ(met, (Names{"leo", "zoe"}));

    autosave.episodeID = 1;  // another episode's: no cards, and the book is not built again anyway
    ASSERT_TRUE(LocalFiles::Write("Autosave_marivane_1.json", autosave.GetJSON()));
    Runner().CalculateCharacterCards("marivane_1");
    // The book was built before, so this call leaves the five entries as they are.
    EXPECT_EQ(Runner().GetCharacterCards("marivane_1").size(), 5u);
    // Drops what was built, which forces a new build. The autosave now belongs to episode 1 while
    // episode 2 is being played, so no card is left.
    Runner().characterCards.reset();
    Runner().CalculateCharacterCards("marivane_1");
    for (const auto& [key, card] : Runner().GetCharacterCards("marivane_1")) EXPECT_FALSE(card) << key;
}

TEST_F(RunnerLibraryTest, AMemberWrittenWithACapitalAndMetIsListedOnce) {
    Save().PlayingEpisodeSet("marivane_2", 2);
    App::GetNarrativeVars()->SetEpisodeVar(2, 1, "$s02001_nina_card", "nina;Host");
    Runner().CalculateCharacterCards("marivane_2");
    Names keys;
    for (const auto& [key, card] : Runner().GetCharacterCards("marivane_2")) keys.push_back(key);
    // The member met comes first and only once, under the lower-case key. The others follow in an
    // order that is not alphabetical: theo before kai.
    EXPECT_EQ(keys, (Names{"nina", "theo", "kai"}));  // the data file writes "Nina"
}

TEST_F(RunnerLibraryTest, TapsAndNotificationsAreAllHandled) {
    // Unknown names, and an empty one among the notifications, also report true, so no caller may
    // take the result as a sign that something was done.
    for (const char* name : {"clickFooter", "clickBook", "clickBanner", "anything"})
        EXPECT_TRUE(Runner().OnClick(CoreEvent(name, "marivane_1", nullptr))) << name;
    for (const char* name : {"questClaimed", "updateBadges", "questProgress_daily", "anything", ""})
        EXPECT_TRUE(Runner().OnEvent(CoreEvent(name, "", nullptr))) << name;
    // The one notification here with a visible effect: it opens the store.
    EXPECT_TRUE(Runner().OnEvent(CoreEvent("showStore", "", nullptr)));
    EXPECT_TRUE(gametest::StoreShowing());
}

TEST_F(RunnerLibraryTest, ABookNeverStartedHasNoLastEpisode) {
    // A book without progress gives 0, not 1, which tells "never started" from "playing the first
    // episode".
    EXPECT_EQ(Runner().GetBookLastPlayedEpisode("marivane_2"), 0);
    Save().PlayingEpisodeSet("marivane_2", 3);
    EXPECT_EQ(Runner().GetBookLastPlayedEpisode("marivane_2"), 3);
    EXPECT_FALSE(Runner().IsBookFinished("marivane_2"));
    // The playing episode moves past the last one when the book ends: 5 is beyond the 4 planned,
    // while 3 was not.
    Save().PlayingEpisodeSet("marivane_2", 5);  // 4 planned
    EXPECT_TRUE(Runner().IsBookFinished("marivane_2"));
    EXPECT_FALSE(Runner().IsStorePageOpen());
}

}  // namespace
