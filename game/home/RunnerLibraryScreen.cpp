// The home screen's creation, start, shelves, resume card, back key and background return.
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/avatars/CharacterCreationManager.h"
#include "game/avatars/ClosetManager.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/vocabulary/FTUE_Steps.h"
#include "game/home/BannersUI.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/CharactersPage.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/LibraryGroupUI.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/Analytics.h"
#include "game/rewards/MobilePanel.h"
#include "game/rewards/Quest.h"
#include "game/rewards/store/PopupStore.h"

// Runs the home screen from creation to background return. Awake prepares the preview and its
// pages behind a white panel, then Start fades that panel out, builds the shelves through Reload
// and arranges the start-up popups once the server time is known. BuildShelves needs the
// catalogue: without it the routine opens a download pass and ends, and LoadMissingCatalogue
// starts it again when the catalogue can be read. The resume card is filled after the last shelf.
static const engine::ComponentRegistration<RunnerLibrary> registration("RunnerLibrary");

void RunnerLibrary::Describe(engine::ComponentType<RunnerLibrary>& type) {
    type.Inherit<Runner>()
        .Field("groupTemplate", &RunnerLibrary::groupTemplate)
        .Field("verticalGroup", &RunnerLibrary::verticalGroup)
        .Field("whitePanel", &RunnerLibrary::whitePanel)
        .Field("avatarRoot", &RunnerLibrary::avatarRoot)
        .Field("resumeImage", &RunnerLibrary::resumeImage)
        .Field("resumeLogo", &RunnerLibrary::resumeLogo)
        .Field("resumeText", &RunnerLibrary::resumeText)
        .Field("resumeTitle", &RunnerLibrary::resumeTitle)
        .Field("resumeTag", &RunnerLibrary::resumeTag)
        .Field("resumeButton", &RunnerLibrary::resumeButton)
        .Field("footerUI", &RunnerLibrary::footerUI)
        .Field("bookPreviewCanvas", &RunnerLibrary::bookPreviewCanvas)
        .Field("floatingButtons", &RunnerLibrary::floatingButtons)
        .Field("bannersGrid", &RunnerLibrary::bannersGrid)
        .Field("bannerTemplate", &RunnerLibrary::bannerTemplate)
        .Method("ShowHUB", &RunnerLibrary::ShowHUB);
}

void RunnerLibrary::Awake() {
    if (LibraryData* library = App::Library()) library->ResetBooksCache();
    engine::Time::SetTargetFrameRate(60);
    if (bookPreviewCanvas) bookPreviewCanvas->Owner().SetActive(false);
    // Opaque white hides the screen while it is put together; Start fades the alpha to 0 in half a
    // second.
    if (whitePanel) whitePanel->color = engine::Color{1, 1, 1, 1};
    if (bookPreviewCanvas) bookPreviewCanvas->Hide();
    // Each page is created only when the preview has a root for it, so a layout without one simply
    // lacks that page.
    if (bookPreviewCanvas && bookPreviewCanvas->iboxPageRoot)
        mobilePanel = MobilePanel::Create(*bookPreviewCanvas->iboxPageRoot);
    if (bookPreviewCanvas && bookPreviewCanvas->storePageRoot)
        PopupStore::CreatePage(*bookPreviewCanvas->storePageRoot);
    if (bookPreviewCanvas && bookPreviewCanvas->charactersPageRoot)
        CharactersPage::Create(*bookPreviewCanvas->charactersPageRoot);
    Runner::Awake();
    if (avatarRoot) avatarRoot->SetActive(false);
}

void RunnerLibrary::Start() {
    Runner::Start();
    // Zero means no check has been timed yet. Starting from now makes the first check wait a full
    // kNewBundlesSpacing; left at zero, the difference to the present time would be huge and the
    // check would run at once.
    if (newBundlesLastCheck == 0) newBundlesLastCheck = NetworkTime::NowTS();
    SceneSkinManager::ResetTryPremiumOutfit();
    SceneSkinManager::Reset();
    if (bookPreviewCanvas) bookPreviewCanvas->ClearCache();
    Reload();
    AddSpinWheelButton();
    ScreenLoader::FadeOut();

    if (verticalGroup) {
        // The shelves slide together from a gap of 200 to 38 in the same half second as the white
        // panel's fade. The tween holds a Ref because the group may be destroyed before it ends.
        verticalGroup->spacing = 200;
        engine::tween::Value(*verticalGroup, 200, 38, 0.5f,
                             [group = engine::Ref(verticalGroup.Get())](float spacing) {
                                 if (group) group->spacing = spacing;
                             })
            .SetEase(engine::tween::Ease::OutCubic);
    }
    if (whitePanel) engine::tween::Tint(*whitePanel, engine::Color{1, 1, 1, 0}, 0.5f);

    // Without a network at this moment the start-up popups are skipped for this visit; nothing
    // here waits for the connection to return.
    if (engine::device::IsNetworkReachable()) {
        if (ServerTime::IsValid()) {
            StartStartupPopups();
        } else {
            serverTimeFetch = ServerTime::OnFetch.Subscribe([this] {
                // Unsubscribing first makes this a single run, since a later fetch would otherwise
                // start the popups again. The id becomes 0, the value for no subscription, which
                // OnDestroy then sees.
                ServerTime::OnFetch.Unsubscribe(std::exchange(serverTimeFetch, 0));
                StartStartupPopups();
            });
        }
    }

    // A key left for this screen opens that book's preview on arrival. It is reset after use, so
    // the next visit shows the plain home screen.
    if (s_openBookKey) {
        if (floatingButtons) floatingButtons->SetActive(false);
        if (bookPreviewCanvas) bookPreviewCanvas->PrepareOpen(*s_openBookKey);
        if (footerUI) footerUI->SelectAfterTransition("season");
        s_openBookKey.reset();
    }

    if (::Game* game = App::Game(); game && game->FTUE_Landmark() == 17)
        Analytics::Send_FTUE(FTUE_Steps::STEP_018_HOME);
    CheckNewVersion();
    AudioManager::PlayMusic("Play_Music_Home");
    Quest::GetGroupStatusList(Quest::Group::daily);
}

void RunnerLibrary::OnDestroy() {
    // The subscribed lambda holds a bare this, so it must be gone before the runner is; a late
    // fetch would otherwise call into a destroyed object.
    ServerTime::OnFetch.Unsubscribe(std::exchange(serverTimeFetch, 0));
}

// The back key goes to the first taker in a fixed order: nothing happens while the preview is
// moving or caching, then character creation may use it, then the closet. The exit question comes
// last and is not put on top of another popup.
void RunnerLibrary::Update() {
    if (!engine::Input::BackKeyDown() || IsBlockedBack()) return;
    if (CharacterCreationManager::HandleEscape() || ClosetManager::HandleEscape()) return;
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowingPopups()) return;
    PopupExitGame::Show("");
}

void RunnerLibrary::OnApplicationPause(bool paused) {
    if (!paused) LookForNewBundles();
}

void RunnerLibrary::Reload() {
    // A build spreads over several frames, so an unfinished one is stopped first; two running
    // together would each add their own shelves.
    StopRoutine(shelvesRoutine);
    shelvesRoutine = StartRoutine(BuildShelves());
}

bool RunnerLibrary::IsBlockedBack() const {
    return bookPreviewCanvas &&
           (bookPreviewCanvas->Closing || bookPreviewCanvas->Opening || bookPreviewCanvas->IsCaching);
}

LibraryFooterUI* RunnerLibrary::FooterUI() const {
    return footerUI.Get();
}

void RunnerLibrary::ShowfloatingButtons() {
    if (floatingButtons) floatingButtons->SetActive(true);
}

bool RunnerLibrary::LoadMissingCatalogue() {
    LibraryData* library = App::Library();
    // True only when the catalogue was absent and has now been read. When it is already there the
    // shelves are left alone, so an ordinary download pass does not build them a second time.
    if (!library || library->GetFileInfo() || !library->Init()) return false;
    Reload();
    return true;
}

engine::Routine RunnerLibrary::BuildShelves() {
    LibraryData* library = App::Library();
    if (!library || !library->GetFileInfo()) {
        if (!DownloadManager::Instance) {
            PopupInfo::Show("networkError", "unableToConnect");
            if (bookPreviewCanvas) bookPreviewCanvas->Opening = false;
        } else {
            // The routine ends here instead of waiting. When the pass finishes with no event
            // waiting, LoadMissingCatalogue reads the catalogue and calls Reload, which starts
            // this routine from the top.
            DownloadManager::Instance->Open(this, true);
        }
        co_return;
    }
    if (!groupTemplate) co_return;
    // The template itself stays hidden; only its copies are shown, each after its Setup.
    groupTemplate->Owner().SetActive(false);
    for (const LibraryData::BookGroupRef& group : library->GetSortedBooksGroups()) {
        // Tested on every turn because a frame passes between shelves and the template may be
        // destroyed meanwhile.
        if (!groupTemplate) co_return;
        LibraryGroupUI* shelf = engine::Instantiate(*groupTemplate, groupTemplate->Owner().Parent());
        if (shelf) {
            shelf->Setup(group->key);
            shelf->Owner().SetActive(true);
        }
        // One shelf a frame spreads the cost: 8 groups take 8 frames, and the banners and the
        // resume card follow after them.
        co_await engine::NextFrame();
    }
    UpdateBanners();
    BuildResumeCard();
}

void RunnerLibrary::BuildResumeCard() {
    ::Game* game = App::Game();
    LibraryData* library = App::Library();
    if (!game || !library) return;
    std::string key = game->BookLast();
    // A last book that the catalogue does not know, such as an empty key in a new save, is
    // replaced by the first book, and the save is changed to match.
    if (!library->GetBook(key)) {
        key = "marivane_1";
        game->SetBookLast(key);
    }
    // Looked up again because the key may just have changed. It can still be null, and then the
    // title, tag and button below are left as they are.
    const LibraryData::BookRef book = library->GetBook(key);
    if (resumeImage) {
        // A cover that gives no picture keeps the image already shown.
        if (auto picture = ResourcesEx::ToPicture(library->GetCover(key, 3))) resumeImage->picture = picture;
    }
    if (resumeLogo) {
        if (auto picture = ResourcesEx::ToPicture(library->GetCover(key, 0))) resumeLogo->picture = picture;
    }
    if (resumeText) {
        if (auto resume = library->GetEpisodeResume(key)) resumeText->text = *resume;
    }
    if (!book) return;
    if (resumeTitle) resumeTitle->text = book->GetName();
    if (resumeTag) resumeTag->text = book->GetTags();
    if (resumeButton) {
        // Cleared first, because a rebuilt card would otherwise add a second handler and one tap
        // would open the preview twice. The handler keeps its own copy of the key.
        resumeButton->onClick.Clear();
        resumeButton->onClick.Subscribe([this, key] {
            AudioManager::Play("Ui_Tap_Basic");
            if (floatingButtons) floatingButtons->SetActive(false);
            if (bookPreviewCanvas) bookPreviewCanvas->Open(key);
        });
    }
}
